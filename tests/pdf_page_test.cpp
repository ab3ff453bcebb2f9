// The page of a PDF file: the sheet laid out in the printable area and moved there, and no mark
// of any sheet or key nearer than 6 mm to an edge of the paper.
#include "sheet/pdf_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/blank.h"
#include "model/class_set.h"
#include "model/settings.h"
#include "recording_canvas.h"
#include "sheet/class_set_pages.h"

namespace hakorune {
namespace {

using test::RecordingCanvas;

// One sheet of `count` problems cycling through `problems`, with its key after it.
ClassSetPages OneSheet(Settings settings, int32_t count, const std::vector<TProblem>& problems) {
    settings.ProblemCount = count;
    ClassSet set;
    std::vector<TProblem> sheet;
    std::vector<int32_t> blanks;
    for (int32_t i = 0; i < count; ++i) {
        sheet.push_back(problems[static_cast<std::size_t>(i) % problems.size()]);
        blanks.push_back(i % 3);  // answer, first, second, answer, ...
    }
    set.sheets = {sheet};
    if (MixesBlanks(settings)) set.blanks = {blanks};
    return ClassSetPages(settings, set, 2147483647, AnswerPlacement::kAfterEach);
}

Settings Addition() {
    Settings settings;
    settings.Operation = kAddition;
    return settings;
}

TEST(PdfPage, IsA4WithAQuarterInchAllRound) {
    EXPECT_EQ(kPdfPaperWidth, 9917);  // 595 × 842 points at 1200 dpi
    EXPECT_EQ(kPdfPaperHeight, 14033);
    const PaperArea want{300, 300, 9917 - 600, 14033 - 600};
    EXPECT_EQ(kPdfPrintableArea, want);
}

// The calls of drawing the page straight onto the printable area, each moved by the margins,
// are the calls of the PDF page.
TEST(PdfPage, IsTheLayoutOfThePrintableAreaMovedIntoIt) {
    Settings settings = Addition();
    settings.ScoreBox = true;
    settings.BlankPlace = kBlankMixed;
    const ClassSetPages pages = OneSheet(settings, 20, {{3, 4, 7, 0}, {12, 5, 17, 0}});
    for (int32_t k = 0; k < pages.PageCount(); ++k) {
        RecordingCanvas area(kPdfResolution);
        pages.DrawPage(k, area, kPdfPrintableArea.width, kPdfPrintableArea.height);
        RecordingCanvas paper(kPdfResolution);
        DrawPdfPage(pages, k, paper);
        ASSERT_EQ(paper.texts.size(), area.texts.size());
        ASSERT_FALSE(paper.texts.empty());
        for (std::size_t i = 0; i < area.texts.size(); ++i) {
            RecordingCanvas::Text moved = area.texts[i];
            moved.x += kPdfMargin;
            moved.y += kPdfMargin;
            EXPECT_EQ(paper.texts[i], moved) << "page " << k << ", text " << i;
        }
        ASSERT_EQ(paper.rectangles.size(), area.rectangles.size());
        ASSERT_FALSE(paper.rectangles.empty());
        for (std::size_t i = 0; i < area.rectangles.size(); ++i) {
            const std::vector<int32_t>& r = area.rectangles[i];
            const std::vector<int32_t> moved{r[0] + kPdfMargin, r[1] + kPdfMargin,
                                             r[2] + kPdfMargin, r[3] + kPdfMargin};
            EXPECT_EQ(paper.rectangles[i], moved) << "page " << k << ", box " << i;
        }
    }
}

// The nearest any mark comes to each edge of the paper, in device units.
struct Distances {
    int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MAX, bottom = INT32_MAX;
    void Add(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        left = std::min(left, x1);
        top = std::min(top, y1);
        right = std::min(right, kPdfPaperWidth - x2);
        bottom = std::min(bottom, kPdfPaperHeight - y2);
    }
};

std::string Millimetres(int32_t units) {
    return std::to_string(units * 25.4 / kPdfResolution) + " mm";
}

// Every text's box (its width by the canvas's measure, which is the sheet's faces', and an em
// high) and every box drawn, on every sheet and key: each stays 6 mm from each edge.
TEST(PdfPage, EveryMarkStaysSixMillimetresFromEveryEdge) {
    struct Case {
        const char* name;
        Settings settings;
        int32_t count;
        std::vector<TProblem> problems;
    };
    Settings subtraction;
    subtraction.Operation = kSubtraction;
    Settings score = Addition();
    score.ScoreBox = true;
    Settings blanks = score;
    blanks.BlankPlace = kBlankMixed;
    Settings first = Addition();
    first.BlankPlace = kBlankAtFirst;
    Settings three = Addition();
    three.ThreeTermMode = 1;
    const std::vector<Case> cases = {
        {"ten problems", Addition(), 10, {{3, 4, 7, 0}, {9, 1, 10, 0}}},
        {"twenty problems", Addition(), 20, {{3, 4, 7, 0}, {9, 1, 10, 0}}},
        {"ten digits", Addition(), 20, {{1073741823, 1073741824, 2147483647, 0}}},
        {"the widest numbers", subtraction, 20, {{-2147483647 - 1, -2147483647 - 1, 0, 0}}},
        {"the score box", score, 20, {{3, 4, 7, 0}}},
        {"□ mixed with the score box", blanks, 20, {{3, 4, 7, 0}, {1234567890, 1, 1234567891, 0}}},
        {"□ first, ten digits", first, 20, {{1234567890, 1000000000, 2000000000, 0}}},
        {"three numbers", three, 20, {{1000000000, 1000000000, 0, 1000000000}}},
    };
    const int32_t sixMillimetres = (6 * kPdfResolution * 10 + 253) / 254;  // 284 units
    for (const Case& c : cases) {
        const ClassSetPages pages = OneSheet(c.settings, c.count, c.problems);
        for (int32_t k = 0; k < pages.PageCount(); ++k) {
            RecordingCanvas paper(kPdfResolution);
            DrawPdfPage(pages, k, paper);
            Distances d;
            for (const RecordingCanvas::Text& t : paper.texts) {
                const int32_t em = t.size * kPdfResolution / 72;
                d.Add(t.x, t.y, t.x + paper.WidthAt(t.size, t.text), t.y + em);
            }
            for (const std::vector<int32_t>& r : paper.rectangles) d.Add(r[0], r[1], r[2], r[3]);
            const std::string where = std::string(c.name) + (k == 0 ? ", sheet" : ", key") +
                                      ": left " + Millimetres(d.left) + ", top " +
                                      Millimetres(d.top) + ", right " + Millimetres(d.right) +
                                      ", bottom " + Millimetres(d.bottom);
            EXPECT_GE(d.left, sixMillimetres) << where;
            EXPECT_GE(d.top, sixMillimetres) << where;
            EXPECT_GE(d.right, sixMillimetres) << where;
            EXPECT_GE(d.bottom, sixMillimetres) << where;
        }
    }
}

}  // namespace
}  // namespace hakorune
