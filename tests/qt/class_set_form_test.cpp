// "まとめて作る": the menu item, the dialog's fields and summary line, its refusals, and class
// sets sent to a stand-in printer or written into PDF files read back with poppler.
#include "forms/class_set_form.h"

#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "model/blank.h"
#include "model/grid.h"
#include "output_limits.h"
#include "printed_page.h"
#include "qt/error_handler.h"
#include "qt/last_settings.h"
#include "qt/message_box.h"
#include "qt/page_output.h"
#include "qt/print_queue.h"
#include "qt/qt_print_service.h"
#include "recording_canvas.h"
#include "settings_fixture.h"
#include "sheet/class_set_pages.h"
#include "test_queue.h"

namespace hakorune::test {
namespace {

// Answers the save dialog and keeps what the dialogs were asked.
class StandInDesktop final : public Desktop {
public:
    bool hasPrinter = true;
    QString documents;   // the documents folder; empty: none
    QString saveAnswer;  // the save dialog's answer; empty: cancelled
    bool openWorks = true;
    std::vector<QString> suggested;  // what the save dialog was offered, one per showing
    std::vector<QString> opened;

    QString SaveFileName(QWidget*, const QString&, const QString& offered,
                         const QString& filter) override {
        suggested.push_back(offered);
        EXPECT_TRUE(filter.contains("*.pdf"));
        return saveAnswer;
    }
    bool OpenFile(const QString& path) override {
        opened.push_back(path);
        return openWorks;
    }
    bool HasPrinter() override { return hasPrinter; }
    QString DocumentsFolder() override { return documents; }
};

// A printer whose dialog answers as told and whose jobs keep their titles and the texts of
// each page. A job is sent in four steps after its pages are drawn; it reaches the printer
// only when neither the drawing nor the sending was cancelled.
class StandInPrinter final : public PrintService {
public:
    bool dialogAnswer = true;
    std::optional<PageOutputError> failure;  // thrown by the next job
    std::optional<PrintQueueError> refusal;  // thrown by the next job
    std::optional<std::string> pausedFor;    // the queue is paused, for this reason
    int32_t dialogs = 0;
    std::vector<std::string> titles;
    std::vector<std::vector<std::vector<std::string>>> jobs;  // job, page, texts

    void SetPortrait() override {}
    int32_t PageWidth() override { return 4760; }
    int32_t PageHeight() override { return 6814; }
    bool RunPrintDialog(QWidget*) override {
        ++dialogs;
        return dialogAnswer;
    }
    PrintOutcome PrintPage(const std::string&, const std::function<void(Canvas&)>&) override {
        throw std::logic_error("only the preview prints one page");
    }
    PrintOutcome PrintPageSet(const std::string& title, const PageSource& pages,
                              const PrintProgress& progress) override {
        if (failure) {
            const PageOutputError error = *failure;
            failure.reset();
            throw error;
        }
        if (refusal) {
            const PrintQueueError error = *refusal;
            refusal.reset();
            throw error;
        }
        const PrintOutcome cancelled{PrintOutcome::State::kCancelled, "HakorunePDF", ""};
        std::vector<std::vector<std::string>> job;
        const int32_t total = pages.PageCount();
        if (progress.drawing && !progress.drawing(0, total)) return cancelled;
        for (int32_t k = 0; k < total; ++k) {
            RecordingCanvas canvas;
            pages.DrawPage(k, canvas, PageWidth(), PageHeight());
            std::vector<std::string> texts;
            for (const auto& t : canvas.texts) texts.push_back(t.text);
            job.push_back(texts);
            if (progress.drawing && !progress.drawing(k + 1, total)) return cancelled;
        }
        for (int64_t sent = 0; sent <= 4000; sent += 1000) {
            if (progress.sending && !progress.sending(sent, 4000)) return cancelled;
            QThread::msleep(5);  // the spooler taking its time; only the window pumps events
        }
        titles.push_back(title);
        jobs.push_back(job);
        if (pausedFor) return {PrintOutcome::State::kWaiting, "HakorunePDF", *pausedFor};
        return {PrintOutcome::State::kSent, "HakorunePDF", ""};
    }
};

bool Contains(const std::vector<std::string>& texts, const std::string& wanted) {
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

// Additions of 1..9 and 1..9 with any answer and any carry: 81 distinct problems.
Settings EightyOneAdditions() {
    Settings s;
    s.Operation = kAddition;
    s.CarryMode = kMixedCarry;
    s.FirstMin = 1;
    s.FirstMax = 9;
    s.SecondMin = 1;
    s.SecondMax = 9;
    s.AnswerMin = 0;
    s.AnswerMax = 100;
    s.ProblemCount = 10;
    s.ProblemNumber = 1;
    return s;
}

// 0＋0 with the answer 5: no problem at all.
Settings NoProblemAtAll() {
    Settings s = EightyOneAdditions();
    s.FirstMin = s.FirstMax = 0;
    s.SecondMin = s.SecondMax = 0;
    s.AnswerMin = s.AnswerMax = 5;
    return s;
}

// Additions of 0..9999 and 0..9999 with any answer: 100,000,000 problems.
Settings HundredMillionAdditions() {
    Settings s = EightyOneAdditions();
    s.FirstMin = s.SecondMin = 0;
    s.FirstMax = s.SecondMax = 9999;
    s.AnswerMin = 0;
    s.AnswerMax = 20000;
    return s;
}

// 百ます of 0..9 and 0..9 with the answers 0..18: 100 pairs of heads, every cell inside.
Settings AdditionGrid() {
    Settings s = EightyOneAdditions();
    s.GridSize = kGrid10;
    s.FirstMin = s.SecondMin = 0;
    s.AnswerMax = 18;
    s.AnswerMin = 0;
    return s;
}

// The same grid with the first range 0..8: nine numbers for ten rows.
Settings GridOfTooFewRows() {
    Settings s = AdditionGrid();
    s.FirstMax = 8;
    return s;
}

QSettings Store() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "hakorune", "hakorune");
}

// Everything 0: the one problem 0＋0.
Settings OnlyZeroPlusZero() {
    Settings s;
    s.Operation = kAddition;
    s.CarryMode = kMixedCarry;
    s.ProblemCount = 10;
    return s;
}

QColor TextColour(const QLabel& label) { return label.palette().color(QPalette::WindowText); }

class ClassSetTest : public SettingsFixture {
public:
    void MakeForm() override {
        Store().remove("ClassSet");  // each case starts from a dialog never used
        form = std::make_unique<TMForm>(sheet, stand, SeededRandom());
        form->SetShowPreview([this] { preview.show(); });
        form->SetDesktop(desktop);
        ASSERT_TRUE(folder.isValid());
        desktop.documents = folder.path();
    }

    void TearDown() override {
        SettingsFixture::TearDown();
        dialog.reset();
        form.reset();
    }

