// "まぜたシート": the menu entry and the dialog's parts (added from the window and from a
// 単元, removed, at most four), its refusals in the core's words, the preview of a mixed
// sheet, a class set written as `hakorune make --part ... --seed N` writes it, a sheet printed
// through the PDF queue, and the parts kept for the next run.
#include "forms/mixed_form.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextLayout>
#include <functional>
#include <set>
#include <iterator>
#include <string>
#include <vector>

#include "address/share_link.h"
#include "forms/class_set_form.h"
#include "forms/program.h"
#include "model/blank.h"
#include "model/units.h"
#include "printed_page.h"
#include "qt/last_settings.h"
#include "qt/qt_print_service.h"
#include "recording_canvas.h"
#include "session/page_session.h"
#include "settings_fixture.h"
#include "sheet/make_print.h"
#include "sheet/number_marks.h"
#include "test_queue.h"
#include "texts/part_caption.h"
#include "texts/phrases.h"

namespace hakorune::test {
namespace {

QSettings Store() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "hakorune", "hakorune");
}

// Additions of 1..9 and 1..9 with any answer: 81 problems.
Settings Additions(int32_t count) {
    Settings s;
    s.Operation = kAddition;
    s.CarryMode = kMixedCarry;
    s.FirstMin = 1;
    s.FirstMax = 9;
    s.SecondMin = 1;
    s.SecondMax = 9;
    s.AnswerMin = 0;
    s.AnswerMax = 100;
    s.ProblemCount = count;
    s.ProblemNumber = 1;
    return s;
}

// The 単元 entries the tests choose.
constexpr int kSubtractionsTo10 = 1;  // 10までのひきざん
constexpr int kMakingTen = 2;         // 10をつくるたしざん: 11 problems, 10問

// Saves dialogs' answers; nothing else is asked of it here.
class StandInDesktop final : public Desktop {
public:
    QString saveAnswer;
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return saveAnswer;
    }
    bool OpenFile(const QString&) override { return true; }
    bool HasPrinter() override { return true; }
    QString DocumentsFolder() override { return {}; }
};

// Both windows as the program makes them, the dialog worked while it is open.
class MixedTest : public SettingsFixture {
public:
    void MakeForm() override {
        Store().remove("Mixed");
        Store().remove("ClassSet");
        ProgramWindows windows = MakeProgramWindows(sheet, printer, SeededRandom());
        form = std::move(windows.MForm);
        pv = std::move(windows.PVForm);
        form->SetDesktop(desktop);
    }
    void TearDown() override {
        if (pv) pv->hide();
        pv.reset();
        SettingsFixture::TearDown();
        form.reset();
    }

    // Chooses "まぜたシート" in the menu and lets `act` work the dialog while it is open; closes
    // it if `act` left it open. Returns whether it opened.
    bool WithDialog(const std::function<void(TMixedForm&)>& act) {
        bool opened = false;
        QTimer person;
        person.setSingleShot(true);
        QObject::connect(&person, &QTimer::timeout, [&] {
            auto* open = dynamic_cast<TMixedForm*>(QApplication::activeModalWidget());
            if (open == nullptr) return;
            opened = true;
            act(*open);
            if (open->isVisible()) open->reject();
        });
        person.start(0);
        form->MX1->trigger();
        QTest::qWait(10);
        return opened;
    }

    void AddUnit(TMixedForm& d, int unit) {
        d.ComboBox1->setCurrentIndex(unit);
        Click(d.Button6);
    }

    // Two parts of ten: the window's additions and the unit's subtractions, shuffled together.
    void AddTwoParts(TMixedForm& d) {
        form->ApplySettings(Additions(10));
        Click(d.Button5);
        AddUnit(d, kSubtractionsTo10);
        Choose(d.RadioGroup1, 1);
    }

    static std::vector<std::string> Texts(const Worksheet& shown) {
        RecordingCanvas canvas;
        MakePrint(shown, canvas, 277, 380, 3);
        std::vector<std::string> texts;
        for (const auto& t : canvas.texts) texts.push_back(t.text);
        return texts;
    }

