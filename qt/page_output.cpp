#include "qt/page_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QSaveFile>
#include <locale.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/recorded_page.h"
#include "qt/print_queue.h"
#include "qt/qt_canvas.h"
#include "qt/qt_strings.h"

namespace hakorune {

PageOutputError::PageOutputError(Stage stage, const QString& where, const std::string& what,
                                 std::string reason)
    : std::runtime_error(reason.empty() ? what : what + ": " + reason),
      stage_(stage),
      where_(where),
      reason_(std::move(reason)) {}

std::string SystemReason(int error) {
    char buffer[256] = {};
    // The GNU form, in the locale's language; what it leaves in English, in the texts' words.
    return SystemReasonText(error, strerror_r(error, buffer, sizeof buffer),
                            LanguageOfEnvironment());
}

namespace {

using Stage = PageOutputError::Stage;

// Asks `progress` whether to go on after `done` pages.
bool GoOn(const PageProgress& progress, int32_t done, int32_t total) {
    return !progress || progress(done, total);
}

[[noreturn]] void Fail(Stage stage, const QString& where, const std::string& what,
                       std::string reason = {}) {
    throw PageOutputError(stage, where, what, std::move(reason));
}

// Why `file` failed, as the system words it: Qt words some errors itself, in English, and the
// rest as the system does, so the error is found by Qt's wording and told in the system's.
// `lastError` is errno just after the failure, tried first.
std::string ReasonOf(const QFileDevice& file, int lastError) {
    const QString text = file.errorString();
    if (lastError > 0 && qt_error_string(lastError) == text) return SystemReason(lastError);
    for (int error = 1; error < 256; ++error) {
        if (qt_error_string(error) == text) return SystemReason(error);
    }
    // The system's words in the C locale, as Qt may have taken them before the user's.
    if (const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr)) {
        int found = 0;
        for (int error = 1; error < 256 && found == 0; ++error) {
            if (QString::fromLocal8Bit(strerror_l(error, c)) == text) found = error;
        }
        freelocale(c);
        if (found != 0) return SystemReason(found);
    }
    // Qt's own words for what the system would call a directory or a denied write, in
    // whatever language Qt speaks now.
    static constexpr struct {
        const char* context;
        const char* words;  // the start of Qt's message
        int error;
    } kQtWords[] = {
        {"QSaveFile", "Filename refers to a directory", EISDIR},
        {"QIODevice", "file to open is a directory", EISDIR},
        {"QSaveFile", "Existing file %1 is not writable", EACCES},
        {"QSaveFile", "QSaveFile cannot open %1 without direct write fallback enabled.", EACCES},
    };
    for (const auto& qt : kQtWords) {
        const QString words = QCoreApplication::translate(qt.context, qt.words);
        const QString start = words.section(QStringLiteral("%1"), 0, 0);
        const QString end = words.section(QStringLiteral("%1"), 1);
        if (text == words ||
            (words.contains(QStringLiteral("%1")) && text.startsWith(start) && text.endsWith(end))) {
            return SystemReason(qt.error);
        }
    }
    return FromQString(text);
}

// Adds `info` as XMP metadata, the one place Qt's PDF writer takes a subject.
QByteArray XmpOf(const DocumentInfo& info) {
    const auto escaped = [](const std::string& text) {
        return ToQString(text).toHtmlEscaped().toUtf8();
    };
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
           "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
           " xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" "
           "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
           "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
           escaped(info.title) +
           "</rdf:li></rdf:Alt></dc:title>\n"
           "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
           escaped(info.subject) +
           "</rdf:li></rdf:Alt></dc:description>\n"
           "<pdf:Keywords>" +
           escaped(info.subject) +
           "</pdf:Keywords>\n"
           "<xmp:CreatorTool>" +
           escaped(info.creator) +
           "</xmp:CreatorTool>\n"
           "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>\n";
}

// Draws every page into `device` as one PDF; false when `progress` cancelled.
bool DrawPdf(QIODevice& device, const QString& where, const PageSource& pages,
             const PageProgress& progress, const DocumentInfo& info) {
    const int32_t total = pages.PageCount();
    const std::string name = FromQString(where);
    if (!GoOn(progress, 0, total)) return false;
    // The whole paper, in the core's device units: the core places the sheet on it.
    QPdfWriter writer(&device);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(kPdfResolution);
    if (writer.width() != kPdfPaperWidth || writer.height() != kPdfPaperHeight) {
        Fail(Stage::kBegin, where, "cannot lay out A4 paper in the PDF " + name);
    }
    writer.setTitle(ToQString(info.title));
    writer.setCreator(ToQString(info.creator));
    if (info != DocumentInfo{}) writer.setDocumentXmpMetadata(XmpOf(info));
    QPainter painter;
    if (!painter.begin(&writer)) Fail(Stage::kBegin, where, "cannot begin the PDF " + name);
    try {
        for (int32_t k = 0; k < total; ++k) {
            if (k > 0 && !writer.newPage()) {
                // The writer stops at a file that took no more (a reader gone: a broken pipe).
                const int error = errno;
                const auto* file = qobject_cast<const QFileDevice*>(&device);
                if (file != nullptr && file->error() != QFileDevice::NoError) {
                    Fail(Stage::kFinish, where, "cannot write " + name, ReasonOf(*file, error));
                }
                Fail(Stage::kFinish, where, "cannot add a page to " + name);
            }
            QtCanvas canvas(painter);
            DrawPdfPage(pages, k, canvas);
            if (!GoOn(progress, k + 1, total)) {
                painter.end();
                return false;
            }
        }
    } catch (...) {
        painter.end();
        throw;
    }
    if (!painter.end()) Fail(Stage::kFinish, where, "cannot finish the PDF " + name);
    return true;
}

// Into a file already open, written through: everything written must have gone out.
bool DrawPdfThrough(QFile& file, const QString& where, const PageSource& pages,
                    const PageProgress& progress, const DocumentInfo& info) {
    if (!DrawPdf(file, where, pages, progress, info)) return false;
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const int error = errno;
        Fail(Stage::kFinish, where, "cannot write " + FromQString(where), ReasonOf(file, error));
    }
    return true;
}

}  // namespace