    // Sets the window up as the teacher would: an operation, a count, the ranges.
    void SetUpWindow(const Settings& s) { form->ApplySettings(s); }

    // Chooses "まとめて作る" in the window's menu and lets `act` work the dialog while it is
    // open; closes it if `act` left it open. Returns whether a dialog opened.
    bool WithDialog(const std::function<void(TClassSetForm&)>& act) {
        bool opened = false;
        QTimer person;
        person.setSingleShot(true);
        QObject::connect(&person, &QTimer::timeout, [&] {
            auto* open = dynamic_cast<TClassSetForm*>(QApplication::activeModalWidget());
            if (open == nullptr) return;
            opened = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(open));
            act(*open);
            if (open->isVisible()) open->reject();
        });
        person.start(0);
        form->MK1->trigger();
        QTest::qWait(10);
        return opened;
    }

    // A dialog of its own for `settings`, shown.
    TClassSetForm& MakeDialog(const Settings& settings, const QString& first = "1") {
        dialog = std::make_unique<TClassSetForm>(settings, first, stand, random, desktop);
        dialog->show();
        return *dialog;
    }

    // Fills the dialog and presses "作る".
    void Make(TClassSetForm& d, const QString& sheets, int32_t answers, int32_t output) {
        d.Edit1->setText(sheets);
        d.RadioGroup1->SetItemIndex(answers);
        d.RadioGroup2->SetItemIndex(output);
        Click(d.Button1);
    }

    std::vector<QString> FilesInFolder() const {
        std::vector<QString> names;
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
            names.push_back(name);
        return names;
    }

    QTemporaryDir folder;
    StandInPrinter stand;
    StandInDesktop desktop;
    Mt64Random random{kSeed};
    std::unique_ptr<TClassSetForm> dialog;
};

constexpr int32_t kNoAnswers = 0;
constexpr int32_t kAnswersAfterEach = 1;
constexpr int32_t kAnswersAtEnd = 2;
constexpr int32_t kPrinter = 0;
constexpr int32_t kPdf = 1;

TEST_F(ClassSetTest, MenuItemStandsAboveQuitAndFollowsThePreviewButton) {
    const QList<QAction*> items = form->F1->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], form->MK1);
    EXPECT_EQ(items[1], form->MX1);  // まぜたシート (mixed_form_test)
    EXPECT_EQ(items[2], form->KQ1);
    EXPECT_EQ(form->MK1->text(), QStringLiteral("まとめて作る(&M)..."));

    EXPECT_FALSE(form->Button1->isEnabled());
    EXPECT_FALSE(form->MK1->isEnabled());
    Choose(form->RadioGroup1, 0);
    EXPECT_FALSE(form->MK1->isEnabled()) << "an operation alone does not enable プレビュー";
    Choose(form->RadioGroup3, 1);
    EXPECT_TRUE(form->Button1->isEnabled());
    EXPECT_TRUE(form->MK1->isEnabled());
    // Whatever changes the button's state, the item follows.
    form->Button1->setEnabled(false);
    EXPECT_FALSE(form->MK1->isEnabled());
}

TEST_F(ClassSetTest, DialogStartsFromTheWindowsFields) {
    for (const bool printerKnown : {true, false}) {
        SCOPED_TRACE(printerKnown ? "a printer known" : "no printer");
        desktop.hasPrinter = printerKnown;
        SetUpWindow(EightyOneAdditions());
        form->Edit7->setText("$1F");  // the text as the window has it, not its value
        const bool opened = WithDialog([&](TClassSetForm& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("まとめて作る"));
            EXPECT_TRUE(d.isModal());
            EXPECT_EQ(d.size(), QSize(360, 294));
            EXPECT_EQ(d.Label3->geometry(), QRect(16, 192, 328, 54));
            EXPECT_TRUE(d.Label3->wordWrap());
            EXPECT_EQ(d.Label1->text(), QStringLiteral("枚数"));
            EXPECT_EQ(d.Edit1->text(), QStringLiteral("1"));
            EXPECT_EQ(d.Label2->text(), QStringLiteral("はじめの問題No."));
            EXPECT_EQ(d.Edit2->text(), QStringLiteral("$1F"));
            EXPECT_EQ(d.RadioGroup1->title(), QStringLiteral("答え"));
            EXPECT_EQ(d.RadioGroup1->Count(), 3);
            EXPECT_EQ(d.RadioGroup1->Item(0)->text(), QStringLiteral("なし"));
            EXPECT_EQ(d.RadioGroup1->Item(1)->text(), QStringLiteral("シートごと"));
            EXPECT_EQ(d.RadioGroup1->Item(2)->text(), QStringLiteral("最後にまとめて"));
            EXPECT_EQ(d.RadioGroup1->ItemIndex(), 2);
            EXPECT_EQ(d.RadioGroup2->title(), QStringLiteral("出力"));
            EXPECT_EQ(d.RadioGroup2->Item(0)->text(), QStringLiteral("プリンター"));
            EXPECT_EQ(d.RadioGroup2->Item(1)->text(), QStringLiteral("PDFファイル"));
            EXPECT_EQ(d.RadioGroup2->ItemIndex(), printerKnown ? 0 : 1);
            EXPECT_EQ(d.Button1->text(), QStringLiteral("作る"));
            EXPECT_EQ(d.Button2->text(), QStringLiteral("キャンセル"));
            // The window's 明朝.
            EXPECT_EQ(d.font().family(), form->Label7->font().family());
            EXPECT_EQ(d.font().pixelSize(), 16);
            EXPECT_EQ(d.focusWidget(), d.Edit1) << "the dialog starts in 枚数";
            // Esc is キャンセル.
            QTest::keyClick(&d, Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(d.result(), QDialog::Rejected);
        });
        EXPECT_TRUE(opened);
    }
    EXPECT_EQ(stand.dialogs, 0);
    EXPECT_TRUE(desktop.suggested.empty());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ClassSetTest, AFieldWithoutAnIntegerInTheWindowIsReportedAndOpensNothing) {
    SetUpWindow(EightyOneAdditions());
    form->Edit4->setText("9a");
    const int32_t firstMaxBefore = sheet.FirstMax;
    EXPECT_FALSE(WithDialog([](TClassSetForm&) {}));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0], (Message{ApplicationTitle(), "'9a' は有効な整数ではありません。",
                                            MessageIcon::kError}));
    EXPECT_EQ(sheet.FirstMax, firstMaxBefore);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(preview.isVisible());

    messages.clear();
    form->Edit4->setText("9");
    form->Edit7->setText("");
    EXPECT_FALSE(WithDialog([](TClassSetForm&) {}));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "'' は有効な整数ではありません。");
}