    StandInDesktop desktop;
    std::unique_ptr<TPVForm> pv;
};

TEST_F(MixedTest, MenuEntryOpensTheDialogWithNoPartsYet) {
    EXPECT_EQ(form->MX1->text(), QStringLiteral("まぜたシート(&X)..."));
    EXPECT_TRUE(WithDialog([&](TMixedForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("まぜたシート"));
        EXPECT_TRUE(d.isModal());
        EXPECT_EQ(d.RadioGroup1->title(), ToQString(kOrderCaption));
        EXPECT_EQ(d.RadioGroup1->Item(0)->text(), ToQString(kOrderCaptions[0]));
        EXPECT_EQ(d.RadioGroup1->Item(1)->text(), ToQString(kOrderCaptions[1]));
        EXPECT_EQ(d.RadioGroup1->ItemIndex(), 0);
        EXPECT_EQ(d.ComboBox1->count(), static_cast<int>(std::size(kUnits)));
        EXPECT_EQ(d.ComboBox1->itemText(kMakingTen), ToQString(kUnits[kMakingTen].caption));
        for (int k = 0; k < kMaxParts; ++k) EXPECT_FALSE(d.Words[k]->isVisible());
        // Nothing to make until a part is there.
        EXPECT_FALSE(d.Button7->isEnabled());
        EXPECT_FALSE(d.Button8->isEnabled());
        EXPECT_FALSE(d.Button9->isEnabled());
        EXPECT_TRUE(TextAsRead(*d.Label9).isEmpty());
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(MixedTest, PartsAreAddedFromTheWindowAndUnitsRemovedAndFourAreTheMost) {
    EXPECT_TRUE(WithDialog([&](TMixedForm& d) {
        form->ApplySettings(Additions(10));
        Click(d.Button5);
        ASSERT_TRUE(d.Words[0]->isVisible());
        EXPECT_EQ(d.Words[0]->text(), ToQString(PartCaption(Additions(10), CountWord::kWindow)));
        EXPECT_EQ(d.Counts[0]->text(), QStringLiteral("作れる問題：81通り"));
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("10"));
        EXPECT_FALSE(d.Words[1]->isVisible());

        AddUnit(d, kSubtractionsTo10);  // no count of its own: half a sheet
        EXPECT_EQ(d.Words[1]->text(), ToQString(PartCaption(PartOfUnit(kUnits[1]), CountWord::kWindow)));
        EXPECT_TRUE(d.Words[1]->text().startsWith(QStringLiteral("ひきざん ")));
        EXPECT_EQ(d.Edit2->text(), QStringLiteral("10"));
        EXPECT_EQ(TextAsRead(*d.Label9).split('\n').first(), QStringLiteral("1枚20問（10 + 10）"));

        // A count typed is kept when a part is added or removed around it.
        d.Edit2->setText("4");
        AddUnit(d, kMakingTen);
        form->ApplySettings(Additions(20));
        Click(d.Button5);
        for (int k = 0; k < kMaxParts; ++k) EXPECT_TRUE(d.Words[k]->isVisible()) << k;
        EXPECT_EQ(d.Edit2->text(), QStringLiteral("4"));
        EXPECT_EQ(d.Edit4->text(), QStringLiteral("20"));
        // Four: no more is offered, and a fifth asked for is refused in the core's words.
        EXPECT_FALSE(d.Button5->isEnabled());
        EXPECT_FALSE(d.Button6->isEnabled());
        d.Button5Click();
        d.Button6Click();
        ASSERT_EQ(messages.shown().size(), 2u);
        EXPECT_EQ(messages.shown()[0],
                  (Message{"まぜたシート", "パートは4つまでです（5つあります）", MessageIcon::kError}));
        EXPECT_EQ(d.Mixed().parts.size(), 4u);

        // The second removed: the third and fourth move up, with their counts.
        const QString third = d.Words[2]->text();
        Click(d.Button2);
        EXPECT_EQ(d.Words[1]->text(), third);
        EXPECT_EQ(d.Edit2->text(), QStringLiteral("10"));
        EXPECT_EQ(d.Edit3->text(), QStringLiteral("20"));
        EXPECT_FALSE(d.Words[3]->isVisible());
        EXPECT_TRUE(d.Button5->isEnabled());
        const MixedSettings mixed = d.Mixed();
        ASSERT_EQ(mixed.parts.size(), 3u);
        EXPECT_EQ(PartText(mixed.parts[0], " "), PartText(Additions(10), " "));
        EXPECT_EQ(PartText(mixed.parts[1], " "), PartText(PartOfUnit(kUnits[kMakingTen]), " "));
        EXPECT_EQ(mixed.parts[2].ProblemCount, 20);
        Click(d.Button1);
        Click(d.Button1);
        Click(d.Button1);
        EXPECT_TRUE(d.Mixed().parts.empty());
        EXPECT_FALSE(d.Button7->isEnabled());
    }));
}

// What the dialog says of parts that make no sheet or fall short, and what its buttons do then:
// the core's texts, in a box, with nothing made.
TEST_F(MixedTest, PartsThatMakeNoSheetAreRefusedInTheCoresWords) {
    struct Case {
        const char* name;
        std::vector<QString> counts;  // typed into the parts' fields
        std::string refusal;
    };
    const Case cases[] = {
        {"15 in all", {"10", "5"}, "パートの問題数（10 + 5）を合わせると15問です。10問か20問になるようにしてください"},
        {"25 in all", {"20", "5"}, "パートの問題数（20 + 5）を合わせると25問です。10問か20問になるようにしてください"},
        {"no number", {"10", "x"}, "［2つめのパート］問題数「x」は1から20までの数にしてください"},
        {"none", {"0", "10"}, "［1つめのパート］問題数「0」は1から20までの数にしてください"},
        {"over 20", {"21", "9"}, "［1つめのパート］問題数「21」は1から20までの数にしてください"},
    };
    EXPECT_TRUE(WithDialog([&](TMixedForm& d) {
        AddTwoParts(d);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            messages.clear();
            d.Edit1->setText(c.counts[0]);
            d.Edit2->setText(c.counts[1]);
            for (QPushButton* button : {d.Button7, d.Button8, d.Button9}) {
                Click(button);
                EXPECT_TRUE(d.isVisible());
            }
            ASSERT_EQ(messages.shown().size(), 3u);
            for (const Message& m : messages.shown())
                EXPECT_EQ(m, (Message{"まぜたシート", c.refusal, MessageIcon::kError}));
        }
        // Counts that add up to neither sheet are shown in red above the parts.
        d.Edit1->setText("10");
        d.Edit2->setText("5");
        EXPECT_EQ(TextAsRead(*d.Label9).split('\n').first(),
                  QStringLiteral("パートの問題数（10 + 5）を合わせると15問です。10問か20問になるようにしてください"));
        EXPECT_EQ(d.Label9->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        d.Edit2->setText("10");
        EXPECT_NE(d.Label9->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // The count fields are read as they are typed, as the window's count line reads its
        // fields: a count that is none is said in red at once, in the words a button says it in.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            d.Edit1->setText(c.counts[0]);
            d.Edit2->setText(c.counts[1]);
            EXPECT_EQ(TextAsRead(*d.Label9).split('\n').first(), QString::fromStdString(c.refusal));
            EXPECT_EQ(d.Label9->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        }
        d.Edit1->setText("");
        d.Edit2->setText("10");
        EXPECT_EQ(TextAsRead(*d.Label9).split('\n').first(),
                  QStringLiteral("［1つめのパート］問題数「」は1から20までの数にしてください"));
        EXPECT_EQ(d.Label9->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        d.Edit1->setText("10");
        EXPECT_EQ(TextAsRead(*d.Label9).split('\n').first(), QStringLiteral("1枚20問（10 + 10）"));
        EXPECT_NE(d.Label9->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }));
    EXPECT_FALSE(pv->isVisible());
    EXPECT_TRUE(form->isVisible());
}

// A part with fewer problems than its count is said, part by part, before anything is made.
TEST_F(MixedTest, APartShortOfProblemsIsNamedWithItsShortfall) {
    EXPECT_TRUE(WithDialog([&](TMixedForm& d) {
        AddUnit(d, kMakingTen);  // 11 problems, 10問
        Settings few = Additions(10);
        few.FirstMax = 2;
        few.SecondMax = 2;  // 1＋1, 1＋2, 2＋1, 2＋2
        form->ApplySettings(few);
        Click(d.Button5);
        EXPECT_EQ(d.Counts[0]->text(), QStringLiteral("作れる問題：11通り"));
        EXPECT_EQ(d.Counts[1]->text(), QStringLiteral("作れる問題：4通り（10問には足りません）"));
        const QStringList lines = TextAsRead(*d.Label9).split('\n');
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], QStringLiteral("1枚20問（10 + 10）"));
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("［1つめのパート］設定に合う問題は11問。")))
            << FromQString(lines[1]);
        EXPECT_EQ(lines[2], QStringLiteral("［2つめのパート］6問たりません。1枚に10問のところ、4問だけの"
                                           "シートがあります（設定に合う問題は4問です）。"));
        EXPECT_EQ(d.Label9->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }));
}

// A part that falls short because the parts before it use its problems is said before
// anything is made: two parts of the same nine problems, five each.
TEST_F(MixedTest, APartShortOfWhatThePartsBeforeItLeaveIsSaidInRed) {
    EXPECT_TRUE(WithDialog([&](TMixedForm& d) {
        Settings nine = Additions(5);
        nine.FirstMax = 3;
        nine.SecondMax = 3;
        form->ApplySettings(nine);
        Click(d.Button5);
        Click(d.Button5);
        d.Edit1->setText("5");
        d.Edit2->setText("5");
        const QStringList lines = TextAsRead(*d.Label9).split('\n');
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], QStringLiteral("1枚10問（5 + 5）"));
        EXPECT_EQ(lines[2], QStringLiteral("［2つめのパート］1問たりません。1枚に5問のところ、4問だけの"
                                           "シートがあります（設定に合う問題は9問で、のこりは前のパートと"
                                           "同じ問題です）。"));
        EXPECT_EQ(d.Label9->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }));
}

// A part's words count its problems in the window's word, 問, beside 「作れる問題：81通り」.
TEST_F(MixedTest, APartsWordsCountInTheWindowsWord) {
    EXPECT_TRUE(WithDialog([&](TMixedForm& d) {
        form->ApplySettings(Additions(10));
        Click(d.Button5);
        AddUnit(d, kMakingTen);
        for (int k = 0; k < 2; ++k) {
            EXPECT_TRUE(d.Words[k]->text().endsWith(QStringLiteral(" 10問"))) << FromQString(d.Words[k]->text());
            EXPECT_FALSE(d.Words[k]->text().contains(QStringLiteral("もん")));
        }
        EXPECT_EQ(d.Words[0]->text(),
                  QStringLiteral("たしざん 1～9＋1～9 こたえ0～100 10問"));
    }));
}

// Parts that differ only in their □'s place or a digit-fixing box read differently, each
// whole, however many words it needs, with its count line under it.
TEST_F(MixedTest, PartsThatDifferOnlyInTheirBoxOrFixingReadDifferently) {
    std::vector<Settings> parts(4, Additions(10));
    parts[1].BlankPlace = kBlankAtSecond;
    parts[2].Fixing.SecondEndsIn0 = true;
    // As many words as a part of two numbers takes.
    parts[3].Operation = kSubtraction;
    parts[3].CarryMode = kNoCarry;
    parts[3].FirstMin = 100, parts[3].FirstMax = 900;
    parts[3].SecondMin = 100, parts[3].SecondMax = 900;
    parts[3].AnswerMin = 0, parts[3].AnswerMax = 800;
    parts[3].Fixing = {false, false, true, true};  // 00固定 clears 0固定 in the window
    parts[3].BlankPlace = kBlankMixed;
    EXPECT_TRUE(WithDialog([&](TMixedForm& d) {
        for (const Settings& part : parts) {
            form->ApplySettings(part);
            Click(d.Button5);
        }
        std::set<QString> shown;
        for (int k = 0; k < kMaxParts; ++k) {
            const QLabel& words = *d.Words[k];
            SCOPED_TRACE(FromQString(words.text()));
            EXPECT_EQ(words.text(), ToQString(PartCaption(parts[k], CountWord::kWindow)));
            shown.insert(words.text());
            EXPECT_GE(words.height(), words.heightForWidth(words.width()));
            EXPECT_GE(d.Counts[k]->y(), words.geometry().bottom());
        }
        EXPECT_EQ(shown.size(), parts.size());
        EXPECT_TRUE(d.Words[1]->text().contains(QStringLiteral("□が2つめ")));
        EXPECT_TRUE(d.Words[2]->text().contains(QStringLiteral("第2項の0固定")));
    }));
}

// Whether every line of `label` shows: it is as tall as its text at its width, and the
// controls below it start below it, inside the window.
void ExpectWholeSummary(QDialog& dialog, QLabel& label, std::initializer_list<QWidget*> below) {
    EXPECT_GE(label.height(), label.heightForWidth(label.width()));
    for (QWidget* w : below) {
        EXPECT_GE(w->y(), label.geometry().bottom()) << FromQString(w->objectName());
        EXPECT_LE(w->geometry().bottom(), dialog.height()) << FromQString(w->objectName());
    }
    // The teacher may make it larger.
    EXPECT_NE(dialog.minimumSize(), dialog.maximumSize());
}

// Four parts that each say a long line: both dialogs grow to show all of them, red warnings
// included, and open at their own size when the lines fit.
TEST_F(MixedTest, BothDialogsGrowToShowEveryLineOfTheirSummaries) {
    MixedSettings four;
    EXPECT_TRUE(WithDialog([&](TMixedForm& d) {
        EXPECT_EQ(d.size(), QSize(640, 546));
        Settings few = Additions(5);
        few.FirstMax = 2;
        few.SecondMax = 2;
        for (int k = 0; k < kMaxParts; ++k) {
            form->ApplySettings(few);
            Click(d.Button5);
        }
        ExpectWholeSummary(d, *d.Label9, {d.Button7, d.Button8, d.Button9, d.Button10});
        EXPECT_GT(d.height(), 546);
        four = d.Mixed();
        // Fewer lines again: the dialog gives back what it grew by.
        const int grown = d.height();
        for (int k = 0; k < kMaxParts; ++k) Click(d.Button1);
        EXPECT_LT(d.height(), grown);
        EXPECT_GE(d.height(), 546);
    }));
    ASSERT_EQ(four.parts.size(), 4u);
    Mt64Random random(1);
    TClassSetForm set(four, "1", printer, random, desktop);
    set.show();
    set.Edit1->setText("30");
    ExpectWholeSummary(set, *set.Label3, {set.Button1, set.Button2});
    EXPECT_GT(set.height(), 294);
}

// Where each line of `label` starts as it lays its text out at its width (as it paints it:
// word wrap, line ends as line separators), counted in the text as it reads (TextAsRead).
std::vector<int> LineStarts(const QLabel& label) {
    QString text = label.text();
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
        const int start = line.textStart();
        starts.push_back(start - static_cast<int>(text.left(start).count(QChar(0x2060))));
    }
    layout.endLayout();
    return starts;
}

