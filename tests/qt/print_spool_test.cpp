// Printing for real: through the CUPS spooler into the cups-pdf queue of tools/print-queue.sh,
// and into a PDF file. The person at the print dialog is stood in for; everything after the
// dialog is the program's own printer.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "forms/preview_form.h"
#include "forms/settings_form.h"
#include "printed_page.h"
#include "qt/error_handler.h"
#include "qt/page_output.h"
#include "qt/qt_print_service.h"
#include "qt/qt_strings.h"
#include "sheet/make_print.h"
#include "support.h"
#include "test_queue.h"

namespace hakorune {
namespace {

using test::PdfQueue;

// The printer with the dialog answered by `choose`, which sets up the printer as the person
// would and says whether they pressed Print.
class DialogStandIn final : public QtPrintService {
public:
    std::function<bool(QPrinter&)> choose;
    bool RunPrintDialog(QWidget*) override { return choose(Printer()); }
};

// 20 distinct problems; the numbers of each are different from every other problem's, so a
// problem found in the text belongs to its own slot.
Worksheet TwentyProblems() {
    Worksheet sheet;
    sheet.Operation = kAddition;
    sheet.ProblemNumber = 12;
    sheet.ProblemCount = 20;
    for (int32_t k = 1; k <= 20; ++k) sheet.Problems[k] = TProblem{10 + k, 60 + k, 70 + 2 * k, 0};
    return sheet;
}

// A sheet number no other print carries, so that the test finds its own PDF in the queue's
// folder by the job's title, which the program makes from the sheet number.
int32_t UniqueSheetNumber() {
    static int count = 0;
    return 800000 + static_cast<int32_t>(QCoreApplication::applicationPid() % 10000) * 10 +
           ++count % 10;
}

// Where the sheet's design units land on a rendered page: the printable area's top-left
// corner and the size of one design unit, in pixels.
struct Placement {
    double left;
    double top;
    double unit;
};

// Whether the design-unit rectangle [x0, x1) × [y0, y1), clipped to the image, holds ink.
bool HasInk(const QImage& page, const Placement& at, double x0, double y0, double x1, double y1) {
    const int px0 = std::max(0, static_cast<int>(at.left + x0 * at.unit));
    const int py0 = std::max(0, static_cast<int>(at.top + y0 * at.unit));
    const int px1 = std::min(page.width(), static_cast<int>(at.left + x1 * at.unit));
    const int py1 = std::min(page.height(), static_cast<int>(at.top + y1 * at.unit));
    for (int y = py0; y < py1; ++y) {
        const uchar* line = page.constScanLine(y);
        for (int x = px0; x < px1; ++x) {
            if (line[x] < 128) return true;
        }
    }
    return false;
}

// Design row i (1 to 10) starts here; rows are 31 design units apart.
constexpr double RowTop(int i) { return 31.0 * i + 50; }
constexpr double kRowPitch = 31;
// The problems' 28-point text, with its descent, on paper: fonts keep their size in points
// whatever the scale, so in design units the text is deeper on a smaller-scaled page.
constexpr double kTextPoints = 30;

// Checks the ink of a 20-problem sheet on a page rendered at 1 pixel per point: the heading,
// the ten rows in both columns with white between them, nothing below the last row.
void ExpectTwentyProblemSheet(const QImage& page, const Placement& at) {
    const double text = kTextPoints / at.unit;
    EXPECT_TRUE(HasInk(page, at, 0, 21, 277, RowTop(1) - 2)) << "heading";
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        EXPECT_TRUE(HasInk(page, at, 23, RowTop(i), 148, RowTop(i) + text)) << "left";
        EXPECT_TRUE(HasInk(page, at, 148, RowTop(i), 277, RowTop(i) + text)) << "right";
        EXPECT_FALSE(HasInk(page, at, 0, RowTop(i) + text + 1, 277, RowTop(i) + kRowPitch))
            << "between rows";
    }
    EXPECT_FALSE(HasInk(page, at, -1000, RowTop(10) + text + 1, 100000, 100000))
        << "below the last row";
}

class SpoolTest : public testing::Test {
protected:
    void SetUp() override {
        const QString problem = queue.Problem();
        if (!problem.isEmpty()) {
            const std::string why = FromQString(problem);
            if (qEnvironmentVariableIsSet("HAKORUNE_PRINT_QUEUE_REQUIRED")) {
                FAIL() << "the print queue must be there under tools/test, but " << why;
            }
            GTEST_SKIP() << "printing through the spooler needs the PDF queue that "
                            "tools/print-queue.sh sets up (tools/test does), but "
                         << why;
        }
        ASSERT_TRUE(scratch.isValid());
        form.SetBackTarget(&settings);
        form.show();
    }