TEST_F(ClassSetTest, RefusesBadSheetCountsAndNumbersAndStaysOpen) {
    struct Case {
        QString sheets;
        QString first;
        std::string box;
        const char* field;
    };
    const std::string range = "枚数は1から9999までの数にしてください。";
    const Case cases[] = {
        {"x", "1", "'x' は有効な整数ではありません。", "Edit1"},
        {"3 3", "1", "'3 3' は有効な整数ではありません。", "Edit1"},
        {"0", "1", range, "Edit1"},
        {"-1", "1", range, "Edit1"},
        {"10000", "1", range, "Edit1"},
        {"3", "1e", "'1e' は有効な整数ではありません。", "Edit2"},
        {"５a", "1", "'５a' は有効な整数ではありません。", "Edit1"},
        {"３", "１e", "'１e' は有効な整数ではありません。", "Edit2"},
        {"１００００", "1", range, "Edit1"},
        {"9", "2147483640",
         "最後のシートの問題No.が2147483648になり、2147483647をこえます。"
         "はじめの問題No.か枚数を小さくしてください。",
         "Edit2"},
        {"9999", "$7FFFFFFF",
         "最後のシートの問題No.が2147493645になり、2147483647をこえます。"
         "はじめの問題No.か枚数を小さくしてください。",
         "Edit2"},
    };
    TClassSetForm& d = MakeDialog(EightyOneAdditions());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    for (const Case& c : cases) {
        SCOPED_TRACE(FromQString(c.sheets) + " / " + FromQString(c.first));
        messages.clear();
        d.Edit1->setText(c.sheets);
        d.Edit2->setText(c.first);
        Click(d.Button1);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0], (Message{ApplicationTitle(), c.box, MessageIcon::kError}));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(FocusName(), c.field);
    }
    EXPECT_EQ(stand.dialogs, 0);
    EXPECT_TRUE(stand.jobs.empty());

    // The last number allowed, the smallest first number, full-width digits and blanks around a
    // number: each goes on to the print dialog.
    stand.dialogAnswer = false;
    for (const auto& [sheets, first] : {std::pair{"8", "2147483640"}, {"9999", "-2147483648"},
                                        {"８", "２１４７４８３６４０"}, {"９９９９", "－２１４７４８３６４８"},
                                        {"3 ", "\u3000１\t"}}) {
        messages.clear();
        d.Edit1->setText(sheets);
        d.Edit2->setText(first);
        Click(d.Button1);
        EXPECT_TRUE(messages.shown().empty());
    }
    EXPECT_EQ(stand.dialogs, 5);
    EXPECT_TRUE(stand.jobs.empty()) << "a cancelled print dialog prints nothing";
    EXPECT_TRUE(d.isVisible());
}

TEST_F(ClassSetTest, SummarySaysWhetherProblemsRepeat) {
    struct Case {
        Settings settings;
        int32_t perSheet;
        QString sheets;
        std::string text;
        bool red;
    };
    auto perSheet = [](Settings s, int32_t count) {
        s.ProblemCount = count;
        return s;
    };
    const Case cases[] = {
        {EightyOneAdditions(), 10, "8",
         "設定に合う問題は81問。8枚のなかで同じ問題はくり返し出ません。", false},
        {EightyOneAdditions(), 10, "9",
         "設定に合う問題は81問。9枚では問題がくり返し出ますが、どの問題もほぼ同じ回数ずつ出ます。",
         false},
        {EightyOneAdditions(), 20, "4",
         "設定に合う問題は81問。4枚のなかで同じ問題はくり返し出ません。", false},
        {EightyOneAdditions(), 20, "5",
         "設定に合う問題は81問。5枚では問題がくり返し出ますが、どの問題もほぼ同じ回数ずつ出ます。",
         false},
        {OnlyZeroPlusZero(), 10, "1",
         "設定に合う問題は1問しかなく、1枚の10問をうめられません（どのシートもその問題だけになりま"
         "す）。",
         true},
        {OnlyZeroPlusZero(), 20, "300",
         "設定に合う問題は1問しかなく、1枚の20問をうめられません（どのシートもその問題だけになりま"
         "す）。",
         true},
        {HundredMillionAdditions(), 20, "9999",
         "設定に合う問題は100,000,000問。9999枚のなかで同じ問題はくり返し出ません。", false},
        {EightyOneAdditions(), 10, "９",
         "設定に合う問題は81問。9枚では問題がくり返し出ますが、"
         "どの問題もほぼ同じ回数ずつ出ます。",
         false},
        {NoProblemAtAll(), 10, "3", std::string(kNothingAdmitted), true},
        // A 枚数 that does not read is said in red as it is typed, as the window's count line
        // says a range field that does not.
        {EightyOneAdditions(), 10, "0", "枚数は1から9999までの数で入れてください。", true},
        {EightyOneAdditions(), 10, "1x", "枚数は1から9999までの数で入れてください。", true},
        {EightyOneAdditions(), 10, "", "枚数は1から9999までの数で入れてください。", true},
        {EightyOneAdditions(), 20, "10000", "枚数は1から9999までの数で入れてください。", true},
        // A grid: each sheet draws its own heads, so the line tells their pairs, or why the
        // ranges cannot fill it, whatever the count of sheets.
        {AdditionGrid(), 20, "30", "百ます：見出しの組み合わせ100通り", false},
        {GridOfTooFewRows(), 20, "30",
         "「第１項」の範囲にちがう数が10こありません。百ますをうめられません", true},
        {GridOfTooFewRows(), 10, "0",
         "「第１項」の範囲にちがう数が10こありません。百ますをうめられません", true},
        {AdditionGrid(), 20, "0", "枚数は1から9999までの数で入れてください。", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FromQString(c.sheets) + " sheets of " + std::to_string(c.perSheet));
        TClassSetForm& d = MakeDialog(perSheet(c.settings, c.perSheet));
        const QColor normal = TextColour(*d.Label1);
        EXPECT_NE(normal, QColor(255, 0, 0));
        // The summary follows the typing.
        Type(d.Edit1, c.sheets);
        EXPECT_EQ(FromQString(TextAsRead(*d.Label3)), c.text);
        EXPECT_EQ(TextColour(*d.Label3), c.red ? QColor(255, 0, 0) : normal);
    }
}

