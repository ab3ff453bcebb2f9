// A class set written into a PDF file against its floor. 100 sheets of 20 problems, each
// followed by its answer key: 200 A4 pages through WritePdfFile (layout, measuring, the
// canvas, the file replaced when whole), beside a bare QPdfWriter loop that writes the same
// strings in the same fonts at the same places on 200 pages, with no layout code.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "model/settings.h"
#include "qt/fonts.h"
#include "qt/page_output.h"
#include "qt/qt_canvas.h"
#include "qt/qt_strings.h"
#include "ratio_reporter.h"
#include "sheet/class_set_pages.h"

namespace {

using namespace hakorune;

constexpr int32_t kSheets = 100;

// A fixed set of two-digit additions, built by hand.
ClassSet HundredSheets() {
    ClassSet set;
    for (int32_t s = 0; s < kSheets; ++s) {
        std::vector<TProblem> sheet;
        for (int32_t k = 1; k <= 20; ++k) {
            const int32_t a = 10 + (7 * s + 3 * k) % 80, b = 1 + (s + k) % 9;
            sheet.push_back({a, b, a + b, 0});
        }
        set.sheets.push_back(sheet);
    }
    return set;
}

const ClassSetPages& Pages() {
    static const ClassSetPages pages(Settings{}, HundredSheets(), 1, AnswerPlacement::kAfterEach);
    return pages;
}

// A PDF writer set up as WritePdfFile sets up its own.
void SetUp(QPdfWriter& writer) {
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(kPdfResolution);
}

void BM_ClassSetPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("class.pdf");
    for (auto _ : state) {
        if (!WritePdfFile(path, Pages())) state.SkipWithError("not written");
    }
}
BENCHMARK(BM_ClassSetPdf)->Unit(benchmark::kMillisecond);

// What the layout draws, captured once: every text with its font, colour and place.
struct Line {
    QFont font;
    QColor color;
    QPoint at;  // baseline
    QString text;
};

class Capture final : public Canvas {
public:
    Capture(const QPaintDevice& device, std::vector<Line>& lines)
        : measure_(MeasureOn(device)), device_(device), lines_(lines) {}
    void SetFontName(const std::string& face) override { face_ = face; }
    void SetFontSize(int32_t points) override { points_ = points; }
    void TextOut(int32_t x, int32_t y, const std::string& text) override {
        QFont font(ToQString(face_));
        font.setPointSize(points_);
        const int ascent = QFontMetrics(font, &device_).ascent();
        lines_.push_back({font, color_, QPoint(x, y + ascent), ToQString(text)});
    }
    void SetTextColor(Color c) override { color_ = QColor(c.r, c.g, c.b); }
    int32_t TextWidth(const std::string& text) override { return measure_(face_, points_, text); }
    void SetBrushColor(Color) override {}
    void Rectangle(int32_t, int32_t, int32_t, int32_t) override {}

private:
    TextMeasure measure_;
    const QPaintDevice& device_;
    std::vector<Line>& lines_;
    std::string face_;
    int32_t points_ = 0;
    QColor color_ = Qt::black;
};

// The floor: the same 200 pages of the same strings, straight through QPainter.
void BM_BarePdfFloor(benchmark::State& state) {
    std::vector<std::vector<Line>> pages(static_cast<std::size_t>(Pages().PageCount()));
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        SetUp(writer);
        for (int32_t k = 0; k < Pages().PageCount(); ++k) {
            Capture capture(writer, pages[static_cast<std::size_t>(k)]);
            Pages().DrawPage(k, capture, writer.width(), writer.height());
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("floor.pdf");
    for (auto _ : state) {
        QPdfWriter writer(path);
        SetUp(writer);
        QPainter painter(&writer);
        // The sheet's texts stand on white boxes, as the canvas draws them.
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(Qt::white);
        for (std::size_t k = 0; k < pages.size(); ++k) {
            if (k > 0) writer.newPage();
            const Line* last = nullptr;
            for (const Line& line : pages[k]) {
                // Fonts and colours change only where they change.
                if (last == nullptr || !(line.font == last->font)) painter.setFont(line.font);
                if (last == nullptr || line.color != last->color) painter.setPen(line.color);
                painter.drawText(line.at, line.text);
                last = &line;
            }
        }
    }
}
BENCHMARK(BM_BarePdfFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallFontSubstitutions();
    return hakorune::bench::RunWithRatios(
        argc, argv,
        {{"100 sheets and keys into a PDF / bare QPdfWriter loop of the same pages (goal: within "
          "1.3x)",
          "BM_ClassSetPdf", "BM_BarePdfFloor"}});
}