    // What start-up does with the printer: portrait, and the page size measured.
    void StartUp() {
        printer.SetPortrait();
        sheet.PageWidth = printer.PageWidth();
        sheet.PageHeight = printer.PageHeight();
    }

    // Presses "A4印刷" with the dialog left as `setUp` leaves it on the test queue, and
    // returns the PDF the spooler made of the job.
    QString PrintThroughQueue(const std::function<void(QPrinter&)>& setUp) {
        sheet.ProblemNumber = UniqueSheetNumber();
        const QString title = QString("hakorune-sheet-%1").arg(sheet.ProblemNumber);
        printer.choose = [&](QPrinter& p) {
            p.setPrinterName(queue.name);
            setUp(p);
            return true;
        };
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(messages.shown().empty());
        const auto pdf = queue.WaitForPdf(title, std::chrono::seconds(60));
        if (!pdf) ADD_FAILURE() << "no PDF of job " << FromQString(title) << " arrived";
        if (pdf) received.push_back(*pdf);
        return pdf.value_or(QString());
    }

    // The PDFs the test received are its own to clear away.
    void TearDown() override {
        for (const QString& pdf : received) QFile::remove(pdf);
    }
    std::vector<QString> received;

    const PdfQueue queue = PdfQueue::FromEnvironment();
    test::CapturedMessages messages;
    QTemporaryDir scratch;
    Worksheet sheet = TwentyProblems();
    DialogStandIn printer;
    QWidget settings;
    TPVForm form{sheet, printer};
};

// The spooler's PDFs are rendered at 1 pixel per point.
constexpr int kDpi = 72;

TEST_F(SpoolTest, PortraitSheetArrivesAsOneA4PageWithEveryRow) {
    StartUp();
    const QString pdf = PrintThroughQueue([](QPrinter&) {});
    ASSERT_FALSE(pdf.isEmpty());

    const auto info = test::ReadPdfInfo(pdf);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 1);
    EXPECT_NEAR(info->width, 595, 1);  // A4 portrait, in points
    EXPECT_NEAR(info->height, 842, 1);

    const QImage page = test::RenderPage(pdf, scratch.path(), kDpi);
    ASSERT_FALSE(page.isNull());
    // The layout used the printable area the printer reported.
    EXPECT_EQ(sheet.PageWidth, printer.Printer().width());
    EXPECT_EQ(sheet.PageHeight, printer.Printer().height());
    const QRectF printable = printer.Printer().pageLayout().paintRectPoints();
    const double unit = std::min(sheet.PageWidth / 277.0, sheet.PageHeight / 380.0) * 72.0 /
                        printer.Printer().resolution();
    ExpectTwentyProblemSheet(page, {printable.left(), printable.top(), unit});
}

TEST_F(SpoolTest, LandscapeSheetKeepsAllTenRowsOnThePage) {
    StartUp();
    const QString pdf =
        PrintThroughQueue([](QPrinter& p) { p.setPageOrientation(QPageLayout::Landscape); });
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_GT(sheet.PageWidth, sheet.PageHeight);

    const auto info = test::ReadPdfInfo(pdf);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 1);
    QImage page = test::RenderPage(pdf, scratch.path(), kDpi);
    ASSERT_FALSE(page.isNull());
    // The spooler puts a landscape page on A4 paper turned a quarter anticlockwise, as a
    // printer does; turned back, it reads as the landscape page.
    if (page.width() < page.height()) page = page.transformed(QTransform().rotate(90));
    ASSERT_GT(page.width(), page.height());

    const QRectF printable = printer.Printer().pageLayout().paintRectPoints();
    const double unit = std::min(sheet.PageWidth / 277.0, sheet.PageHeight / 380.0) * 72.0 /
                        printer.Printer().resolution();
    ExpectTwentyProblemSheet(page, {printable.left(), printable.top(), unit});
    // The last row's text ends above the bottom of the paper.
    EXPECT_LT(printable.top() + RowTop(10) * unit + kTextPoints, page.height());
}