TEST_F(ClassSetTest, CancelledAnywhereLeavesNothing) {
    SetUpWindow(EightyOneAdditions());
    // キャンセル in the dialog.
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
        d.Edit1->setText("3");
        Click(d.Button2);
        EXPECT_FALSE(d.isVisible());
    }));
    // The save dialog cancelled: the dialog stays.
    desktop.saveAnswer.clear();
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
        Make(d, "3", kAnswersAfterEach, kPdf);
        EXPECT_TRUE(d.isVisible());
    }));
    EXPECT_EQ(desktop.suggested.size(), 1u);
    // The print dialog cancelled.
    stand.dialogAnswer = false;
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
        Make(d, "3", kAnswersAfterEach, kPrinter);
        EXPECT_TRUE(d.isVisible());
    }));
    EXPECT_EQ(stand.dialogs, 1);

    // キャンセル in the progress dialog, once it shows, for each output.
    stand.dialogAnswer = true;
    desktop.saveAnswer = folder.filePath("set.pdf");
    for (const int32_t output : {kPdf, kPrinter}) {
        SCOPED_TRACE(output == kPdf ? "PDF" : "printer");
        bool cancelled = false;
        EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
            d.ProgressDelay = 0;
            QTimer person;
            QObject::connect(&person, &QTimer::timeout, [&] {
                auto* progress = d.findChild<QProgressDialog*>();
                if (progress == nullptr || !progress->isVisible() || cancelled) return;
                EXPECT_EQ(progress->windowTitle(), QStringLiteral("まとめて作る"));
                EXPECT_TRUE(
                    progress->labelText().startsWith(QStringLiteral("ページを作っています")));
                cancelled = true;
                progress->cancel();
            });
            person.start(0);
            Make(d, "3", kAnswersAfterEach, output);
            EXPECT_TRUE(cancelled);
            EXPECT_TRUE(d.isVisible()) << "after a cancel the dialog stays for another try";
        }));
    }
    EXPECT_TRUE(stand.jobs.empty());
    EXPECT_TRUE(FilesInFolder().empty());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(ClassSetTest, PdfThroughTheDialogHoldsTheSheetsAndKeysInOrder) {
    SetUpWindow(EightyOneAdditions());
    form->Edit7->setText("5");
    const Worksheet before = sheet;
    desktop.saveAnswer = folder.filePath("クラス.pdf");
    messages.AnswerQuestions(true);
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
        Make(d, "3", kAnswersAfterEach, kPdf);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }));
    ASSERT_EQ(desktop.suggested.size(), 1u);
    EXPECT_EQ(desktop.suggested[0], QDir(folder.path()).filePath("問題No.5-7.pdf"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0],
              (Message{"まとめて作る",
                       "3枚（6ページ）をPDFファイルに書きました。\r" +
                           FromQString(desktop.saveAnswer) + "\r\rPDFビューアーで開きますか？",
                       MessageIcon::kQuestion}));
    EXPECT_EQ(desktop.opened, std::vector<QString>{desktop.saveAnswer});
    EXPECT_EQ(FilesInFolder(), std::vector<QString>{"クラス.pdf"});

    const auto info = ReadPdfInfo(desktop.saveAnswer);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 6);
    // Sheet, key, sheet, key, sheet, key; each key repeats its sheet's problems with answers.
    for (int32_t k = 0; k < 6; ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1));
        const QString n = QString::number(k + 1);
        const auto text = RunTool("pdftotext", {"-f", n, "-l", n, desktop.saveAnswer, "-"});
        ASSERT_TRUE(text);
        EXPECT_TRUE(text->contains(QStringLiteral("問題No.%1").arg(5 + k / 2)));
        const bool key = k % 2 == 1;
        EXPECT_EQ(text->contains(QStringLiteral("けいさんしましょう")), !key);
        EXPECT_EQ(text->contains(QStringLiteral("こたえ")), key);
        EXPECT_EQ(text->count(QStringLiteral("＋")), 10);
        EXPECT_EQ(text->count(QStringLiteral("＝")), key ? 10 : 0);
    }
    // The window and its worksheet are as they were.
    EXPECT_EQ(sheet.ProblemNumber, before.ProblemNumber);
    EXPECT_EQ(sheet.ProblemCount, before.ProblemCount);
    EXPECT_EQ(sheet.FirstMax, before.FirstMax);
    for (int32_t slot = 1; slot <= ProblemSlots::kCount; ++slot)
        EXPECT_EQ(sheet.Problems[slot], before.Problems[slot]);
    EXPECT_FALSE(preview.isVisible());
    EXPECT_EQ(form->Edit7->text(), QStringLiteral("5"));

    // Answered no, nothing is opened; the documents folder missing (and no folder kept from an
    // earlier set), the home folder is offered.
    Store().remove("ClassSet");
    messages.clear();
    messages.AnswerQuestions(false);
    desktop.opened.clear();
    desktop.documents.clear();
    desktop.saveAnswer = folder.filePath("two.pdf");
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) { Make(d, "1", kNoAnswers, kPdf); }));
    EXPECT_EQ(desktop.suggested.back(), QDir(QDir::homePath()).filePath("問題No.5.pdf"));
    EXPECT_TRUE(desktop.opened.empty());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(ReadPdfInfo(desktop.saveAnswer)->pages, 1);

    // はい, but nothing on the desktop opens PDF files: the teacher is told where the file is.
    messages.clear();
    messages.AnswerQuestions(true);
    desktop.openWorks = false;
    desktop.saveAnswer = folder.filePath("three.pdf");
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) { Make(d, "1", kNoAnswers, kPdf); }));
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1],
              (Message{"まとめて作る",
                       "PDFファイルを開けるアプリケーションが見つかりませんでした: " +
                           FromQString(desktop.saveAnswer),
                       MessageIcon::kError}));
    EXPECT_EQ(desktop.opened.back(), desktop.saveAnswer);
}

TEST_F(ClassSetTest, PrinterGetsOneJobInTheOrderChosen) {
    SetUpWindow(EightyOneAdditions());
    form->Edit7->setText("12");
    struct Case {
        int32_t answers;
        std::vector<std::pair<int32_t, bool>> pages;  // sheet number, key
    };
    const Case cases[] = {
        {kNoAnswers, {{12, false}, {13, false}, {14, false}}},
        {kAnswersAfterEach,
         {{12, false}, {12, true}, {13, false}, {13, true}, {14, false}, {14, true}}},
        {kAnswersAtEnd,
         {{12, false}, {13, false}, {14, false}, {12, true}, {13, true}, {14, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        stand.jobs.clear();
        messages.clear();
        EXPECT_TRUE(WithDialog([&](TClassSetForm& d) { Make(d, "3", c.answers, kPrinter); }));
        ASSERT_EQ(stand.jobs.size(), 1u);
        const auto& job = stand.jobs[0];
        ASSERT_EQ(job.size(), c.pages.size());
        for (std::size_t k = 0; k < job.size(); ++k) {
            EXPECT_TRUE(Contains(job[k], "問題No." + std::to_string(c.pages[k].first)));
            EXPECT_EQ(Contains(job[k], "こたえ"), c.pages[k].second);
        }
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0], (Message{"まとめて作る",
                                                "3枚（" + std::to_string(c.pages.size()) +
                                                    "ページ）を印刷に送りました。",
                                                MessageIcon::kNone}));
    }
    EXPECT_EQ(stand.dialogs, 3) << "the print dialog once a set";
    // Each job titled as the command line titles it.
    EXPECT_EQ(stand.titles, std::vector<std::string>(3, "hakorune-sheets-12-14"));
}

TEST_F(ClassSetTest, EnterMakesAndEscapeCancels) {
    SetUpWindow(EightyOneAdditions());
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
        Type(d.Edit1, "2");
        d.RadioGroup1->SetItemIndex(kNoAnswers);
        d.RadioGroup2->SetItemIndex(kPrinter);
        d.Edit1->setFocus();
        QTest::keyClick(d.Edit1, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }));
    ASSERT_EQ(stand.jobs.size(), 1u);
    EXPECT_EQ(stand.jobs[0].size(), 2u);
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
        Type(d.Edit1, "2");
        QTest::keyClick(d.Edit1, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }));
    EXPECT_EQ(stand.jobs.size(), 1u);
    EXPECT_EQ(stand.dialogs, 1);
}