QString PrinterWhere(const QPrinter& printer) {
    return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}

bool WritePdfFile(const QString& path, const PageSource& pages, const PageProgress& progress,
                  const DocumentInfo& info) {
    const int32_t total = pages.PageCount();
    const std::string name = FromQString(path);
    if (total <= 0) Fail(Stage::kBegin, path, "no pages to write into " + name);

    // A FIFO or a device is written through: replacing it would put a plain file in its place.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            const int error = errno;
            Fail(Stage::kBegin, path, "cannot write " + name, ReasonOf(file, error));
        }
        return DrawPdfThrough(file, path, pages, progress, info);
    }

    // Written under a temporary name in the same folder and renamed over `path` by commit();
    // a QSaveFile destroyed without commit() removes its temporary file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        const int error = errno;
        Fail(Stage::kBegin, path, "cannot write " + name, ReasonOf(file, error));
    }
    if (!DrawPdf(file, path, pages, progress, info)) return false;
    errno = 0;
    if (!file.commit()) {
        const int error = errno;
        Fail(Stage::kFinish, path, "cannot write " + name, ReasonOf(file, error));
    }
    return true;
}

bool WritePdfToStandardOutput(const PageSource& pages, const PageProgress& progress,
                              const DocumentInfo& info) {
    const QString where = QStringLiteral("standard output");
    if (pages.PageCount() <= 0) Fail(Stage::kBegin, where, "no pages to write");
    QFile file;
    if (!file.open(STDOUT_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        const int error = errno;
        Fail(Stage::kBegin, where, "cannot write standard output", ReasonOf(file, error));
    }
    return DrawPdfThrough(file, where, pages, progress, info);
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