// Whether every line of `label` starts where its Japanese may break (texts/phrases.h): after
// a line end or between phrases, never inside a word (「くださ／い」). Some line must wrap.
void ExpectLinesBreakBetweenPhrases(const QLabel& label) {
    const QString shown = TextAsRead(label);
    std::set<int> breaks;  // in UTF-16 units, as Qt counts
    int at = 0;
    const std::string text = FromQString(shown);
    for (const std::string_view phrase : PhrasesOf(text)) {
        at += static_cast<int>(QString::fromUtf8(phrase.data(), static_cast<qsizetype>(phrase.size())).size());
        breaks.insert(at);
    }
    int wrapped = 0;
    for (const int start : LineStarts(label)) {
        if (start == 0) continue;
        if (shown[start - 1] != u'\n') ++wrapped;
        EXPECT_TRUE(breaks.contains(start))
            << "a line starts inside a word: 「" << FromQString(shown.mid(start - 4, 4)) << "／"
            << FromQString(shown.mid(start, 4)) << "」";
    }
    EXPECT_GT(wrapped, 0) << FromQString(shown);
}

// Both summaries, long lines of every part, wrap between phrases at the dialogs' widths.
TEST_F(MixedTest, SummariesBreakTheirLinesBetweenPhrases) {
    MixedSettings four;
    EXPECT_TRUE(WithDialog([&](TMixedForm& d) {
        Settings few = Additions(5);
        few.FirstMax = 2;
        few.SecondMax = 2;
        for (int k = 0; k < kMaxParts; ++k) {
            form->ApplySettings(few);
            Click(d.Button5);
        }
        ExpectLinesBreakBetweenPhrases(*d.Label9);
        four = d.Mixed();
    }));
    ASSERT_EQ(four.parts.size(), 4u);
    Mt64Random random(1);
    TClassSetForm set(four, "1", printer, random, desktop);
    set.show();
    set.Edit1->setText("30");
    ExpectLinesBreakBetweenPhrases(*set.Label3);
}