TEST_F(ClassSetTest, SheetsThatCannotBeFilledAreMadeAndSaidSo) {
    SetUpWindow(OnlyZeroPlusZero());
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
        EXPECT_EQ(TextColour(*d.Label3), QColor(255, 0, 0));
        Make(d, "2", kAnswersAtEnd, kPrinter);
    }));
    ASSERT_EQ(stand.jobs.size(), 1u);
    ASSERT_EQ(stand.jobs[0].size(), 4u);
    EXPECT_TRUE(Contains(stand.jobs[0][0], "① 0＋0"));
    EXPECT_FALSE(Contains(stand.jobs[0][0], "② 0＋0"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(
        messages.shown()[0].text,
        "2枚（4ページ）を印刷に送りました。\r\r設定に合う問題は1問しかなく、1枚の10問に足りない"
        "ため、どのシートもその1問だけでできています。");
}

TEST_F(ClassSetTest, OutputFailuresAreReportedNamingWhereAndLeaveNothing) {
    SetUpWindow(EightyOneAdditions());
    stand.failure = PageOutputError(PageOutputError::Stage::kBegin, "HakorunePDF", "refused");
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
        Make(d, "2", kNoAnswers, kPrinter);
        EXPECT_TRUE(d.isVisible());
    }));
    stand.failure = PageOutputError(PageOutputError::Stage::kFinish, "HakorunePDF", "lost");
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) { Make(d, "2", kNoAnswers, kPrinter); }));

    const QString missing = folder.filePath("no-such-folder/set.pdf");
    desktop.saveAnswer = missing;
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
        Make(d, "2", kNoAnswers, kPdf);
        EXPECT_TRUE(d.isVisible());
    }));
    const std::vector<Message> expected{
        {ApplicationTitle(), "印刷を始められませんでした: HakorunePDF", MessageIcon::kError},
        {ApplicationTitle(), "印刷を終えられませんでした: HakorunePDF", MessageIcon::kError},
        {ApplicationTitle(),
         "PDFファイルを書き始められませんでした: " + FromQString(missing) + "\r（" +
             SystemReason(ENOENT) + "）",
         MessageIcon::kError},
    };
    EXPECT_EQ(messages.shown(), expected);
    EXPECT_TRUE(stand.jobs.empty());
    EXPECT_TRUE(FilesInFolder().empty());
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// A PDF that cannot be written says why, as the system words it: a folder the teacher may not
// write in, a disk that fills up while the set is written (a file already there stays).
TEST_F(ClassSetTest, PdfFailuresSayWhy) {
    SetUpWindow(EightyOneAdditions());
    const QString readOnly = folder.filePath("read-only");
    ASSERT_TRUE(QDir(folder.path()).mkdir("read-only"));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                    QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther));
    desktop.saveAnswer = readOnly + "/set.pdf";
    {
        const UnprivilegedFileAccess teacher;
        EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
            Make(d, "2", kNoAnswers, kPdf);
            EXPECT_TRUE(d.isVisible());
        }));
    }

    const QString full = folder.filePath("full.pdf");
    {
        QFile before(full);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write("last week's set");
    }
    desktop.saveAnswer = full;
    {
        const FileSizeLimit disk(20000);  // a set of 40 sheets takes more
        EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
            Make(d, "40", kAnswersAtEnd, kPdf);
            EXPECT_TRUE(d.isVisible());
        }));
    }
    const std::vector<Message> expected{
        {ApplicationTitle(),
         "PDFファイルを書き始められませんでした: " + FromQString(readOnly) + "/set.pdf\r（" +
             SystemReason(EACCES) + "）",
         MessageIcon::kError},
        {ApplicationTitle(),
         "PDFファイルを書き終えられませんでした: " + FromQString(full) + "\r（" +
             SystemReason(EFBIG) + "）",
         MessageIcon::kError},
    };
    EXPECT_EQ(messages.shown(), expected);
    QFile after(full);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), "last week's set");
    EXPECT_EQ(FilesInFolder(), std::vector<QString>{"full.pdf"});
    EXPECT_TRUE(QDir(readOnly).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The set's PDF names itself: the title and creator pdfinfo shows, the settings in its metadata.
TEST_F(ClassSetTest, PdfFileCarriesTitleCreatorAndSettings) {
    SetUpWindow(EightyOneAdditions());
    desktop.saveAnswer = folder.filePath("set.pdf");
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
        d.Edit2->setText("5");
        Make(d, "30", kAnswersAtEnd, kPdf);
    }));
    const auto info = RunTool("pdfinfo", {desktop.saveAnswer});
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->contains(QStringLiteral("Title:           たしざん 問題No.5–34\n")))
        << FromQString(*info);
    EXPECT_TRUE(info->contains(QStringLiteral("Creator:         Hakorune 1.3\n")));
    const auto meta = RunTool("pdfinfo", {"-meta", desktop.saveAnswer});
    ASSERT_TRUE(meta);
    EXPECT_TRUE(meta->contains(QString("<pdf:Keywords>hakorune make " +
                                       ToQString(SettingsAsOptions(EightyOneAdditions())) +
                                       " --number 5 --sheets 30 --answers end --seed ")))
        << FromQString(*meta);
}