// The settings window over `sheet` and `printer`, set to additions of 20..60 and 5..40 with
// the answers 25..100 and sheet number `number`, 百ます chosen from its シートの形 menu and
// プレビュー pressed, which shows `preview`.
void PreviewTheMenusGrid(Worksheet& sheet, PrintService& printer, QWidget& preview,
                         int32_t number) {
    preview.hide();
    TMForm window(sheet, printer, [] { return std::make_unique<Mt64Random>(31); });
    window.SetShowPreview([&preview] { preview.show(); });
    window.show();
    Settings settings;
    settings.Operation = kAddition;
    settings.CarryMode = kMixedCarry;
    settings.FirstMin = 20;
    settings.FirstMax = 60;
    settings.SecondMin = 5;
    settings.SecondMax = 40;
    settings.AnswerMin = 25;
    settings.AnswerMax = 100;
    settings.ProblemNumber = number;
    window.ApplySettings(settings);
    window.GR1->trigger();
    QTest::mouseClick(window.Button1, Qt::LeftButton);
    ASSERT_TRUE(preview.isVisible());
    ASSERT_EQ(sheet.GridSize, kGrid10);
    ASSERT_EQ(sheet.ProblemCount, kGrid10);
}

// 百ます chosen from the menu, previewed and printed with "A4印刷" through the queue: one A4
// page with the grid where the layout puts it, ink in the sign's cell and in every head's cell,
// the pupil's hundred cells empty, the heading, name and time box above and nothing below.
// (The spooler's PDF keeps no text to read back: the file print below reads the words.)
TEST_F(SpoolTest, TheMenusGridArrivesWithItsHeadsAndEmptyCells) {
    PreviewTheMenusGrid(sheet, printer, form, 1);
    if (HasFailure()) return;
    const QString pdf = PrintThroughQueue([](QPrinter&) {});
    ASSERT_FALSE(pdf.isEmpty());
    const auto info = test::ReadPdfInfo(pdf);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 1);
    EXPECT_NEAR(info->width, 595, 1);
    EXPECT_NEAR(info->height, 842, 1);
    const QImage page = test::RenderPage(pdf, scratch.path(), kDpi);
    ASSERT_FALSE(page.isNull());

    // In the printer's device units from the printable area's corner, one point a pixel.
    const QRectF printable = printer.Printer().pageLayout().paintRectPoints();
    const Placement at{printable.left(), printable.top(), 72.0 / printer.Printer().resolution()};
    const GridPlace grid = GridPlaceOf(kGrid10, sheet.PageWidth, sheet.PageHeight);
    const double inset = grid.cell / 5.0;
    for (int row = 0; row <= 10; ++row) {
        for (int column = 0; column <= 10; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
            const double x = grid.left + column * grid.cell;
            const double y = grid.top + row * grid.cell;
            EXPECT_EQ(HasInk(page, at, x + inset, y + inset, x + grid.cell - inset,
                             y + grid.cell - inset),
                      row == 0 || column == 0);
        }
    }
    EXPECT_TRUE(HasInk(page, at, 0, 0, sheet.PageWidth, grid.top - 1)) << "heading";
    const double bottom = grid.top + 11.0 * grid.cell;
    const double point = 1 / at.unit;
    EXPECT_TRUE(HasInk(page, at, grid.left, bottom - 2 * point, grid.left + 11.0 * grid.cell,
                       bottom + 2 * point))
        << "the grid's last line";
    EXPECT_FALSE(HasInk(page, at, -1000, bottom + 3 * point, 100000, 100000)) << "below the grid";
}