TEST_F(MixedTest, PreviewShowsTheMixedSheetNumberedAcrossItsParts) {
    form->Edit7->setText("7");
    EXPECT_TRUE(WithDialog([&](TMixedForm& d) {
        AddTwoParts(d);
        Click(d.Button7);
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_TRUE(pv->isVisible());
    EXPECT_FALSE(form->isVisible());
    const Worksheet& shown = pv->Shown();
    EXPECT_EQ(shown.PartCount, 2);
    EXPECT_EQ(shown.ProblemNumber, 7);
    const std::vector<std::string> texts = Texts(shown);
    const auto has = [&texts](const std::string& wanted) {
        return std::find(texts.begin(), texts.end(), wanted) != texts.end();
    };
    EXPECT_TRUE(has("たしざん・ひきざん"));
    EXPECT_TRUE(has("問題No.7"));
    // Every mark from ① to ⑳ begins one problem, across both parts.
    std::set<std::string> marks;
    for (const std::string& t : texts) {
        for (int k = 1; k <= 20; ++k) {
            const std::string mark(NumberMarks[k]);
            if (t.starts_with(mark + " ")) marks.insert(mark);
        }
    }
    EXPECT_EQ(marks.size(), 20u);
    int plus = 0;
    int minus = 0;
    for (int32_t slot = 1; slot <= 20; ++slot) {
        (SlotSettings(shown, slot).Operation == kAddition ? plus : minus) += 1;
    }
    EXPECT_EQ(plus, 10);
    EXPECT_EQ(minus, 10);
    // The window's worksheet is left alone: it was never previewed.
    EXPECT_EQ(sheet.PartCount, 0);

    // もどる brings the window back, and its own プレビュー shows its own sheet again.
    Click(pv->BitBtn2);
    EXPECT_TRUE(form->isVisible());
    Choose(form->RadioGroup3, 1);  // 10問
    Click(form->Button1);
    ASSERT_TRUE(pv->isVisible());
    EXPECT_EQ(pv->Shown().PartCount, 0);
    EXPECT_EQ(&pv->Shown(), &sheet);
}

// まとめて作る through the dialog: the PDF holds what `hakorune make` writes for the same parts,
// order, number, sheets, keys and seed, the seed being the first the window's source draws.
TEST_F(MixedTest, ClassSetEqualsTheCommandLinesForTheSameSeed) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    desktop.saveAnswer = folder.filePath("mixed.pdf");
    MixedSettings made;
    form->Edit7->setText("3");
    EXPECT_TRUE(WithDialog([&](TMixedForm& d) {
        AddTwoParts(d);
        made = d.Mixed();
        QTimer person;
        person.setSingleShot(true);
        bool opened = false;
        QObject::connect(&person, &QTimer::timeout, [&] {
            auto* set = dynamic_cast<TClassSetForm*>(QApplication::activeModalWidget());
            if (set == nullptr) return;
            opened = true;
            EXPECT_EQ(set->Edit2->text(), QStringLiteral("3"));
            EXPECT_TRUE(TextAsRead(*set->Label3).startsWith(QStringLiteral("［1つめのパート］")));
            set->Edit1->setText("2");
            set->RadioGroup1->SetItemIndex(1);  // シートごと
            set->RadioGroup2->SetItemIndex(1);  // PDF
            Click(set->Button1);
            if (set->isVisible()) set->reject();
        });
        person.start(0);
        Click(d.Button9);
        EXPECT_TRUE(opened);
    }));
    ASSERT_EQ(made.parts.size(), 2u);
    Mt64Random window(kSeed);
    const uint64_t seed = DrawSeed(window);

    QStringList words{"make"};
    for (const Settings& part : made.parts) words << "--part" << ToQString(PartText(part, " "));
    words << "--order" << "mixed" << "--number" << "3" << "--sheets" << "2" << "--answers"
          << "after" << "--seed" << QString::number(seed) << "-o" << folder.filePath("again.pdf");
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(HAKORUNE_BINARY, words);
    ASSERT_TRUE(program.waitForFinished(120000));
    ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const auto text = [](const QString& pdf) {
        return RunTool("pdftotext", {"-layout", pdf, "-"}).value_or("(unreadable)");
    };
    const QString fromDialog = text(desktop.saveAnswer);
    EXPECT_TRUE(fromDialog.contains(QStringLiteral("たしざん・ひきざん"))) << FromQString(fromDialog);
    EXPECT_TRUE(fromDialog.contains(QStringLiteral("問題No.4")));
    EXPECT_EQ(text(folder.filePath("again.pdf")), fromDialog);
    EXPECT_EQ(ReadPdfInfo(desktop.saveAnswer)->pages, 4);
}

// 印刷 goes the way of "A4印刷": the print dialog, then one page through the spooler.
TEST(MixedPrint, OneSheetArrivesThroughThePdfQueue) {
    const PdfQueue queue = PdfQueue::FromEnvironment();
    HAKORUNE_NEED_QUEUE(queue.Problem());
    class DialogOnQueue final : public QtPrintService {
    public:
        QString name;
        bool RunPrintDialog(QWidget*) override {
            Printer().setPrinterName(name);
            return true;
        }
    } printer;
    printer.name = queue.name;
    CapturedMessages messages;
    Mt64Random random(kSeed);
    StandInDesktop desktop;
    const int32_t number = 700000 + static_cast<int32_t>(QCoreApplication::applicationPid() % 10000);
    Store().remove("Mixed");
    TMixedForm d([] { return Additions(10); }, QString::number(number), false, false, printer, random,
                 desktop, [](const Worksheet&) {});
    d.show();
    d.Button5Click();
    d.ComboBox1->setCurrentIndex(kSubtractionsTo10);
    d.Button6Click();
    QTest::mouseClick(d.Button8, Qt::LeftButton);
    EXPECT_TRUE(messages.shown().empty());
    const auto pdf = queue.WaitForPdf(QString("hakorune-sheet-%1").arg(number), std::chrono::seconds(60));
    ASSERT_TRUE(pdf) << "no PDF of the sheet arrived";
    const auto info = ReadPdfInfo(*pdf);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 1);
    EXPECT_NEAR(info->width, 595, 1);  // A4 portrait, in points
    EXPECT_NEAR(info->height, 842, 1);
    QFile::remove(*pdf);
}

TEST_F(MixedTest, TheLastPartsComeBackInTheNextRun) {
    EXPECT_TRUE(WithDialog([&](TMixedForm& d) {
        AddTwoParts(d);
        d.Edit1->setText("15");
        d.Edit2->setText("5");
        Click(d.Button10);  // closed without making anything
    }));
    MixedSettings kept;
    EXPECT_TRUE(WithDialog([&](TMixedForm& d) {
        kept = d.Mixed();
        EXPECT_EQ(d.Words[0]->text(), ToQString(PartCaption(Additions(15), CountWord::kWindow)));
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("15"));
        EXPECT_EQ(d.Edit2->text(), QStringLiteral("5"));
        EXPECT_EQ(d.RadioGroup1->ItemIndex(), 1);
        // Counts that add up to no sheet yet are kept as they stand too: the dialog is closed
        // to set up the next part in the window.
        d.Edit2->setText("7");
        Click(d.Button10);
    }));
    ASSERT_EQ(kept.parts.size(), 2u);
    Settings subtractions = PartOfUnit(kUnits[kSubtractionsTo10]);
    subtractions.ProblemCount = 5;
    EXPECT_EQ(PartText(kept.parts[1], " "), PartText(subtractions, " "));
    EXPECT_TRUE(WithDialog([&](TMixedForm& d) {
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("15"));
        EXPECT_EQ(d.Edit2->text(), QStringLiteral("7"));
        // ... and it says that they do not add up, in red.
        EXPECT_EQ(TextAsRead(*d.Label9).split('\n').first(),
                  QStringLiteral("パートの問題数（15 + 7）を合わせると22問です。10問か20問になるようにしてください"));
        EXPECT_EQ(d.Label9->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        kept = d.Mixed();
        // Closed by Escape, as by とじる.
        d.Edit2->setText("6");
        QTest::keyClick(&d, Qt::Key_Escape);
    }));
    kept.parts[1].ProblemCount = 6;
    const std::optional<MixedSettings> stored = LoadLastMixed();
    ASSERT_TRUE(stored);
    EXPECT_EQ(MixedSettingsText(*stored), MixedSettingsText(kept));

    // A kept text that does not read back whole is none.
    Store().setValue("Mixed/Parts", "order=mixed&number=1&part=add;problems=99");
    EXPECT_FALSE(LoadLastMixed());
    EXPECT_TRUE(WithDialog([&](TMixedForm& d) { EXPECT_TRUE(d.Mixed().parts.empty()); }));
}

