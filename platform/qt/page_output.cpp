#include "platform/qt/page_output.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <vector>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_strings.h"
#include "platform/recorded_page.h"

namespace hakorune {

PageOutputError::PageOutputError(Stage stage, const QString& where, const std::string& what)
    : std::runtime_error(what), stage_(stage), where_(where) {}

namespace {

using Stage = PageOutputError::Stage;

// Asks `progress` whether to go on after `done` pages.
bool GoOn(const PageProgress& progress, int32_t done, int32_t total) {
    return !progress || progress(done, total);
}

[[noreturn]] void Fail(Stage stage, const QString& where, const std::string& what) {
    throw PageOutputError(stage, where, what);
}

// The printer as people know it: the file it prints into, or its name.
QString PrinterWhere(const QPrinter& printer) {
    return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}

}  // namespace

bool WritePdfFile(const QString& path, const PageSource& pages, const PageProgress& progress) {
    const int32_t total = pages.PageCount();
    const std::string name = FromQString(path);
    if (total <= 0) Fail(Stage::kBegin, path, "no pages to write into " + name);

    // Written under a temporary name in the same folder and renamed over `path` by commit();
    // a QSaveFile destroyed without commit() removes its temporary file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Fail(Stage::kBegin, path, "cannot write " + name + ": " + FromQString(file.errorString()));
    }
    if (!GoOn(progress, 0, total)) return false;
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setResolution(kPdfResolution);
        QPainter painter;
        if (!painter.begin(&writer)) Fail(Stage::kBegin, path, "cannot begin the PDF " + name);
        try {
            for (int32_t k = 0; k < total; ++k) {
                if (k > 0 && !writer.newPage()) {
                    Fail(Stage::kFinish, path, "cannot add a page to " + name);
                }
                QtCanvas canvas(painter);
                pages.DrawPage(k, canvas, writer.width(), writer.height());
                if (!GoOn(progress, k + 1, total)) {
                    painter.end();
                    return false;
                }
            }
        } catch (...) {
            painter.end();
            throw;
        }
        if (!painter.end()) Fail(Stage::kFinish, path, "cannot finish the PDF " + name);
    }
    if (!file.commit()) {
        Fail(Stage::kFinish, path, "cannot write " + name + ": " + FromQString(file.errorString()));
    }
    return true;
}

bool PrintPages(QPrinter& printer, const PageSource& pages, const PageProgress& progress) {
    const int32_t total = pages.PageCount();
    const QString where = PrinterWhere(printer);
    if (total <= 0) Fail(Stage::kBegin, where, "no pages to print on " + FromQString(where));
    if (!GoOn(progress, 0, total)) return false;

    // Every page is drawn before the job begins: Qt hands a job to the spooler when it ends
    // and cannot take it back, so a job begun before an error would print torn pages. The
    // pages are measured with the printer's own metrics, as they will be drawn.
    const int32_t W = printer.width();
    const int32_t H = printer.height();
    const TextMeasure measure = MeasureOn(printer);
    std::vector<RecordedPage> recorded;
    recorded.reserve(static_cast<std::size_t>(total));
    for (int32_t k = 0; k < total; ++k) {
        recorded.emplace_back(measure);
        pages.DrawPage(k, recorded.back(), W, H);
        if (!GoOn(progress, k + 1, total)) return false;
    }

    QPainter painter;
    if (!painter.begin(&printer)) {
        Fail(Stage::kBegin, where, "cannot begin the print job on " + FromQString(where));
    }
    try {
        for (int32_t k = 0; k < total; ++k) {
            if (k > 0 && !printer.newPage()) {
                Fail(Stage::kFinish, where,
                     "cannot add a page to the job on " + FromQString(where));
            }
            QtCanvas canvas(painter);
            recorded[static_cast<std::size_t>(k)].PlayOn(canvas);
        }
    } catch (...) {
        // Qt cannot take back a begun job; stop what it can and leave the printer idle, so
        // that the next print can begin.
        printer.abort();
        painter.end();
        throw;
    }
    if (!painter.end()) {
        Fail(Stage::kFinish, where, "cannot finish the print job on " + FromQString(where));
    }
    return true;
}

}  // namespace hakorune