// The same printed to a PDF file from the print dialog, read back with pdftotext: the heading
// 「たしざん　百ます計算」 and, beside and under the sign, the ten column heads and ten row heads
// the preview drew, each set distinct and of its range.
TEST(PdfFilePrint, TheMenusGridHoldsItsHeadingAndTheHeadsThePreviewDrew) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString file = scratch.filePath("grid.pdf");
    Worksheet sheet;
    DialogStandIn printer;
    printer.choose = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(file);
        return true;
    };
    TPVForm preview(sheet, printer);
    test::CapturedMessages messages;
    PreviewTheMenusGrid(sheet, printer, preview, 4);
    if (testing::Test::HasFailure()) return;
    QTest::mouseClick(preview.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(messages.shown().empty());

    const auto info = test::ReadPdfInfo(file);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 1);
    const QString text = test::RunTool("pdftotext", {"-layout", file, "-"}).value_or(QString());
    EXPECT_TRUE(
        text.contains(QRegularExpression(QStringLiteral("たしざん[ \\x{3000}]+百ます計算"))))
        << FromQString(text);
    EXPECT_TRUE(text.contains(QStringLiteral("問題No.4"))) << FromQString(text);

    const auto words = test::ReadPdfWords(file);
    ASSERT_TRUE(words);
    const auto sign = std::find_if(words->begin(), words->end(),
                                   [](const test::PdfWord& w) { return w.text == "＋"; });
    ASSERT_NE(sign, words->end()) << FromQString(text);
    // Left to right, the heads level with the sign; top to bottom, those under it.
    std::vector<std::pair<double, int32_t>> columns, rows;
    const QRegularExpression number(QStringLiteral("^-?\\d+$"));
    const double signX = (sign->xMin + sign->xMax) / 2;
    for (const test::PdfWord& w : *words) {
        if (!number.match(w.text).hasMatch()) continue;
        const double x = (w.xMin + w.xMax) / 2;
        if (std::abs(w.yMin - sign->yMin) < 3) {
            columns.emplace_back(x, w.text.toInt());
        } else if (std::abs(x - signX) < 10) {
            rows.emplace_back(w.yMin, w.text.toInt());
        } else {
            ADD_FAILURE() << "a number in a cell of the pupil's sheet: " << FromQString(w.text);
        }
    }
    std::sort(columns.begin(), columns.end());
    std::sort(rows.begin(), rows.end());
    ASSERT_EQ(columns.size(), 10u);
    ASSERT_EQ(rows.size(), 10u);
    std::set<int32_t> columnSet, rowSet;
    for (std::size_t k = 0; k < 10; ++k) {
        SCOPED_TRACE(k + 1);
        const auto slot = static_cast<int32_t>(k + 1);
        EXPECT_EQ(columns[k].second, sheet.Problems[slot].Second) << "as the preview drew it";
        EXPECT_EQ(rows[k].second, sheet.Problems[slot].First);
        EXPECT_TRUE(columns[k].second >= 5 && columns[k].second <= 40) << columns[k].second;
        EXPECT_TRUE(rows[k].second >= 20 && rows[k].second <= 60) << rows[k].second;
        columnSet.insert(columns[k].second);
        rowSet.insert(rows[k].second);
    }
    EXPECT_EQ(columnSet.size(), 10u);
    EXPECT_EQ(rowSet.size(), 10u);
}