// The command in a set's keywords makes that set again: run as it stands, with only the file
// named, the program writes the same words on the same pages. A mixed □ set with a score box,
// keys after each sheet, so that the blanks' places are drawn from the seed too; and a grid
// set, whose heads are drawn sheet by sheet from the seed.
TEST_F(ClassSetTest, TheCommandInThePdfMakesTheSameSetAgain) {
    Settings mixed = EightyOneAdditions();
    mixed.BlankPlace = kBlankMixed;
    mixed.ScoreBox = true;
    Settings grid = AdditionGrid();
    grid.Operation = kSubtraction;
    grid.FirstMin = 10;
    grid.FirstMax = 19;
    grid.AnswerMin = 1;
    grid.AnswerMax = 19;
    const struct {
        const char* name;
        Settings settings;
        const char* heading;  // a word of the sheets' heading
    } cases[] = {{"mixed □", mixed, "たしざん"}, {"百ます", grid, "百ます計算"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Settings& settings = c.settings;
        SetUpWindow(settings);
        desktop.saveAnswer = folder.filePath(QString("dialog-%1.pdf").arg(settings.GridSize));
        EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
            d.Edit2->setText("3");
            Make(d, "3", kAnswersAfterEach, kPdf);
        }));
        const auto meta = RunTool("pdfinfo", {"-meta", desktop.saveAnswer});
        ASSERT_TRUE(meta);
        const auto found = QRegularExpression("<pdf:Keywords>([^<]*)</pdf:Keywords>").match(*meta);
        ASSERT_TRUE(found.hasMatch()) << FromQString(*meta);
        QStringList words = found.captured(1).split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(words.size(), 2);
        ASSERT_EQ(words.takeFirst(), "hakorune");
        EXPECT_TRUE(words.contains("--seed")) << FromQString(found.captured(1));
        EXPECT_EQ(words.contains("--grid"), settings.GridSize != 0)
            << FromQString(found.captured(1));
        const QString again = folder.filePath(QString("again-%1.pdf").arg(settings.GridSize));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(env);
        program.start(HAKORUNE_BINARY, words + QStringList{"-o", again});
        ASSERT_TRUE(program.waitForFinished(120000));
        ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        const auto text = [](const QString& pdf) {
            return RunTool("pdftotext", {"-layout", pdf, "-"}).value_or("(unreadable)");
        };
        const QString made = text(desktop.saveAnswer);
        EXPECT_TRUE(made.contains(QStringLiteral("問題No.5"))) << FromQString(made);
        EXPECT_TRUE(made.contains(ToQString(c.heading))) << FromQString(made);
        EXPECT_EQ(text(again), made);
    }
}

// キャンセル while the job goes to the spooler: the progress goes on past the pages drawn, the
// window takes the click, and nothing reaches the printer.
TEST_F(ClassSetTest, CancelWhileSendingToThePrinterSendsNothing) {
    SetUpWindow(EightyOneAdditions());
    bool cancelled = false;
    int bar = -1;
    int barEnd = -1;
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
        d.ProgressDelay = 0;
        QTimer person;
        QObject::connect(&person, &QTimer::timeout, [&] {
            auto* progress = d.findChild<QProgressDialog*>();
            if (progress == nullptr || !progress->isVisible() || cancelled) return;
            if (!progress->labelText().startsWith(QStringLiteral("プリンターに送っています"))) {
                return;
            }
            bar = progress->value();
            barEnd = progress->maximum();
            cancelled = true;
            progress->cancel();
        });
        person.start(0);
        Make(d, "3", kAnswersAfterEach, kPrinter);
        EXPECT_TRUE(cancelled) << "no click reached the window while the job was sent";
        EXPECT_TRUE(d.isVisible()) << "after a cancel the dialog stays for another try";
    }));
    EXPECT_EQ(barEnd, 100) << "the bar stands for the sending, in percent";
    EXPECT_GT(barEnd, bar) << "and has the sending still to cover";
    EXPECT_TRUE(stand.jobs.empty());
    EXPECT_TRUE(messages.shown().empty());
}

// The line over the bar tells what the bar shows: the pages drawn as a count of all of them,
// then, for a printer, the job sent in percent; never a count beside a bar of another measure.
TEST_F(ClassSetTest, TheProgressLineAndTheBarTellTheSame) {
    SetUpWindow(EightyOneAdditions());
    desktop.saveAnswer = folder.filePath("set.pdf");
    const QRegularExpression pages(QStringLiteral("^ページを作っています[ （](\\d+)／(\\d+)"));
    const QRegularExpression sent(QStringLiteral("^プリンターに送っています[ （](\\d+)％）?$"));
    for (const int32_t output : {kPdf, kPrinter}) {
        SCOPED_TRACE(output == kPdf ? "PDF" : "printer");
        std::vector<std::tuple<QString, int, int>> seen;  // line, bar value, bar maximum
        EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
            d.ProgressDelay = 0;
            QTimer person;
            QObject::connect(&person, &QTimer::timeout, [&] {
                auto* progress = d.findChild<QProgressDialog*>();
                if (progress == nullptr || !progress->isVisible()) return;
                seen.emplace_back(progress->labelText(), progress->value(), progress->maximum());
            });
            person.start(0);
            Make(d, "3", kAnswersAfterEach, output);
        }));
        int drawing = 0;
        int sending = 0;
        for (const auto& [line, value, maximum] : seen) {
            SCOPED_TRACE(FromQString(line) + " over " + std::to_string(value) + " of " +
                         std::to_string(maximum));
            if (const auto m = pages.match(line); m.hasMatch()) {
                ++drawing;
                EXPECT_EQ(m.captured(1).toInt(), value);
                EXPECT_EQ(m.captured(2).toInt(), maximum);
                EXPECT_EQ(maximum, 6) << "3 sheets and their keys";
                EXPECT_EQ(line.endsWith(QStringLiteral("（このあとプリンターに送ります）")),
                          output == kPrinter);
            } else if (const auto p = sent.match(line); p.hasMatch()) {
                ++sending;
                EXPECT_EQ(output, kPrinter);
                EXPECT_EQ(p.captured(1).toInt(), value);
                EXPECT_EQ(maximum, 100);
            } else {
                ADD_FAILURE() << "a line that tells no step";
            }
        }
        EXPECT_GT(drawing, 0);
        EXPECT_EQ(sending > 0, output == kPrinter);
    }
    EXPECT_EQ(stand.jobs.size(), 1u);
}

