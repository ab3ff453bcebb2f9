// The sheet layout drawn for real. The figure to watch is a full preview paint (white page,
// frame and sheet) as a fraction of a 60 Hz frame, and against its floor: a bare
// QPainter::drawText of the same 24 strings at the same places in the same fonts.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <vector>

#include "../tests/recording_canvas.h"
#include "qt/fonts.h"
#include "qt/qt_canvas.h"
#include "ratio_reporter.h"
#include "sheet/make_print.h"

namespace {

using namespace hakorune;

Worksheet TwentyProblems() {
    Worksheet w;
    w.ProblemCount = 20;
    w.ProblemNumber = 12;
    for (int32_t k = 1; k <= 20; ++k) w.Problems[k] = {k + 3, k % 7 + 1, 0, 0};
    return w;
}

void BM_MakePrintRecording(benchmark::State& state) {
    const Worksheet sheet = TwentyProblems();
    for (auto _ : state) {
        test::RecordingCanvas canvas;
        MakePrint(sheet, canvas, 4800, 6800, 1);
        benchmark::DoNotOptimize(canvas.texts.data());
    }
}
BENCHMARK(BM_MakePrintRecording);

// What the preview window does on every paint, into an image of its drawing area.
void BM_PreviewPaint(benchmark::State& state) {
    const Worksheet sheet = TwentyProblems();
    QImage image(277, 380, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        canvas.SetBrushColor(kWhite);
        canvas.Rectangle(0, 0, 277, 380);
        MakePrint(sheet, canvas, 277, 380, 3);
    }
}
BENCHMARK(BM_PreviewPaint)->Unit(benchmark::kMicrosecond);

// The sheet alone on the same image, without the white page: MakePrint through QtCanvas.
void BM_PreviewSheetOnly(benchmark::State& state) {
    const Worksheet sheet = TwentyProblems();
    QImage image(277, 380, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    for (auto _ : state) {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        MakePrint(sheet, canvas, 277, 380, 3);
    }
}
BENCHMARK(BM_PreviewSheetOnly)->Unit(benchmark::kMicrosecond);

// The floor: the same 24 strings drawn straight through QPainter, nothing else.
void BM_PreviewFloor(benchmark::State& state) {
    const Worksheet sheet = TwentyProblems();
    test::RecordingCanvas recorded;
    MakePrint(sheet, recorded, 277, 380, 3);
    struct Line {
        QFont font;
        QPoint at;
        QString text;
    };
    std::vector<Line> lines;
    for (const auto& t : recorded.texts) {
        QFont font(QString::fromStdString(t.face));
        font.setPointSize(t.size);
        lines.push_back({font, QPoint(t.x, t.y + 10), QString::fromStdString(t.text)});
    }
    QImage image(277, 380, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        for (const Line& line : lines) {
            painter.setFont(line.font);
            painter.drawText(line.at, line.text);
        }
    }
}
BENCHMARK(BM_PreviewFloor)->Unit(benchmark::kMicrosecond);

// One A4 page at 600 dpi into a PDF in memory: what a print draws.
void BM_A4Page600dpi(benchmark::State& state) {
    const Worksheet sheet = TwentyProblems();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(600);
        QPainter painter(&writer);
        QtCanvas canvas(painter);
        MakePrint(sheet, canvas, writer.width(), writer.height(), 1);
        painter.end();
        benchmark::DoNotOptimize(buffer.size());
    }
}
BENCHMARK(BM_A4Page600dpi)->Unit(benchmark::kMillisecond);

// A 60 Hz frame, for the fraction below.
void BM_Frame60Hz(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(1.0 / 60.0);
}
BENCHMARK(BM_Frame60Hz)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallFontSubstitutions();
    return hakorune::bench::RunWithRatios(
        argc, argv,
        {{"preview paint / bare drawText of the same strings (goal: within 1.5x)",
          "BM_PreviewPaint", "BM_PreviewFloor"},
         {"sheet alone / bare drawText of the same strings", "BM_PreviewSheetOnly",
          "BM_PreviewFloor"},
         {"preview paint / 60 Hz frame", "BM_PreviewPaint",
          "BM_Frame60Hz/iterations:1/manual_time"}});
}