// Environment variables set (or, given no value, removed) for the life of the object; the tools
// a test starts meanwhile inherit them.
class ScopedEnvironment {
public:
    ScopedEnvironment(
        std::initializer_list<std::pair<const char*, std::optional<QByteArray>>> set) {
        for (const auto& [name, value] : set) {
            saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                                      : std::nullopt);
            value ? qputenv(name, *value) : qunsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) value ? qputenv(name, *value) : qunsetenv(name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

// Under our users' locale CUPS' tools answer in Japanese; the queue's helpers read their
// answers all the same.
TEST(PdfQueueUnderJapaneseLocale, SeesTheSchedulerAndTheQueue) {
    const PdfQueue queue = PdfQueue::FromEnvironment();
    if (const QString problem = queue.Problem(); !problem.isEmpty()) {
        if (qEnvironmentVariableIsSet("HAKORUNE_PRINT_QUEUE_REQUIRED")) {
            FAIL() << "the print queue must be there under tools/test, but "
                   << FromQString(problem);
        }
        GTEST_SKIP() << "needs the PDF queue of tools/print-queue.sh: " << FromQString(problem);
    }
    const ScopedEnvironment japanese{{"LANG", "ja_JP.UTF-8"},
                                     {"LC_ALL", std::nullopt},
                                     {"LC_MESSAGES", std::nullopt},
                                     {"LANGUAGE", std::nullopt}};
    QProcess lpstat;
    lpstat.start("lpstat", {"-r"});
    ASSERT_TRUE(lpstat.waitForFinished(60000));
    const QString answer = QString::fromUtf8(lpstat.readAllStandardOutput()).trimmed();
    ASSERT_NE(answer, "scheduler is running")
        << "lpstat answers in English under LANG=ja_JP.UTF-8, so this test would show nothing";
    EXPECT_EQ(FromQString(queue.Problem()), "");
}

// The problem texts as the sheet shows them: "① 11＋61", in row order, left column first.
std::vector<QString> RowMajorProblems(const Worksheet& sheet) {
    std::vector<QString> texts;
    for (int32_t i = 1; i <= 10; ++i) {
        for (int32_t k : {i, i + 10}) {
            const TProblem& p = sheet.Problems[k];
            texts.push_back(QString(QChar(0x2460 + k - 1)) + " " + QString::number(p.First) +
                            QStringLiteral("＋") + QString::number(p.Second));
        }
    }
    return texts;
}

TEST(PdfFilePrint, HoldsEveryProblemInOrder) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString file = scratch.filePath("sheet.pdf");
    Worksheet sheet = TwentyProblems();
    DialogStandIn printer;
    printer.choose = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);  // "Print to File (PDF)" in the dialog
        p.setOutputFileName(file);
        return true;
    };
    TPVForm form(sheet, printer);
    test::CapturedMessages messages;
    form.show();
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(messages.shown().empty());

    const auto info = test::ReadPdfInfo(file);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 1);
    // With -layout each text line holds one row: its left and its right problem.
    const auto text = test::RunTool("pdftotext", {"-layout", file, "-"});
    ASSERT_TRUE(text);
    const QString all = QString(*text).simplified();
    EXPECT_TRUE(all.contains(QStringLiteral("たしざん"))) << FromQString(all);
    EXPECT_TRUE(all.contains(QStringLiteral("問題No.12"))) << FromQString(all);
    qsizetype from = 0;
    for (const QString& problem : RowMajorProblems(sheet)) {
        const qsizetype at = all.indexOf(problem, from);
        EXPECT_GE(at, 0) << FromQString(problem) << " missing or out of order in:\n"
                         << FromQString(all);
        if (at >= 0) from = at + problem.size();
    }
}

// The printer itself: a print that fails, while the page is drawn or because its job cannot
// begin, sends nothing and leaves the printer ready for the next print.
void DrawProblem(Canvas& canvas) {
    canvas.SetFontName("ＭＳ 明朝");
    canvas.SetFontSize(12);
    canvas.TextOut(100, 100, "① 1＋2");
}

struct FailedPrint {
    const char* name;
    const char* file;  // in the scratch folder
    std::function<void(Canvas&)> draw;
    friend void PrintTo(const FailedPrint& p, std::ostream* os) { *os << p.name; }
};

class PrinterJob : public testing::TestWithParam<FailedPrint> {};

TEST_P(PrinterJob, FailedPrintSendsNothingAndTheNextPrintWorks) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QtPrintService printer;
    printer.Printer().setOutputFormat(QPrinter::PdfFormat);
    const QString failed = scratch.filePath(GetParam().file);
    printer.Printer().setOutputFileName(failed);
    EXPECT_THROW(printer.PrintPage("hakorune-sheet-1", GetParam().draw), std::runtime_error);
    EXPECT_FALSE(QFile::exists(failed));
    EXPECT_NE(printer.Printer().printerState(), QPrinter::Active);

    const QString whole = scratch.filePath("whole.pdf");
    printer.Printer().setOutputFileName(whole);
    printer.PrintPage("hakorune-sheet-1", DrawProblem);
    const auto info = test::ReadPdfInfo(whole);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 1);
    const auto text = test::RunTool("pdftotext", {whole, "-"});
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->contains(QStringLiteral("① 1＋2"))) << FromQString(*text);
}

