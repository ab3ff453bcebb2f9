#include "platform/qt/page_output.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QPrintEngine>
#include <cerrno>
#include <cstring>

#include "platform/qt/print_queue.h"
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

namespace {

// Into the file the print dialog named: every page is drawn first, then played onto the
// printer, so that an error while drawing leaves no torn file.
PrintOutcome PrintIntoFile(QPrinter& printer, const PageSource& pages,
                           const PageProgress& progress) {
    const int32_t total = pages.PageCount();
    const QString where = PrinterWhere(printer);
    const PrintOutcome cancelled{PrintOutcome::State::kCancelled, FromQString(where), ""};
    if (!GoOn(progress, 0, total)) return cancelled;
    // The pages are measured with the printer's own metrics, as they will be drawn.
    const int32_t W = printer.width();
    const int32_t H = printer.height();
    const TextMeasure measure = MeasureOn(printer);
    std::vector<RecordedPage> recorded;
    recorded.reserve(static_cast<std::size_t>(total));
    for (int32_t k = 0; k < total; ++k) {
        recorded.emplace_back(measure);
        pages.DrawPage(k, recorded.back(), W, H);
        if (!GoOn(progress, k + 1, total)) return cancelled;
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
    return {PrintOutcome::State::kSent, FromQString(where), ""};
}

// A file open for reading and writing that has no name, in the temporary folder: it is gone
// when closed, whatever ends the program.
int NamelessFile() {
    const QByteArray folder = QFile::encodeName(QDir::tempPath());
    int fd = open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    // A file system without O_TMPFILE: named for the moment between making and unlinking.
    QByteArray name = folder + "/hakorune-print-XXXXXX";
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) unlink(name.constData());
    return fd;
}

// The job options the print dialog chose, by their IPP names.
std::vector<std::pair<std::string, std::string>> JobOptions(QPrinter& printer) {
    std::vector<std::pair<std::string, std::string>> options;
    const QPageLayout layout = printer.pageLayout();
    const QString media = layout.pageSize().key();
    if (!media.isEmpty()) options.emplace_back("media", FromQString(media));
    if (printer.copyCount() > 1) {
        options.emplace_back("copies", std::to_string(printer.copyCount()));
        if (printer.collateCopies()) options.emplace_back("Collate", "True");
    }
    const bool portrait = layout.orientation() == QPageLayout::Portrait;
    switch (printer.duplex()) {
        case QPrinter::DuplexNone: options.emplace_back("sides", "one-sided"); break;
        case QPrinter::DuplexAuto:
            options.emplace_back("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge");
            break;
        case QPrinter::DuplexLongSide: options.emplace_back("sides", "two-sided-long-edge"); break;
        case QPrinter::DuplexShortSide: options.emplace_back("sides", "two-sided-short-edge"); break;
    }
    if (!portrait) options.emplace_back("landscape", "");
    // The other choices of the dialog's options page (pages per sheet, banners, …), which
    // Qt's print dialog keeps on the print engine as name, value, name, value.
    constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    const QStringList more = printer.printEngine()->property(kCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < more.size(); i += 2) {
        options.emplace_back(FromQString(more[i]), FromQString(more[i + 1]));
    }
    return options;
}

}  // namespace

PrintOutcome PrintPages(QPrinter& printer, const PageSource& pages, const PageProgress& drawing,
                        const SendProgress& sending) {
    const int32_t total = pages.PageCount();
    const QString where = PrinterWhere(printer);
    if (total <= 0) Fail(Stage::kBegin, where, "no pages to print on " + FromQString(where));
    if (printer.outputFormat() == QPrinter::PdfFormat) return PrintIntoFile(printer, pages, drawing);

    const QueueState queue = QueueTakingJobs(FromQString(printer.printerName()));
    const PrintOutcome cancelled{PrintOutcome::State::kCancelled, queue.name, ""};
    if (!GoOn(drawing, 0, total)) return cancelled;

    const int fd = NamelessFile();
    if (fd < 0) {
        Fail(Stage::kBegin, where,
             "cannot make a temporary file in " + FromQString(QDir::tempPath()) + ": " +
                 std::strerror(errno));
    }
    QFile spool;
    spool.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle);
    {
        // The printer's page and resolution, so that device units are the printer's.
        QPdfWriter writer(&spool);
        writer.setPageLayout(printer.pageLayout());
        writer.setResolution(printer.resolution());
        writer.setTitle(printer.docName());
        writer.setCreator(QStringLiteral("Hakorune"));
        const int32_t W = printer.width();
        const int32_t H = printer.height();
        QPainter painter;
        if (!painter.begin(&writer)) {
            Fail(Stage::kBegin, where, "cannot begin the print job on " + FromQString(where));
        }
        try {
            for (int32_t k = 0; k < total; ++k) {
                if (k > 0 && !writer.newPage()) {
                    Fail(Stage::kFinish, where,
                         "cannot add a page to the job on " + FromQString(where));
                }
                QtCanvas canvas(painter);
                pages.DrawPage(k, canvas, W, H);
                if (!GoOn(drawing, k + 1, total)) {
                    painter.end();
                    return cancelled;
                }
            }
        } catch (...) {
            painter.end();
            throw;
        }
        if (!painter.end() || !spool.flush()) {
            Fail(Stage::kFinish, where,
                 "cannot spool the print job on " + FromQString(where) + ": " +
                     FromQString(spool.errorString()));
        }
    }
    return SendPdfJob(spool.handle(), spool.size(), queue.name, FromQString(printer.docName()),
                      JobOptions(printer), sending);
}

}  // namespace hakorune