// 字の大きさ：大きい is the whole sheet's, as the score box is: the dialog takes it from the
// window, whatever its parts were made with, previews the sheet large on two pages and keeps it
// with the parts.
TEST_F(MixedTest, LargePrintIsTheWholeSheetsFromTheWindow) {
    form->LG1->trigger();
    ASSERT_TRUE(form->LG1->isChecked());
    EXPECT_TRUE(WithDialog([&](TMixedForm& d) {
        AddTwoParts(d);
        const MixedSettings mixed = d.Mixed();
        EXPECT_TRUE(mixed.Large);
        for (const Settings& part : mixed.parts) EXPECT_FALSE(part.Large) << "the sheet's, not a part's";
        EXPECT_EQ(SheetPageCount(mixed), 2);
        Click(d.Button10);
    }));
    const std::optional<MixedSettings> stored = LoadLastMixed();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->Large);
    EXPECT_NE(MixedSettingsText(*stored).find("&large"), std::string::npos);

    // The window's usual size (the settings applied while the dialog was open set it back):
    // the kept parts come back in it.
    if (form->LG1->isChecked()) form->LG1->trigger();
    ASSERT_FALSE(form->LG1->isChecked());
    EXPECT_TRUE(WithDialog([&](TMixedForm& d) {
        EXPECT_FALSE(d.Mixed().Large);
        EXPECT_EQ(d.Mixed().parts.size(), 2u);
    }));
}

}  // namespace
}  // namespace hakorune::test
