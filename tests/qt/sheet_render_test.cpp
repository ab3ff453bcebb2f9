// The sheet drawn by Qt for real: the faces it asks for resolve to Japanese fonts, a PDF
// page reads back with every text, and the preview-size image has ink where it should.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "printed_page.h"
#include "recording_canvas.h"
#include "qt/fonts.h"
#include "qt/qt_canvas.h"
#include "qt/qt_strings.h"
#include "sheet/make_print.h"

namespace hakorune {
namespace {

Worksheet TwentyProblems() {
    Worksheet w;
    w.Operation = kSubtraction;
    w.ProblemNumber = 7;
    w.ProblemCount = 20;
    for (int32_t k = 1; k <= 20; ++k) w.Problems[k] = {k + 10, k % 9, 0, 0};
    w.Problems[4] = {-3, 5, 0, 0};
    return w;
}

TEST(Fonts, LayoutFacesResolveToIpaFonts) {
    InstallFontSubstitutions();
    const struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"ＭＳ 明朝", "IPAMincho"}, {"ＭＳ ゴシック", "IPAGothic"}, {"System", "IPAPGothic"}};
    for (const auto& c : cases) {
        QFont font(QString::fromUtf8(c.face));
        font.setPixelSize(16);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(c.family)) << c.face;
    }
}

// How many closed outlines the face `face` (as the layout names it) draws `text`'s first
// character with: a plain 0 has two, like an O; a slashed or dotted 0 three.
int Outlines(const std::string& face, const char* text) {
    QFont font(QString::fromStdString(face));
    font.setPixelSize(100);
    const QRawFont raw = QRawFont::fromFont(font);
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUtf8(text));
    if (glyphs.isEmpty()) return -1;
    return static_cast<int>(raw.pathForGlyph(glyphs.front()).toSubpathPolygons().size());
}

// A six-year-old reads a slashed zero as another sign: every 0 on the sheets, the grid's
// heads and cells included, is drawn in a face whose 0 is as plain as its O. (IPA Gothic's
// half-width 0 has a slash, IPA Mincho's none.)
TEST(Fonts, EveryZeroOnTheSheetsIsPlain) {
    InstallFontSubstitutions();
    ASSERT_EQ(Outlines("ＭＳ 明朝", "O"), 2) << "an O of two outlines to compare with";
    Worksheet grid;
    grid.Operation = kAddition;
    grid.ProblemNumber = 10;
    for (const int32_t size : {10, 5}) {
        grid.GridSize = size;
        for (int32_t k = 1; k <= size; ++k) grid.Problems[k] = {k - 1, 10 - k, 0, 0};
        Worksheet problems = TwentyProblems();
        problems.Problems[10] = {100, 0, 0, 0};
        for (const Worksheet& sheet : {grid, problems}) {
            for (const bool key : {false, true}) {
                test::RecordingCanvas canvas;
                (key ? MakeAnswerKey : MakePrint)(sheet, canvas, 2000, 2800, 1, 0);
                int zeros = 0;
                for (const auto& t : canvas.texts) {
                    if (t.text.find('0') == std::string::npos) continue;
                    ++zeros;
                    EXPECT_EQ(Outlines(t.face, "0"), Outlines(t.face, "O")) << t.face << " " << t.text;
                }
                EXPECT_GT(zeros, 0) << "grid " << sheet.GridSize << " key " << key;
            }
        }
    }
}

// What one of poppler's tools (poppler-utils) prints about a PDF file.
QString Poppler(const char* tool, const QStringList& args) {
    const std::optional<QString> output = test::RunTool(tool, args);
    if (!output) {
        ADD_FAILURE() << tool << " (poppler-utils) failed: " << args.join(' ').toStdString();
        return {};
    }
    return *output;
}

// The text of a PDF file, by poppler's pdftotext.
QString PdfText(const QString& path, const char* mode) {
    return Poppler("pdftotext", {mode, path, "-"});
}

