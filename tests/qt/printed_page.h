// Helpers for tests and measurements that print for real: the PDF queue that
// tools/print-queue.sh sets up, the jobs it completes, and PDFs read back with poppler's tools.
#pragma once

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace hakorune::test {

// Runs a command line tool; its standard output, or nothing when it could not run or failed.
// The tool runs with LC_ALL=C: its answers are read here, and CUPS' tools answer in the user's
// language (under LANG=ja_JP.UTF-8 `lpstat -r` says "スケジューラーは動作中です").
inline std::optional<QString> RunTool(const QString& program, const QStringList& args) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The cups-pdf queue of the tests and the folder its PDFs land in.
struct PdfQueue {
    QString name;
    QString folder;

    static PdfQueue FromEnvironment() {
        const QString name = qEnvironmentVariable("HAKORUNE_PDF_QUEUE", "HakorunePDF");
        return {name, "/var/spool/cups-pdf/" + name};
    }

    // Empty when the queue is there as tools/print-queue.sh sets it up; otherwise what is
    // missing.
    QString Problem() const {
        const auto scheduler = RunTool("lpstat", {"-r"});
        if (!scheduler || scheduler->trimmed() != "scheduler is running") {
            return "the CUPS scheduler is not running";
        }
        const auto device = RunTool("lpstat", {"-v", name});
        if (!device || device->trimmed() != "device for " + name + ": cups-pdf:/" + name) {
            return "there is no print queue " + name + " writing to cups-pdf:/" + name;
        }
        if (!QFileInfo(folder).isDir()) return "its output folder " + folder + " is missing";
        return {};
    }

    // The numbers of the queue's completed jobs.
    QStringList CompletedJobs() const {
        QStringList ids;
        const auto listing = RunTool("lpstat", {"-W", "completed", "-o", name});
        if (!listing) return ids;
        const QRegularExpression job("^" + QRegularExpression::escape(name) + "-(\\d+)\\s",
                                     QRegularExpression::MultilineOption);
        for (auto it = job.globalMatch(*listing); it.hasNext();) ids << it.next().captured(1);
        return ids;
    }

    // The PDF of the job titled `title` (cups-pdf names it after the title and the job's
    // number), once the spooler reports that job completed; nothing after `timeout`.
    std::optional<QString> WaitForPdf(
        const QString& title, std::chrono::milliseconds timeout,
        std::chrono::milliseconds poll = std::chrono::milliseconds(50)) const {
        const auto end = std::chrono::steady_clock::now() + timeout;
        const QRegularExpression jobNumber("-job_(\\d+)\\.pdf$");
        do {
            const QStringList found =
                QDir(folder).entryList({title + "*.pdf"}, QDir::Files, QDir::Name);
            if (!found.isEmpty()) {
                const auto number = jobNumber.match(found.first());
                if (number.hasMatch() && CompletedJobs().contains(number.captured(1))) {
                    return folder + "/" + found.first();
                }
            }
            QThread::msleep(static_cast<unsigned long>(poll.count()));
        } while (std::chrono::steady_clock::now() < end);
        return std::nullopt;
    }
};

// The page count and size in points of a PDF, as pdfinfo reports them.
struct PdfInfo {
    int pages = 0;
    double width = 0;
    double height = 0;
};

inline std::optional<PdfInfo> ReadPdfInfo(const QString& pdf) {
    const auto text = RunTool("pdfinfo", {pdf});
    if (!text) return std::nullopt;
    PdfInfo info;
    const auto pages =
        QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption).match(*text);
    const auto size = QRegularExpression("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts",
                                         QRegularExpression::MultilineOption)
                          .match(*text);
    if (!pages.hasMatch() || !size.hasMatch()) return std::nullopt;
    info.pages = pages.captured(1).toInt();
    info.width = size.captured(1).toDouble();
    info.height = size.captured(2).toDouble();
    return info;
}

// A word of a PDF as poppler's pdftotext -bbox finds it: its box in points from the page's
// top-left corner, and the page (from 1) it stands on.
struct PdfWord {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

// The words of every page of a PDF, page by page in reading order; nothing when pdftotext
// failed.
inline std::optional<std::vector<PdfWord>> ReadPdfWords(const QString& pdf) {
    const auto boxes = RunTool("pdftotext", {"-bbox", pdf, "-"});
    if (!boxes) return std::nullopt;
    const QRegularExpression item(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int page = 0;
    for (auto it = item.globalMatch(*boxes); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == "<page ") {
            ++page;
            continue;
        }
        words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

// The first page rendered in grey at `dpi`.
inline QImage RenderPage(const QString& pdf, const QString& scratch, int dpi) {
    const QString prefix = scratch + "/page";
    if (!RunTool("pdftoppm", {"-gray", "-r", QString::number(dpi), "-singlefile", pdf, prefix})) {
        return {};
    }
    return QImage(prefix + ".pgm").convertToFormat(QImage::Format_Grayscale8);
}

// Pixels of a PDF page rendered at 36 dpi: how many are red (an answer key's answers) and how
// many dark (any text).
struct PageInk {
    int red = 0;
    int dark = 0;
};

inline std::optional<PageInk> InkOnPage(const QString& pdf, int page, const QString& scratch) {
    const QString prefix = scratch + QString("/ink%1").arg(page);
    if (!RunTool("pdftoppm", {"-r", "36", "-f", QString::number(page), "-l", QString::number(page),
                              "-singlefile", pdf, prefix})) {
        return std::nullopt;
    }
    const QImage image(prefix + ".ppm");
    if (image.isNull()) return std::nullopt;
    PageInk ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ink.red += c.red() > 160 && c.green() < 100 && c.blue() < 100 ? 1 : 0;
            ink.dark += c.lightness() < 100 ? 1 : 0;
        }
    }
    return ink;
}

}  // namespace hakorune::test
