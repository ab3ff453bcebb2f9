// Pages written out for real: a class set into PDF files and as one print job, read back with
// poppler's tools; files replaced only when whole; the spooler's one job of many pages.
#include "qt/page_output.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/settings.h"
#include "output_limits.h"
#include "printed_page.h"
#include "qt/print_queue.h"
#include "qt/qt_strings.h"
#include "sheet/class_set_pages.h"

namespace hakorune {
namespace {

// Three subtraction sheets by hand, sheet s (1-3) holding (10s + k) − k = 10s; the last is
// short.
ClassSet ThreeSheets() {
    ClassSet set;
    for (int32_t s = 1; s <= 3; ++s) {
        std::vector<TProblem> sheet;
        for (int32_t k = 1; k <= (s == 3 ? 7 : 20); ++k)
            sheet.push_back({10 * s + k, k, 10 * s, 0});
        set.sheets.push_back(sheet);
    }
    return set;
}

Settings Subtraction() {
    Settings settings;
    settings.Operation = kSubtraction;
    return settings;
}

// The text of page `page` (from 1) of a PDF with every space taken out, so that a problem
// reads "①11－1＝10" however the pieces of its line were drawn.
QString PageText(const QString& pdf, int page) {
    const auto text = test::RunTool(
        "pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-raw", pdf, "-"});
    if (!text) {
        ADD_FAILURE() << "pdftotext failed on " << FromQString(pdf);
        return {};
    }
    QString compact = *text;
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    return compact;
}

// A 3-sheet set with each key after its sheet, read back page by page: the order, the sheet
// numbers, what each sheet asks and what each key answers.
void ExpectThreeSheetsWithKeys(const QString& pdf) {
    const auto info = test::ReadPdfInfo(pdf);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 6);
    EXPECT_NEAR(info->width, 595, 1);  // A4 portrait, in points
    EXPECT_NEAR(info->height, 842, 1);
    for (int page = 1; page <= 6; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        const int sheet = (page + 1) / 2;  // 1..3
        const bool key = page % 2 == 0;
        const int count = sheet == 3 ? 7 : 20;
        const QString text = PageText(pdf, page);
        EXPECT_TRUE(text.contains(QStringLiteral("ひきざん")));
        EXPECT_TRUE(text.contains(QString("問題No.%1").arg(4 + sheet))) << FromQString(text);
        EXPECT_EQ(text.contains(QStringLiteral("こたえ")), key);
        EXPECT_EQ(text.contains(QStringLiteral("けいさんしましょう")), !key);
        EXPECT_EQ(text.contains(QStringLiteral("なまえ")), !key);
        for (int k = 1; k <= count; ++k) {
            QString line = QString(QChar(0x2460 + k - 1)) + QString::number(10 * sheet + k) +
                           QStringLiteral("－") + QString::number(k);
            if (key) line += QStringLiteral("＝") + QString::number(10 * sheet);
            EXPECT_TRUE(text.contains(line)) << FromQString(line) << " in " << FromQString(text);
        }
        // Nothing of another sheet: its first problem is not here.
        for (int other = 1; other <= 3; ++other) {
            if (other == sheet) continue;
            const QString first = QStringLiteral("①%1－1").arg(10 * other + 1);
            EXPECT_FALSE(text.contains(first)) << FromQString(first);
        }
    }
}

TEST(WritePdfFile, ThreeSheetsWithTheirKeysInOrder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("class.pdf");
    const ClassSetPages pages(Subtraction(), ThreeSheets(), 5, AnswerPlacement::kAfterEach);
    std::vector<std::pair<int32_t, int32_t>> told;
    EXPECT_TRUE(WritePdfFile(path, pages, [&](int32_t done, int32_t total) {
        told.emplace_back(done, total);
        return true;
    }));
    ExpectThreeSheetsWithKeys(path);
    const std::vector<std::pair<int32_t, int32_t>> expected = {{0, 6}, {1, 6}, {2, 6}, {3, 6},
                                                               {4, 6}, {5, 6}, {6, 6}};
    EXPECT_EQ(told, expected);
    // Only the file itself is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"class.pdf"});
}

// Pages that fail while page `failAt` is drawn.
class FailingPages final : public PageSource {
public:
    FailingPages(const PageSource& pages, int32_t failAt) : pages_(pages), failAt_(failAt) {}
    int32_t PageCount() const override { return pages_.PageCount(); }
    void DrawPage(int32_t k, Canvas& canvas, int32_t W, int32_t H) const override {
        pages_.DrawPage(k, canvas, W, H);
        if (k == failAt_) throw std::logic_error("page drawing failed");
    }

private:
    const PageSource& pages_;
    int32_t failAt_;
};