// The names of the fonts a PDF file uses, sorted and joined by commas, by poppler's pdffonts
// (subset prefixes dropped).
std::string PdfFonts(const QString& path) {
    QStringList names;
    const QStringList lines = Poppler("pdffonts", {path}).split('\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {  // after the header and its rule
        QString name = lines[i].section(' ', 0, 0, QString::SectionSkipEmpty);
        name.remove(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")));
        names.push_back(name);
    }
    names.sort();
    return names.join(',').toStdString();
}

TEST(QtCanvas, PdfPageReadsBackEveryText) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("sheet.pdf");
    const Worksheet sheet = TwentyProblems();
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setResolution(600);
        QPainter painter(&writer);
        QtCanvas canvas(painter);
        MakePrint(sheet, canvas, writer.width(), writer.height(), 1);
    }
    // Every glyph comes from the two IPA faces: no fallback font, so no tofu on paper.
    EXPECT_EQ(PdfFonts(path), "IPAGothic,IPAMincho");

    const QString text = PdfText(path, "-raw");
    for (const char* expected : {"ひきざん", "問題No.7", "けいさんしましょう"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    }
    for (int32_t k = 1; k <= 20; ++k) {
        const QString problem = QString::fromStdString(ProblemText(sheet, k));
        EXPECT_TRUE(text.contains(problem)) << problem.toStdString() << "\n" << text.toStdString();
    }

    // The name field's eight full-width spaces carry no ink, so the text comes back as
    // "なまえ（ ）"; their width shows in the gap between the brackets: 8 em of 20 pt.
    const QString boxes = PdfText(path, "-bbox");
    const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    double openEnd = -1, closeStart = -1;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(3) == QString::fromUtf8("なまえ（")) openEnd = m.captured(2).toDouble();
        if (m.captured(3) == QString::fromUtf8("）")) closeStart = m.captured(1).toDouble();
    }
    ASSERT_GT(openEnd, 0) << boxes.toStdString();
    ASSERT_GT(closeStart, openEnd);
    const double em = 20.0;  // PDF units are points
    EXPECT_NEAR(closeStart - openEnd, 8 * em, em / 2);
}

// 20 problems of seven-digit numbers: on paper in the designed 28 points each line would
// reach past the right column's start.
Worksheet SevenDigitProblems() {
    Worksheet w;
    w.ProblemNumber = 9;
    w.ProblemCount = 20;
    for (int32_t k = 1; k <= 20; ++k) {
        w.Problems[k] = {9999999 - k, 9000000 + 7 * k, 18999999 + 6 * k, 0};
    }
    return w;
}

// Renders one page into an A4 PDF at 600 dpi, as the printer's page would be laid out.
void RenderPdf(const QString& path, const std::function<void(Canvas&, int32_t, int32_t)>& draw) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setResolution(600);
    QPainter painter(&writer);
    QtCanvas canvas(painter);
    draw(canvas, writer.width(), writer.height());
}

// Reads the problem rows back from the PDF: in every row nothing of the left problem reaches
// the right problem's circled number, and nothing passes the page's right edge.
void ExpectColumnsApart(const QString& path) {
    const auto words = test::ReadPdfWords(path);
    ASSERT_TRUE(words);
    const auto info = test::ReadPdfInfo(path);
    ASSERT_TRUE(info);
    int rows = 0;
    for (const test::PdfWord& mark : *words) {
        if (mark.text.size() != 1 || mark.text[0] < QChar(0x246A) || mark.text[0] > QChar(0x2473))
            continue;  // not ⑪..⑳
        ++rows;
        SCOPED_TRACE(FromQString(mark.text));
        int inRow = 0;
        for (const test::PdfWord& w : *words) {
            if (std::abs(w.yMin - mark.yMin) > 3) continue;
            ++inRow;
            if (w.xMin < mark.xMin) EXPECT_LE(w.xMax, mark.xMin + 0.01) << FromQString(w.text);
            EXPECT_LE(w.xMax, info->width) << FromQString(w.text);
        }
        EXPECT_GE(inRow, 4);  // two marks and two problems at least
    }
    EXPECT_EQ(rows, 10);
}

TEST(QtCanvas, SevenDigitSheetKeepsItsColumnsApartOnPaper) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Worksheet sheet = SevenDigitProblems();
    const QString path = dir.filePath("wide.pdf");
    RenderPdf(path, [&](Canvas& c, int32_t w, int32_t h) { MakePrint(sheet, c, w, h, 1); });
    ExpectColumnsApart(path);
    // Every problem is still there in full.
    const QString text = PdfText(path, "-raw");
    for (int32_t k = 1; k <= 20; ++k) {
        const QString problem = QString::fromStdString(ProblemText(sheet, k));
        EXPECT_TRUE(text.contains(problem)) << problem.toStdString() << "\n" << text.toStdString();
    }

    const QString key = dir.filePath("wide-key.pdf");
    RenderPdf(key, [&](Canvas& c, int32_t w, int32_t h) { MakeAnswerKey(sheet, c, w, h, 1); });
    ExpectColumnsApart(key);
}

// A two-digit sheet on paper keeps its designed 28 points: the problems' glyphs stand as
// tall as on a sheet drawn with no measuring at all.
TEST(QtCanvas, TwoDigitSheetKeepsTheDesignedSizeOnPaper) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("sheet.pdf");
    RenderPdf(path,
              [&](Canvas& c, int32_t w, int32_t h) { MakePrint(TwentyProblems(), c, w, h, 1); });
    const auto words = test::ReadPdfWords(path);
    ASSERT_TRUE(words);
    int problems = 0;
    for (const test::PdfWord& w : *words) {
        if (w.text.contains(QStringLiteral("－"))) {
            ++problems;
            EXPECT_NEAR(w.yMax - w.yMin, 28, 1.5) << FromQString(w.text);  // box height ~ em
        }
    }
    EXPECT_EQ(problems, 20);
}