// What the spooler says reaches the teacher: refusals in an error box naming the printer and
// the reason (the dialog stays), a paused queue in the message after sending.
TEST_F(ClassSetTest, SpoolerRefusalsAndPausesAreSaid) {
    SetUpWindow(EightyOneAdditions());
    using Kind = PrintQueueError::Kind;
    const auto begin = PageOutputError::Stage::kBegin;
    // The spooler away while the error is made: it asks the system why, and is refused.
    const auto unreachable = [&] {
        const test::UnreachableSpooler away;
        return PrintQueueError(begin, Kind::kUnreachable, "", test::UnreachableSpooler::kAddress);
    };
    const struct {
        PrintQueueError error;
        std::string text;
    } refusals[] = {
        {{begin, Kind::kRefused, "HakoruneRejectTest", "Rejecting Jobs"},
         "プリンター「HakoruneRejectTest」は印刷を受け付けていません（理由: Rejecting Jobs）。"},
        {unreachable(),
         "印刷サービス（CUPS: 127.0.0.1:9）に接続できませんでした（理由: " +
             SystemReason(ECONNREFUSED) + "）。"},
        {{PageOutputError::Stage::kFinish, Kind::kLost, "HakorunePDF", "job-canceled-at-device"},
         "プリンター「HakorunePDF」での印刷が失敗しました（理由: job-canceled-at-device）。"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.text);
        messages.clear();
        stand.refusal = c.error;
        EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
            Make(d, "2", kNoAnswers, kPrinter);
            EXPECT_TRUE(d.isVisible());
        }));
        EXPECT_EQ(messages.shown(),
                  std::vector<Message>({{ApplicationTitle(), c.text, MessageIcon::kError}}));
    }
    EXPECT_TRUE(stand.jobs.empty());

    messages.clear();
    stand.pausedFor = "Out of paper";
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) { Make(d, "2", kNoAnswers, kPrinter); }));
    EXPECT_EQ(stand.jobs.size(), 1u);
    EXPECT_EQ(messages.shown(),
              std::vector<Message>({{"まとめて作る",
                                     "2枚（2ページ）を印刷に送りました。\r\rプリンターが一時停止中"
                                     "です（HakorunePDF: Out of paper）。\r印刷は再開されるまで待"
                                     "っています。",
                                     MessageIcon::kNone}}));
}

// The program's own printer on a queue that refuses jobs: the box names the queue and the
// reason given with cupsreject, and no job arrives.
TEST_F(ClassSetTest, RefusingQueueGetsNoJobFromTheRealPrinter) {
    OwnQueue queue("Reject");
    HAKORUNE_NEED_QUEUE(queue.Problem());
    ASSERT_TRUE(queue.Refuse("トナー交換中"));
    class DialogOnQueue final : public QtPrintService {
    public:
        QString name;
        bool RunPrintDialog(QWidget*) override {
            Printer().setPrinterName(name);
            return true;
        }
    } printer;
    printer.name = queue.name;
    TClassSetForm d(EightyOneAdditions(), "1", printer, random, desktop);
    d.show();
    Make(d, "2", kNoAnswers, kPrinter);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(messages.shown(),
              std::vector<Message>({{ApplicationTitle(),
                                     "プリンター「" + FromQString(queue.name) +
                                         "」は印刷を受け付けていません（理由: トナー交換中）。",
                                     MessageIcon::kError}}));
    EXPECT_TRUE(queue.JobStates().empty());
}

// Settings that admit no problem: "作る" says so and stays; no save or print dialog, no file,
// no job, for either output. The window's count line agrees.
TEST_F(ClassSetTest, SettingsThatAdmitNothingMakeNothingAndSaySo) {
    SetUpWindow(NoProblemAtAll());
    ASSERT_EQ(FromQString(form->StatusLine1->text()), "作れる問題：0通り（10問には足りません）");
    desktop.saveAnswer = folder.filePath("set.pdf");
    for (const int32_t output : {kPdf, kPrinter}) {
        SCOPED_TRACE(output == kPdf ? "PDF" : "printer");
        messages.clear();
        EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
            EXPECT_EQ(FromQString(TextAsRead(*d.Label3)), kNothingAdmitted);
            EXPECT_EQ(TextColour(*d.Label3), QColor(255, 0, 0));
            Make(d, "3", kAnswersAfterEach, output);
            EXPECT_TRUE(d.isVisible()) << "the dialog stays for other settings";
            EXPECT_EQ(d.result(), 0);
        }));
        const std::vector<Message> expected{
            {"まとめて作る",
             std::string(kNothingAdmitted) + "\r何も書き出さず、印刷もしませんでした。",
             MessageIcon::kError}};
        EXPECT_EQ(messages.shown(), expected);
    }
    EXPECT_TRUE(desktop.suggested.empty());
    EXPECT_EQ(stand.dialogs, 0);
    EXPECT_TRUE(stand.jobs.empty());
    EXPECT_TRUE(FilesInFolder().empty());
    EXPECT_EQ(LoadClassSetChoices(), ClassSetChoices{}) << "nothing made, nothing remembered";
}

// A grid chosen in the window: its ranges cannot fill it, so "作る" refuses in the core's
// words, for either output, and makes nothing; once they can, the set holds grid sheets and
// their keys, and no word of sheets short of problems.
TEST_F(ClassSetTest, GridSetsAreRefusedWhenTheRangesCannotFillThemAndMadeWhenTheyCan) {
    SetUpWindow(GridOfTooFewRows());
    ASSERT_EQ(sheet.GridSize, kGrid10);
    desktop.saveAnswer = folder.filePath("set.pdf");
    const std::string refusal =
        "「第１項」の範囲にちがう数が10こありません。百ますをうめられません";
    for (const int32_t output : {kPdf, kPrinter}) {
        SCOPED_TRACE(output == kPdf ? "PDF" : "printer");
        messages.clear();
        EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
            Make(d, "3", kAnswersAfterEach, output);
            EXPECT_TRUE(d.isVisible());
        }));
        EXPECT_EQ(messages.shown(),
                  (std::vector<Message>{{"まとめて作る", refusal, MessageIcon::kError}}));
    }
    EXPECT_TRUE(desktop.suggested.empty());
    EXPECT_EQ(stand.dialogs, 0);
    EXPECT_TRUE(FilesInFolder().empty());

    messages.clear();
    SetUpWindow(AdditionGrid());
    form->Edit7->setText("7");
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) { Make(d, "2", kAnswersAfterEach, kPrinter); }));
    ASSERT_EQ(stand.jobs.size(), 1u);
    const auto& job = stand.jobs[0];
    ASSERT_EQ(job.size(), 4u);
    for (std::size_t k = 0; k < job.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Contains(job[k], "たしざん　百ます計算"));
        EXPECT_TRUE(Contains(job[k], "問題No." + std::to_string(7 + k / 2)));
        EXPECT_EQ(Contains(job[k], "こたえ"), k % 2 == 1);
        // The heads and, on a key, the hundred cells.
        const auto numbers = std::count_if(job[k].begin(), job[k].end(), [](const std::string& t) {
            return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
        });
        EXPECT_EQ(numbers, k % 2 == 1 ? 20 + 100 : 20);
    }
    EXPECT_EQ(messages.shown(),
              (std::vector<Message>{
                  {"まとめて作る", "2枚（4ページ）を印刷に送りました。", MessageIcon::kNone}}));
}

// Typed with the Japanese input method: the numbers are read as their ASCII forms.
TEST_F(ClassSetTest, FullWidthSheetsAndNumberAreRead) {
    SetUpWindow(EightyOneAdditions());
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
        d.Edit2->setText("１０");
        Make(d, "３", kNoAnswers, kPrinter);
    }));
    ASSERT_EQ(stand.jobs.size(), 1u);
    ASSERT_EQ(stand.jobs[0].size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_TRUE(Contains(stand.jobs[0][k], "問題No." + std::to_string(10 + k)));
}

