// The web page's fixed-pitch measure against the desktop's own: the widths the desktop's page
// layer gets from its font engine on a 1200 dpi PDF page, and whole pages laid out with each.
#include "web/fixed_pitch.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPdfWriter>
#include <string>
#include <vector>

#include "base/recorded_page.h"
#include "model/settings.h"
#include "qt/qt_canvas.h"
#include "qt/qt_strings.h"
#include "recording_canvas.h"
#include "sheet/class_set_pages.h"
#include "sheet/pdf_page.h"

namespace hakorune::web {
namespace {

constexpr int kDpi = kPdfResolution;

// A PDF page as the desktop writes one: A4 portrait, no margins, 1200 dpi.
struct PdfPage {
    PdfPage() : writer(&buffer) {
        buffer.open(QIODevice::WriteOnly);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setResolution(kDpi);
    }
    QBuffer buffer;
    QPdfWriter writer;
};

const char* const kFaces[] = {"ＭＳ 明朝", "ＭＳ ゴシック"};

TEST(FixedPitchMeasure, WidthsAndAscentsEqualTheDesktopsAtEverySize) {
    PdfPage page;
    const TextMeasure desktop = MeasureOn(page.writer);
    const TextMeasure web = FixedPitchMeasure(kDpi);
    // Odd and even counts of half-width characters (sums ending in half a pixel), every kind
    // of character the sheets use (a grid's heading and time box too), a negative number,
    // half-width katakana and a four-byte character.
    const std::vector<std::string> texts = {
        "1", "①", "① 12＋5", "⑳ 13－3－6", "＝17", "＝-18", "問題No.2147483647",
        "⑳ -2147483648＋-2147483648", "なまえ（　　　　　　　　）", "けいさんしましょう",
        "たしざん", "ひきざん", "こたえ", "たしざん　百ます計算", "タイム　　分　　びょう",
        "ｱｲｳ", "~a", "𠮷", ""};
    for (const char* face : kFaces) {
        for (int32_t points = 0; points <= 40; ++points) {
            for (const std::string& text : texts) {
                EXPECT_EQ(web(face, points, text), desktop(face, points, text))
                    << face << " at " << points << " pt: " << text;
            }
            QFont font;
            font.setFamily(ToQString(face));
            font.setPointSize(points > 0 ? points : 1);
            const QFontMetrics metrics(font, &page.writer);
            EXPECT_EQ(AscentAt(PixelSize(points, kDpi)), metrics.ascent())
                << face << " at " << points << " pt";
        }
    }
}

// Every call of page `k` of `pages` on a PDF page, laid out with `measure` as the printer path
// lays it out.
std::vector<std::string> CallsOf(const ClassSetPages& pages, int32_t k, const TextMeasure& measure) {
    RecordedPage recorded(measure);
    DrawPdfPage(pages, k, recorded);
    test::RecordingCanvas calls;
    recorded.PlayOn(calls);
    return calls.calls;
}

TEST(FixedPitchMeasure, PagesAreLaidOutAsTheDesktopLaysThemOut) {
    PdfPage page;
    // First-grade numbers keep the designed size; numbers too wide for their column shrink
    // the lines, which depends on every width; answer keys place their answers by width.
    struct Case {
        const char* name;
        std::vector<TProblem> problems;
        int32_t operation;
    };
    const std::vector<Case> cases = {
        {"first grade", {{3, 4, 7, 0}, {9, 1, 10, 0}, {12, 5, 17, 0}}, kAddition},
        {"seven digits", {{1234567, 7654321, 8888888, 0}, {5, 1, 4, 0}}, kSubtraction},
        {"extremes", {{-2147483647 - 1, -2147483647 - 1, 0, 0}, {2147483647, 1, -2147483647 - 1, 0}},
         kAddition},
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.Operation = c.operation;
        settings.ProblemCount = 20;
        ClassSet set;
        std::vector<TProblem> sheet;
        for (int32_t i = 0; i < 20; ++i) sheet.push_back(c.problems[i % c.problems.size()]);
        set.sheets = {sheet};
        const ClassSetPages pages(settings, set, 2147483647, AnswerPlacement::kAfterEach);
        for (int32_t k = 0; k < pages.PageCount(); ++k) {
            EXPECT_EQ(CallsOf(pages, k, FixedPitchMeasure(kDpi)),
                      CallsOf(pages, k, MeasureOn(page.writer)))
                << c.name << ", page " << k;
        }
    }
}

TEST(FixedPitchMeasure, PageSizeIsThePdfWritersDeviceSize) {
    PdfPage page;
    EXPECT_EQ(page.writer.width(), kPdfPaperWidth);
    EXPECT_EQ(page.writer.height(), kPdfPaperHeight);
}

}  // namespace
}  // namespace hakorune::web