// Rows of the image that hold a non-white pixel.
std::vector<int> InkedRows(const QImage& image, int fromX, int toX) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = fromX; x < toX; ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

TEST(QtCanvas, PreviewImageHasInkInsideTheDrawingArea) {
    QImage image(400, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        MakePrint(TwentyProblems(), canvas, 277, 380, 3);
    }
    const std::vector<int> left = InkedRows(image, 0, 148);
    const std::vector<int> right = InkedRows(image, 148, 400);
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(right.empty());
    // The heading's top is at 21 (a glyph may reach a pixel or two above its font's ascent)
    // and the last row at 360; nothing lies outside 277 × 380.
    EXPECT_GE(left.front(), 18);
    EXPECT_LT(left.back(), 380);
    EXPECT_TRUE(InkedRows(image, 277, 400).empty());
    // Each of the ten rows has ink in both columns.
    for (int row = 1; row <= 10; ++row) {
        const int top = 31 * row + 50;
        auto inBand = [&](const std::vector<int>& rows) {
            for (int y : rows) {
                if (y >= top && y < top + 31) return true;
            }
            return false;
        };
        EXPECT_TRUE(inBand(left)) << "row " << row;
        EXPECT_TRUE(inBand(right)) << "row " << row;
    }
}

// The rectangle excludes its right and bottom coordinates and fills with the brush.
TEST(QtCanvas, RectangleExcludesRightAndBottom) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        canvas.SetBrushColor(kWhite);
        canvas.Rectangle(0, 0, 10, 8);
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(9, 7), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(5, 4), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10, 4), QColor(Qt::gray));
    EXPECT_EQ(image.pixelColor(5, 8), QColor(Qt::gray));
}

// Text stands with its top-left corner at (x, y) on an opaque box in the brush colour.
TEST(QtCanvas, TextIsOpaqueInTheBrushColour) {
    QImage image(200, 80, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        canvas.SetFontName("ＭＳ 明朝");
        canvas.SetFontSize(20);
        canvas.SetBrushColor(Color{0, 0, 255});
        canvas.TextOut(10, 12, "あい");
    }
    EXPECT_EQ(image.pixelColor(10, 12), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(9, 12), QColor(Qt::gray));
    EXPECT_EQ(image.pixelColor(10, 11), QColor(Qt::gray));
    int dark = 0;
    for (int y = 12; y < 60; ++y) {
        for (int x = 10; x < 80; ++x) dark += image.pixelColor(x, y).lightness() < 60 ? 1 : 0;
    }
    EXPECT_GT(dark, 20) << "no glyph ink in the box";
}

// The width the canvas tells is the opaque box it fills; the text takes the text colour.
TEST(QtCanvas, TextWidthIsTheBoxItFillsAndTheTextTakesItsColour) {
    QImage image(300, 80, QImage::Format_RGB32);
    image.fill(Qt::gray);
    int32_t width = 0;
    {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        canvas.SetFontName("ＭＳ 明朝");
        canvas.SetFontSize(20);
        canvas.SetBrushColor(kWhite);
        canvas.SetTextColor(Color{255, 0, 0});
        width = canvas.TextWidth("＝17");
        canvas.TextOut(10, 12, "＝17");
    }
    ASSERT_GT(width, 20);
    int boxEnd = 10;
    while (boxEnd < image.width() && image.pixelColor(boxEnd, 12) != QColor(Qt::gray)) ++boxEnd;
    EXPECT_EQ(boxEnd - 10, width);
    int red = 0, dark = 0;
    for (int y = 12; y < 60; ++y) {
        for (int x = 10; x < 10 + width; ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 160 && c.green() < 100 ? 1 : 0;
            dark += c.red() < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_EQ(dark, 0);
}

// A page recorded before the printer's job begins is measured as the printer will draw it:
// the measure of a device agrees with a canvas painting on that device.
TEST(QtCanvas, DeviceMeasureAgreesWithTheCanvasOnThatDevice) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    const TextMeasure measure = MeasureOn(writer);
    QPainter painter(&writer);
    QtCanvas canvas(painter);
    for (const char* face : {"ＭＳ 明朝", "ＭＳ ゴシック"}) {
        for (int32_t points : {9, 27, 28}) {
            canvas.SetFontName(face);
            canvas.SetFontSize(points);
            for (const char* text : {"⑳ 9999980＋9000140", "＝18999999", "たしざん"}) {
                EXPECT_EQ(measure(face, points, text), canvas.TextWidth(text))
                    << face << " " << points << " " << text;
            }
        }
    }
    // At 1200 dpi 28 points are about 467 dots per em: a full-width sign is one em.
    EXPECT_NEAR(measure("ＭＳ 明朝", 28, "＝"), 467, 3);
}

}  // namespace
}  // namespace hakorune