TEST_F(ClassSetTest, RemembersItsChoicesForTheNextTimeAndTheNextRun) {
    SetUpWindow(EightyOneAdditions());
    const QString week = folder.filePath("3週目");
    ASSERT_TRUE(QDir().mkpath(week));
    desktop.saveAnswer = QDir(week).filePath("set.pdf");
    messages.AnswerQuestions(false);
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) { Make(d, "7", kNoAnswers, kPdf); }));
    ASSERT_TRUE(QFileInfo::exists(desktop.saveAnswer));
    const ClassSetChoices stored = LoadClassSetChoices();
    EXPECT_EQ(stored, (ClassSetChoices{7, kNoAnswers, kPdf, week}));

    // The next use, in this run and in the next one (a new window and dialog, read from the
    // store): the same choices, the save dialog in the same folder.
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "next run" : "same run");
        if (restart) {
            form.reset();
            MakeForm();  // which clears the store, as for a first run ...
            StoreClassSetChoices(stored);  // ... so the first run's choices are put back
            ShowForm();
            SetUpWindow(EightyOneAdditions());
        }
        desktop.saveAnswer.clear();  // the save dialog cancelled
        EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
            EXPECT_EQ(d.Edit1->text(), QStringLiteral("7"));
            EXPECT_EQ(d.RadioGroup1->ItemIndex(), kNoAnswers);
            EXPECT_EQ(d.RadioGroup2->ItemIndex(), kPdf);
            EXPECT_EQ(FromQString(TextAsRead(*d.Label3)),
                      "設定に合う問題は81問。7枚のなかで同じ問題はくり返し出ません。");
            Click(d.Button1);
        }));
        EXPECT_EQ(desktop.suggested.back(), QDir(week).filePath("問題No.1-7.pdf"));
    }

    // Printed: the printer and its choices are kept, the folder stays the last PDF's.
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) { Make(d, "4", kAnswersAfterEach, kPrinter); }));
    ASSERT_EQ(stand.jobs.size(), 1u);
    EXPECT_EQ(LoadClassSetChoices(), (ClassSetChoices{4, kAnswersAfterEach, kPrinter, week}));
    // Cancelled, refused or never made: nothing is kept.
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
        d.Edit1->setText("9");
        d.RadioGroup1->SetItemIndex(kNoAnswers);
        Click(d.Button2);
    }));
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) { Make(d, "0", kNoAnswers, kPdf); }));
    EXPECT_EQ(LoadClassSetChoices(), (ClassSetChoices{4, kAnswersAfterEach, kPrinter, week}));

    // A printer kept, but none known now: the PDF file, as for a dialog never used.
    desktop.hasPrinter = false;
    EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("4"));
        EXPECT_EQ(d.RadioGroup2->ItemIndex(), kPdf);
    }));
}

// What the store holds is read part by part; a part that is wrong is left out, the rest kept.
TEST_F(ClassSetTest, ACorruptStoredChoiceIsIgnored) {
    SetUpWindow(EightyOneAdditions());
    const QString gone = folder.filePath("gone");
    struct Case {
        const char* key;
        QVariant value;
    };
    const Case cases[] = {
        {"Sheets", "0"},       {"Sheets", "10000"},   {"Sheets", "7x"},
        {"Sheets", ""},        {"Sheets", QStringList{"7", "8"}},
        {"Answers", "3"},      {"Answers", "-1"},     {"Answers", "一"},
        {"Output", "2"},       {"Output", "$FFFFFFFF"},
        {"Folder", gone},      {"Folder", "relative/folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + FromQString(c.value.toString()));
        Store().remove("ClassSet");
        StoreClassSetChoices({.sheets = 5, .answers = kAnswersAfterEach, .output = kPrinter});
        Store().setValue(QString("ClassSet/") + c.key, c.value);
        desktop.saveAnswer.clear();
        desktop.suggested.clear();
        EXPECT_TRUE(WithDialog([&](TClassSetForm& d) {
            const std::string key = c.key;
            EXPECT_EQ(d.Edit1->text(), key == "Sheets" ? "1" : "5");
            EXPECT_EQ(d.RadioGroup1->ItemIndex(),
                      key == "Answers" ? kAnswersAtEnd : kAnswersAfterEach);
            EXPECT_EQ(d.RadioGroup2->ItemIndex(), kPrinter);
            d.RadioGroup2->SetItemIndex(kPdf);
            Click(d.Button1);
        }));
        ASSERT_EQ(desktop.suggested.size(), 1u);
        EXPECT_EQ(QFileInfo(desktop.suggested[0]).absolutePath(), folder.path())
            << "the documents folder";
    }
    EXPECT_TRUE(messages.shown().empty());
}

// The program's printer prints a class set as one job for the page its dialog chose.
TEST(QtPrintServicePages, PrintsEveryPageAsOneJob) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QtPrintService printer;
    printer.Printer().setOutputFormat(QPrinter::PdfFormat);
    printer.Printer().setOutputFileName(folder.filePath("job.pdf"));
    Mt64Random random(kSeed);
    const Settings settings = EightyOneAdditions();
    const ClassSet set = DrawClassSet(settings, 10, 4, random);
    const ClassSetPages pages(settings, set, 1, AnswerPlacement::kAtEnd);
    std::vector<int32_t> told;
    PrintProgress progress;
    progress.drawing = [&](int32_t done, int32_t total) {
        EXPECT_EQ(total, 8);
        told.push_back(done);
        return true;
    };
    EXPECT_EQ(printer.PrintPageSet("hakorune-sheets-1-4", pages, progress).state,
              PrintOutcome::State::kSent);
    EXPECT_EQ(told.front(), 0);
    EXPECT_EQ(told.back(), 8);
    const auto info = ReadPdfInfo(folder.filePath("job.pdf"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 8);
}

// The real box asks with はい and いいえ and answers what was clicked.
TEST(QtMessageBoxQuestion, AnswersTheButtonClicked) {
    QtMessageBoxSink boxes;
    for (const bool yes : {true, false}) {
        QString shownText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer person;
        QObject::connect(&person, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            shownText = box->text();
            icon = box->icon();
            EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
            EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
            QTest::mouseClick(box->button(yes ? QMessageBox::Yes : QMessageBox::No),
                              Qt::LeftButton);
        });
        person.start(20);
        EXPECT_EQ(
            boxes.Ask(Message{"まとめて作る", "開きますか？\r二行目", MessageIcon::kQuestion}),
            yes);
        EXPECT_EQ(shownText, QStringLiteral("開きますか？\n二行目"));
        EXPECT_EQ(icon, QMessageBox::Question);
    }
}

}  // namespace
}  // namespace hakorune::test