// A file already in place stays as it was, and nothing else is left, whatever stops the
// writing.
TEST(WritePdfFile, ReplacesTheFileOnlyWhenWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("class.pdf");
    const QByteArray before = "the earlier file";
    const auto writeBefore = [&] {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    };
    const auto untouched = [&] {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"class.pdf"});
    };
    const ClassSetPages pages(Subtraction(), ThreeSheets(), 5, AnswerPlacement::kAfterEach);

    writeBefore();
    EXPECT_THROW(WritePdfFile(path, FailingPages(pages, 3)), std::logic_error);
    untouched();

    for (int32_t cancelAt : {0, 2, 6}) {
        SCOPED_TRACE(testing::Message() << "cancelled after " << cancelAt << " pages");
        EXPECT_FALSE(
            WritePdfFile(path, pages, [&](int32_t done, int32_t) { return done < cancelAt; }));
        untouched();
    }

    EXPECT_TRUE(WritePdfFile(path, pages));
    ExpectThreeSheetsWithKeys(path);
}

TEST(WritePdfFile, ReportsAFileItCannotWriteByItsPath) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ClassSetPages pages(Subtraction(), ThreeSheets(), 5, AnswerPlacement::kNone);
    for (const QString& path : {dir.filePath("no-such-folder/class.pdf"), dir.path()}) {
        SCOPED_TRACE(FromQString(path));
        try {
            WritePdfFile(path, pages);
            ADD_FAILURE() << "no error";
        } catch (const PageOutputError& e) {
            EXPECT_EQ(e.stage(), PageOutputError::Stage::kBegin);
            EXPECT_EQ(e.where(), path);
            EXPECT_NE(std::string(e.what()).find(FromQString(path)), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(QDir(dir.path())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .isEmpty());
    // No pages: nothing to write.
    EXPECT_THROW(WritePdfFile(dir.filePath("none.pdf"),
                              ClassSetPages(Subtraction(), ClassSet{}, 1, AnswerPlacement::kNone)),
                 PageOutputError);
    EXPECT_FALSE(QFile::exists(dir.filePath("none.pdf")));
}

// Each failure carries the system's reason in the user's language: a missing folder, a folder
// the user may not write in, a disk that fills up while the pages go out. A file in place
// stays as it was, nothing is left beside it, and what() says the reason too.
TEST(WritePdfFile, FailuresCarryTheSystemsReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("read-only"));
    ASSERT_TRUE(QFile::setPermissions(dir.filePath("read-only"),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString kept = dir.filePath("kept.pdf");
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("last week's set");
    }
    // Forty sheets with their keys: far more than the limit below.
    ClassSet forty;
    for (int32_t s = 0; s < 40; ++s) forty.sheets.push_back(ThreeSheets().sheets[0]);
    const ClassSetPages pages(Subtraction(), forty, 1, AnswerPlacement::kAtEnd);

    using Condition = std::function<std::shared_ptr<void>()>;
    const struct {
        const char* what;
        QString path;
        Condition condition;
        PageOutputError::Stage stage;
        int error;
    } cases[] = {
        {"missing folder", dir.filePath("no-such-folder/set.pdf"), [] { return nullptr; },
         PageOutputError::Stage::kBegin, ENOENT},
        {"read-only folder", dir.filePath("read-only/set.pdf"),
         [] { return std::make_shared<test::UnprivilegedFileAccess>(); },
         PageOutputError::Stage::kBegin, EACCES},
        {"full disk", kept, [] { return std::make_shared<test::FileSizeLimit>(20000); },
         PageOutputError::Stage::kFinish, EFBIG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const std::shared_ptr<void> condition = c.condition();
            WritePdfFile(c.path, pages);
            ADD_FAILURE() << "no error";
        } catch (const PageOutputError& e) {
            EXPECT_EQ(e.stage(), c.stage);
            EXPECT_EQ(e.where(), c.path);
            EXPECT_EQ(e.reason(), SystemReason(c.error));
            EXPECT_EQ(std::string(e.what()),
                      "cannot write " + FromQString(c.path) + ": " + SystemReason(c.error));
        }
    }
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "last week's set");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.pdf"});
    EXPECT_TRUE(QDir(dir.filePath("read-only")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The printer printing into a file, as Qt's dialog sets it up for "Print to File (PDF)".
TEST(PrintPages, OneJobOfEveryPageAndNothingWhenItFails) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Portrait);
    const ClassSetPages pages(Subtraction(), ThreeSheets(), 5, AnswerPlacement::kAfterEach);

    const QString failed = dir.filePath("failed.pdf");
    printer.setOutputFileName(failed);
    EXPECT_THROW(PrintPages(printer, FailingPages(pages, 5)), std::logic_error);
    EXPECT_EQ(PrintPages(printer, pages, [](int32_t done, int32_t) { return done < 4; }).state,
              PrintOutcome::State::kCancelled);
    EXPECT_FALSE(QFile::exists(failed));
    printer.setOutputFileName(dir.filePath("no-such-folder/job.pdf"));
    EXPECT_THROW(PrintPages(printer, pages), PageOutputError);
    EXPECT_NE(printer.printerState(), QPrinter::Active);

    const QString whole = dir.filePath("whole.pdf");
    printer.setOutputFileName(whole);
    EXPECT_EQ(PrintPages(printer, pages).state, PrintOutcome::State::kSent);
    ExpectThreeSheetsWithKeys(whole);
}

// Through the CUPS spooler into the cups-pdf queue of tools/print-queue.sh.
TEST(PrintPages, ThroughTheSpoolerAsOneJob) {
    const auto queue = test::PdfQueue::FromEnvironment();
    if (const QString problem = queue.Problem(); !problem.isEmpty()) {
        if (qEnvironmentVariableIsSet("HAKORUNE_PRINT_QUEUE_REQUIRED")) {
            FAIL() << "the print queue must be there under tools/test, but "
                   << FromQString(problem);
        }
        GTEST_SKIP() << "printing through the spooler needs the PDF queue that "
                        "tools/print-queue.sh sets up (tools/test does), but "
                     << FromQString(problem);
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue.name);
    printer.setPageOrientation(QPageLayout::Portrait);
    const QString title = QString("hakorune-pages-%1").arg(QCoreApplication::applicationPid());
    printer.setDocName(title);
    const ClassSetPages pages(Subtraction(), ThreeSheets(), 5, AnswerPlacement::kAfterEach);
    ASSERT_EQ(PrintPages(printer, pages).state, PrintOutcome::State::kSent);

    const auto pdf = queue.WaitForPdf(title, std::chrono::seconds(60));
    ASSERT_TRUE(pdf) << "no PDF of job " << FromQString(title) << " arrived";
    // The spooler's PDF keeps no text to read back; its pages show the order: the keys, and
    // only they, carry red answers.
    const auto info = test::ReadPdfInfo(*pdf);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 6);
    EXPECT_NEAR(info->width, 595, 1);
    EXPECT_NEAR(info->height, 842, 1);
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    for (int page = 1; page <= 6; ++page) {
        const auto ink = test::InkOnPage(*pdf, page, scratch.path());
        ASSERT_TRUE(ink) << "page " << page;
        EXPECT_GT(ink->dark, 100) << "page " << page;
        EXPECT_EQ(ink->red > 20, page % 2 == 0)
            << "page " << page << ": " << ink->red << " red pixels";
    }
    QFile::remove(*pdf);
}

// Without libcups the print names the library, not the print service: nothing was asked of
// the spooler. A file that is not there and one that is no libcups are refused alike; the
// system's own libcups opens.
TEST(PrintQueue, AMissingLibcupsIsNamedAsTheLibrary) {
    const auto refusal = [](const char* file) -> std::optional<PrintQueueError> {
        try {
            OpenCupsLibrary(file);
        } catch (const PrintQueueError& error) {
            return error;
        }
        return std::nullopt;
    };
    for (const char* file : {"libhakorune-no-such-cups.so.2", "libm.so.6"}) {
        const std::optional<PrintQueueError> error = refusal(file);
        ASSERT_TRUE(error) << file;
        EXPECT_EQ(error->kind(), PrintQueueError::Kind::kNoLibrary);
        EXPECT_NE(error->reason().find(file), std::string::npos) << error->reason();
        const std::string ja = PrintFailureText(*error, Language::kJapanese);
        const std::string en = PrintFailureText(*error, Language::kEnglish);
        EXPECT_EQ(ja, "印刷に使うライブラリ libcups を読み込めませんでした（理由: " +
                          error->reason() + "）。");
        EXPECT_EQ(en, "cannot load libcups, the library printing goes through: " + error->reason());
        EXPECT_EQ(ja.find("印刷サービス"), std::string::npos) << ja;
        EXPECT_EQ(en.find("print service"), std::string::npos) << en;
    }
    EXPECT_NE(refusal("libm.so.6")->reason().find("has no cups"), std::string::npos);
    EXPECT_FALSE(refusal(kCupsLibraryFile)) << "the system's libcups";
}

}  // namespace
}  // namespace hakorune