INSTANTIATE_TEST_SUITE_P(
    Printer, PrinterJob,
    testing::Values(FailedPrint{"DrawingFailsHalfWay", "torn.pdf",
                                [](Canvas& canvas) {
                                    DrawProblem(canvas);
                                    throw std::runtime_error("drawing failed");
                                }},
                    FailedPrint{"JobCannotBegin", "no-such-folder/sheet.pdf", DrawProblem}),
    [](const testing::TestParamInfo<FailedPrint>& info) { return info.param.name; });

// A4印刷 into a queue that will not print now: the queue and the spooler's reason are said, in
// the window's words; a refused job never reaches the queue, a paused queue keeps it waiting.
struct UnprintableQueue {
    const char* name;
    enum class Kind { kRefusing, kPaused, kUnreachable } kind;
    const char* reason;
    friend void PrintTo(const UnprintableQueue& q, std::ostream* os) { *os << q.name; }
};

class PreviewPrintsInto : public testing::TestWithParam<UnprintableQueue> {};

TEST_P(PreviewPrintsInto, QueueThatWillNotPrintNowIsSaidSo) {
    using Kind = UnprintableQueue::Kind;
    const UnprintableQueue& c = GetParam();
    test::OwnQueue queue(c.name);
    HAKORUNE_NEED_QUEUE(queue.Problem());
    if (c.kind == Kind::kRefusing) ASSERT_TRUE(queue.Refuse(c.reason));
    if (c.kind == Kind::kPaused) ASSERT_TRUE(queue.Pause(c.reason));

    Worksheet sheet = TwentyProblems();
    DialogStandIn printer;
    // The queue is chosen before the spooler goes away, as it was when the dialog showed.
    printer.Printer().setPrinterName(queue.name);
    ASSERT_EQ(printer.Printer().outputFormat(), QPrinter::NativeFormat);
    printer.choose = [](QPrinter&) { return true; };
    TPVForm form(sheet, printer);
    test::CapturedMessages messages;
    form.show();
    {
        std::optional<test::UnreachableSpooler> away;
        if (c.kind == Kind::kUnreachable) away.emplace();
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    }

    const std::string name = FromQString(queue.name);
    const std::string reason = c.reason;
    std::vector<Message> expected;
    switch (c.kind) {
        case Kind::kRefusing:
            expected = {{ApplicationTitle(),
                         "プリンター「" + name + "」は印刷を受け付けていません（理由: " + reason +
                             "）。",
                         MessageIcon::kError}};
            break;
        case Kind::kPaused:
            expected = {{ApplicationTitle(),
                         "プリンターが一時停止中です（" + name + ": " + reason +
                             "）。\r印刷は再開されるまで待っています。",
                         MessageIcon::kNone}};
            break;
        case Kind::kUnreachable:
            expected = {{ApplicationTitle(),
                         std::string("印刷サービス（CUPS: ") + test::UnreachableSpooler::kAddress +
                             "）に接続できませんでした（理由: " + SystemReason(ECONNREFUSED) +
                             "）。",
                         MessageIcon::kError}};
            break;
    }
    EXPECT_EQ(messages.shown(), expected);
    const std::vector<ipp_jstate_t> jobs = queue.JobStates();
    if (c.kind == Kind::kPaused) {
        EXPECT_EQ(jobs, std::vector<ipp_jstate_t>{IPP_JSTATE_PENDING}) << "the job waits";
    } else {
        EXPECT_TRUE(jobs.empty()) << "a job reached the queue";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spooler, PreviewPrintsInto,
    testing::Values(
        UnprintableQueue{"Reject", UnprintableQueue::Kind::kRefusing, "用紙を補充中"},
        UnprintableQueue{"Pause", UnprintableQueue::Kind::kPaused, "Out of paper"},
        UnprintableQueue{"Unreachable", UnprintableQueue::Kind::kUnreachable, ""}),
    [](const testing::TestParamInfo<UnprintableQueue>& info) { return info.param.name; });

// Numbered pages with a line of text each.
class TextPages final : public PageSource {
public:
    explicit TextPages(int32_t count) : count_(count) {}
    int32_t PageCount() const override { return count_; }
    void DrawPage(int32_t page, Canvas& canvas, int32_t, int32_t) const override {
        canvas.SetFontName("ＭＳ 明朝");
        canvas.SetFontSize(12);
        canvas.TextOut(100, 100, "ページ " + std::to_string(page + 1));
    }

private:
    int32_t count_;
};

// A set printed into a queue: the progress covers the drawing and then the sending, and a
// cancel at the last moment before the spooler has the whole job leaves no job that prints.
TEST(PrintedSet, CancelWhileSendingLeavesNoJobThatPrints) {
    test::OwnQueue queue("Cancel");
    HAKORUNE_NEED_QUEUE(queue.Problem());
    QtPrintService printer;
    printer.Printer().setPrinterName(queue.name);
    const TextPages pages(12);

    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled at the last chunk" : "sent whole");
        std::vector<int32_t> drawn;
        std::vector<int64_t> sent;
        PrintProgress progress;
        progress.drawing = [&](int32_t done, int32_t total) {
            EXPECT_EQ(total, 12);
            EXPECT_TRUE(sent.empty()) << "every page is drawn before any is sent";
            drawn.push_back(done);
            return true;
        };
        progress.sending = [&](int64_t done, int64_t total) {
            sent.push_back(done);
            return !(cancel && done == total);
        };
        const PrintOutcome outcome = printer.PrintPageSet("hakorune-sheets-1-12", pages, progress);
        EXPECT_EQ(outcome.state,
                  cancel ? PrintOutcome::State::kCancelled : PrintOutcome::State::kSent);
        EXPECT_EQ(drawn.front(), 0);
        EXPECT_EQ(drawn.back(), 12);
        ASSERT_GE(sent.size(), 2u);
        EXPECT_EQ(sent.front(), 0);
        EXPECT_TRUE(std::is_sorted(sent.begin(), sent.end()));
    }
    // The spooler has had two jobs: the cancelled one ended cancelled, the other prints.
    std::vector<ipp_jstate_t> jobs;
    for (int wait = 0; wait < 600; ++wait) {
        jobs = queue.JobStates();
        if (jobs.size() == 2 && jobs[1] == IPP_JSTATE_COMPLETED) break;
        QThread::msleep(50);
    }
    EXPECT_EQ(jobs, (std::vector<ipp_jstate_t>{IPP_JSTATE_CANCELED, IPP_JSTATE_COMPLETED}));
}

// The job carries what the print dialog chose beyond the page: here the number of copies, as
// the spooler records it for the job (the queue is paused, so the job waits to be read).
TEST(PrintedSet, JobCarriesTheCopiesChosen) {
    test::OwnQueue queue("Copies");
    HAKORUNE_NEED_QUEUE(queue.Problem());
    ASSERT_TRUE(queue.Pause("held for the test"));
    QtPrintService printer;
    printer.Printer().setPrinterName(queue.name);
    printer.Printer().setCopyCount(3);
    const PrintOutcome outcome = printer.PrintPageSet("hakorune-sheets-1-2", TextPages(2), {});
    EXPECT_EQ(outcome.state, PrintOutcome::State::kWaiting);

    cups_job_t* jobs = nullptr;
    const QByteArray name = queue.name.toUtf8();
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 0,
                                   CUPS_WHICHJOBS_ACTIVE);
    ASSERT_EQ(count, 1);
    const int id = jobs[0].id;
    EXPECT_STREQ(jobs[0].title, "hakorune-sheets-1-2");
    cupsFreeJobs(count, jobs);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = QString("ipp://localhost/jobs/%1").arg(id).toUtf8();
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    ASSERT_NE(answer, nullptr) << cupsLastErrorString();
    ipp_attribute_t* copies = ippFindAttribute(answer, "copies", IPP_TAG_INTEGER);
    EXPECT_TRUE(copies != nullptr && ippGetInteger(copies, 0) == 3);
    ippDelete(answer);
}

}  // namespace
}  // namespace hakorune
