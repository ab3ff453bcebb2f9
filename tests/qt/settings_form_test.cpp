// The settings window: its start state, its handlers and how they keep the controls
// consistent, the Preview action, the refused texts, the return from the preview and the end.
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <utility>

#include "base/convert.h"
#include "model/generator.h"
#include "model/settings.h"
#include "qt/error_handler.h"
#include "qt/message_box.h"
#include "settings_fixture.h"
#include "texts/window_boxes.h"

namespace hakorune::test {
namespace {

// What a handler may change: the worksheet settings and the controls that show them.
struct State {
    // The defaults describe a freshly opened window apart from its focus, so an expected State
    // names just what differs. A case that leaves out .rangesEnabled, for instance, demands that
    // the range groups are still closed.
    int32_t Operation = 0;
    int32_t CarryMode = 0;
    int32_t ThreeTermMode = 0;
    int32_t ThreeTermKind = 0;
    int32_t ProblemNumber = 0;
    // -1 means that no item of the group is selected. It can differ from the worksheet: choosing a
    // three-number kind sets the first entry to -1 while Operation keeps its value.
    std::array<int, 4> items{-1, -1, -1, -1};  // ItemIndex of RadioGroup1..4
    std::array<bool, 4> checks{};              // ckb1..SecondEndsIn00
    std::string sign;                          // Label5
    bool rangesEnabled = false;                // GroupBox1..3
    bool previewEnabled = false;               // Button1
    std::string focus;

    // Compares the members one after the other, so a newly added member joins the comparison by
    // itself. The printing below does not follow by itself and has to be extended by hand.
    friend bool operator==(const State&, const State&) = default;
    // GoogleTest prints both sides of a failed comparison through this operator. Without it a
    // failing case would show raw bytes instead of the member that differs.
    friend std::ostream& operator<<(std::ostream& out, const State& s) {
        out << "{Operation " << s.Operation << ", CarryMode " << s.CarryMode << ", ThreeTermMode "
            << s.ThreeTermMode << ", ThreeTermKind " << s.ThreeTermKind << ", ProblemNumber "
            << s.ProblemNumber << ", groups";
        for (int i : s.items) out << ' ' << i;
        out << ", checks";
        for (bool b : s.checks) out << ' ' << b;
        return out << ", sign '" << s.sign << "', ranges " << s.rangesEnabled << ", preview "
                   << s.previewEnabled << ", focus " << s.focus << '}';
    }
};

// Shows every event the application delivers to `look`, for as long as it lives.
class EventWatch final : public QObject {
public:
    // A filter on the application object sees an event before its receiver does, and `look` runs
    // synchronously within the delivery. Whatever `look` refers to must outlive the watch, so
    // declare it before the watch.
    explicit EventWatch(std::function<void(QObject*, QEvent*)> look) : look_(std::move(look)) {
        qApp->installEventFilter(this);
    }
    ~EventWatch() override { qApp->removeEventFilter(this); }

protected:
    // Returning false lets the event go on to its receiver; returning true would swallow it and
    // change the behaviour being watched.
    bool eventFilter(QObject* watched, QEvent* event) override {
        look_(watched, event);
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> look_;
};

// Adds a snapshot of the window and worksheet to the shared fixture. Tests compare whole
// snapshots, so a side effect that a case did not expect fails it too.
class SettingsFormTest : public SettingsFixture {
public:
    // Reads the worksheet from `sheet` and the rest from the live controls, so a handler that
    // updates one side and forgets the other is noticed. The checks inside must be EXPECT: an
    // ASSERT returns without a value and would not compile in a function that returns a State.
    State Now() const {
        State s;
        s.Operation = sheet.Operation;
        s.CarryMode = sheet.CarryMode;
        s.ThreeTermMode = sheet.ThreeTermMode;
        s.ThreeTermKind = sheet.ThreeTermKind;
        s.ProblemNumber = sheet.ProblemNumber;
        const std::array groups{form->RadioGroup1, form->RadioGroup2, form->RadioGroup3,
                                form->RadioGroup4};
        for (std::size_t i = 0; i < 4; ++i) s.items[i] = groups[i]->ItemIndex();
        const std::array boxes{form->ckb1, form->ckb2, form->ckb3, form->ckb4};
        for (std::size_t i = 0; i < 4; ++i) s.checks[i] = boxes[i]->isChecked();
        s.sign = FromQString(form->Label5->text());
        // One flag stands for three groups, which is right only while they open and close
        // together. The two comparisons that follow report a group that lags behind.
        const bool first = IsControlEnabled(*form->GroupBox1);
        EXPECT_EQ(IsControlEnabled(*form->GroupBox2), first);
        EXPECT_EQ(IsControlEnabled(*form->GroupBox3), first);
        s.rangesEnabled = first;
        s.previewEnabled = form->Button1->isEnabled();
        s.focus = FocusName();
        return s;
    }
};

// The other tests build on this state: fields hold "0", nothing is selected, Preview is disabled
// and key presses go to Button2.
TEST_F(SettingsFormTest, StartsWithNothingChosenAndTheFocusOnQuit) {
    State start;
    start.focus = "Button2";
    EXPECT_EQ(Now(), start);
    for (QLineEdit* edit : {form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5,
                            form->Edit6, form->Edit7}) {
        EXPECT_EQ(edit->text(), QStringLiteral("0")) << FromQString(edit->objectName());
    }
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(preview.isVisible());
}

// Each handler's complete effect: a sequence of user actions, then the state after it.
TEST_F(SettingsFormTest, HandlersWriteTheStateAndKeepTheControlsConsistent) {
    using Steps = std::function<void(SettingsFormTest&)>;
    // `steps` acts on a newly made window, and `after` is the complete state expected then, not
    // merely the part the last step touched.
    struct Case {
        const char* name;
        Steps steps;
        State after;
    };
    // Turns a lambda with an auto& parameter into Steps, which fixes that parameter as
    // SettingsFormTest&.
    auto f = [](auto&& lambda) { return Steps(lambda); };
    const Case cases[] = {
        {"addition chosen: sign, ranges open, focus in the first field",
         f([](auto& t) { t.Choose(t.form->RadioGroup1, 0); }),
         {.items = {0, -1, -1, -1}, .sign = "＋", .rangesEnabled = true, .focus = "Edit1"}},
        {"subtraction chosen in three-number mode leaves it",
         f([](auto& t) {
             // Kind 1 switches the mode on and sets CarryMode to 2. Choosing the operation
             // switches the mode off and deselects the kind, but CarryMode 2 and ThreeTermKind 1
             // stay behind in the worksheet.
             t.Choose(t.form->RadioGroup4, 1);
             t.Choose(t.form->RadioGroup1, 1);
         }),
         {.Operation = 1,
          .CarryMode = 2,
          .ThreeTermKind = 1,
          .items = {1, 2, -1, -1},
          .sign = "－",
          .rangesEnabled = true,
          .focus = "Edit1"}},
        {"the chosen operation again does nothing, not even move the focus",
         f([](auto& t) {
             // The first choice moves the focus on to Edit1. The second click puts it on the radio
             // button, and as no handler runs its course again, it stays there: hence
             // RadioGroup1.1 instead of Edit1.
             t.Choose(t.form->RadioGroup1, 1);
             t.Choose(t.form->RadioGroup1, 1);
         }),
         {.Operation = 1,
          .items = {1, -1, -1, -1},
          .sign = "－",
          .rangesEnabled = true,
          .focus = "RadioGroup1.1"}},
        {"carry rule chosen",
         f([](auto& t) { t.Choose(t.form->RadioGroup2, 1); }),
         {.CarryMode = 1, .items = {-1, 1, -1, -1}, .focus = "RadioGroup2.1"}},
        {"carry rule chosen in three-number mode leaves it; the operation stays unchosen",
         f([](auto& t) {
             // Kind 2 first sets CarryMode to 2, then item 0 overwrites it and ends the mode.
             // ThreeTermKind keeps the 2, which has no effect on the selection shown: RadioGroup4
             // is back at -1.
             t.Choose(t.form->RadioGroup4, 2);
             t.Choose(t.form->RadioGroup2, 0);
         }),
         {.CarryMode = 0, .ThreeTermKind = 2, .items = {-1, 0, -1, -1}, .focus = "RadioGroup2.0"}},
        {"count chosen: Preview enabled, nothing else",
         f([](auto& t) { t.Choose(t.form->RadioGroup3, 1); }),
         {.items = {-1, -1, 1, -1}, .previewEnabled = true, .focus = "RadioGroup3.1"}},
        {"three-number kind chosen: operation cleared but kept, carry 混合, boxes cleared",
         f([](auto& t) {
             // The kind comes last because it has to undo what the steps before it set up.
             // RadioGroup1 loses its selection, yet Operation 1, its sign and the open ranges
             // remain, since the three-number sheet still belongs to that operation.
             t.Choose(t.form->RadioGroup1, 1);
             t.Choose(t.form->RadioGroup2, 0);
             t.Click(t.form->ckb1);
             t.Click(t.form->ckb4);
             t.Choose(t.form->RadioGroup4, 1);
         }),
         {.Operation = 1,
          .CarryMode = 2,
          .ThreeTermMode = 1,
          .ThreeTermKind = 1,
          .items = {-1, 2, -1, 1},
          .sign = "－",
          .rangesEnabled = true,
          .focus = "RadioGroup4.1"}},
        {"a box checked in three-number mode leaves it and shows 混合",
         f([](auto& t) {
             // Checking the box has to deselect RadioGroup4 and set ThreeTermMode back to 0.
             // CarryMode is 2 already from the kind and stays so.
             t.Choose(t.form->RadioGroup4, 0);
             t.Click(t.form->ckb1);
         }),
         {.CarryMode = 2,
          .items = {-1, 2, -1, -1},
          .checks = {true, false, false, false},
          .focus = "ckb1"}},
        {"a box checked under すべてなし switches to 混合",
         f([](auto& t) {
             // CarryMode goes from 0 to 2 as the box is checked, and RadioGroup2 follows from item
             // 0 to item 2.
             t.Choose(t.form->RadioGroup2, 0);
             t.Click(t.form->ckb2);
         }),
         {.CarryMode = 2,
          .items = {-1, 2, -1, -1},
          .checks = {false, true, false, false},
          .focus = "ckb2"}},
        {"ckb3 unchecks ckb1",
         f([](auto& t) {
             // ckb1 and ckb3 exclude each other, as both set the ending of the first number. The
             // second click must both check its own box and clear the other.
             t.Click(t.form->ckb1);
             t.Click(t.form->ckb3);
         }),
         {.CarryMode = 2,
          .items = {-1, 2, -1, -1},
          .checks = {false, false, true, false},
          .focus = "ckb3"}},
        {"ckb1 unchecks ckb3",
         f([](auto& t) {
             t.Click(t.form->ckb3);
             t.Click(t.form->ckb1);
         }),
         {.CarryMode = 2,
          .items = {-1, 2, -1, -1},
          .checks = {true, false, false, false},
          .focus = "ckb1"}},
        {"ckb4 unchecks ckb2, the first number's boxes untouched",
         f([](auto& t) {
             // The exclusion works within a pair: ckb4 clears ckb2 but must leave ckb1 alone,
             // which gives the checks true, false, false, true.
             t.Click(t.form->ckb1);
             t.Click(t.form->ckb2);
             t.Click(t.form->ckb4);
         }),
         {.CarryMode = 2,
          .items = {-1, 2, -1, -1},
          .checks = {true, false, false, true},
          .focus = "ckb4"}},
        {"ckb2 unchecks ckb4",
         f([](auto& t) {
             t.Click(t.form->ckb4);
             t.Click(t.form->ckb2);
         }),
         {.CarryMode = 2,
          .items = {-1, 2, -1, -1},
          .checks = {false, true, false, false},
          .focus = "ckb2"}},
        {"unchecking a box does nothing more",
         f([](auto& t) {
             // Checking ckb1 sets CarryMode to 2, and item 1 then changes it to 1 with the box
             // still checked. The last click unchecks the box and must leave the 1; a handler that
             // reacted to both directions would set 2 again.
             t.Click(t.form->ckb1);
             t.Choose(t.form->RadioGroup2, 1);
             t.Click(t.form->ckb1);
         }),
         {.CarryMode = 1, .items = {-1, 1, -1, -1}, .focus = "ckb1"}},
        {"sheet number stored when the focus leaves the field",
         f([](auto& t) {
             // Tab takes the focus from Edit7 to ckb1, and it is this loss of focus that stores
             // the 12.
             t.Type(t.form->Edit7, "12");
             t.Key(Qt::Key_Tab);
         }),
         {.ProblemNumber = 12, .focus = "ckb1"}},
        {"sheet number in hexadecimal",
         f([](auto& t) {
             // "$1F" is read as hexadecimal, 1 * 16 + 15 = 31. Here a mouse click takes the focus
             // away, so the number is stored before the box's own handler has its effect.
             t.Type(t.form->Edit7, "$1F");
             t.Click(t.form->ckb2);
         }),
         {.CarryMode = 2,
          .ProblemNumber = 31,
          .items = {-1, 2, -1, -1},
          .checks = {false, true, false, false},
          .focus = "ckb2"}},
        {"Enter does not store the sheet number",
         f([](auto& t) {
             // Return leaves the focus in Edit7, so nothing is stored and ProblemNumber is still
             // 0.
             t.Type(t.form->Edit7, "12");
             t.Key(Qt::Key_Return);
         }),
         {.focus = "Edit7"}},
        {"typing in a range field stores nothing",
         f([](auto& t) {
             // Choosing the operation opens the ranges and puts the focus in Edit1, so the key
             // goes there without a click. Tab then leaves the field, which for a range field must
             // not write to the worksheet.
             t.Choose(t.form->RadioGroup1, 0);
             QTest::keyClicks(t.form->Edit1, "7");
             t.Key(Qt::Key_Tab);
         }),
         {.items = {0, -1, -1, -1}, .sign = "＋", .rangesEnabled = true, .focus = "Edit2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old window works on `sheet`, so it goes before the worksheet is reset; SetUp() then
        // makes a new window on the clean worksheet. In the opposite order a late handler of the
        // old window could write into the new case.
        form.reset();
        sheet = Worksheet{};
        SetUp();
        c.steps(*this);
        EXPECT_EQ(Now(), c.after);
        // The messages are not cleared between the cases, so a box shown by one case is reported
        // in the cases after it as well. Look at the first failing trace.
        EXPECT_TRUE(messages.shown().empty());
        EXPECT_EQ(sheet.ProblemCount, 0) << "only Preview generates";
        for (int32_t bound : {sheet.FirstMin, sheet.FirstMax, sheet.SecondMin, sheet.SecondMax,
                              sheet.AnswerMin, sheet.AnswerMax}) {
            EXPECT_EQ(bound, 0) << "only Preview reads the range fields";
        }
    }
}

// A settings value set on the window as a teacher would click it: the controls and the
// worksheet end as after the same clicks made with the mouse, and reading the window gives
// the value back.
TEST_F(SettingsFormTest, ApplyingSettingsActsAsTheClicksAndReadsBack) {
    // `settings` goes in through ApplySettings, `byHand` reaches the same result through the
    // controls. The two must describe the same choices, as the test compares their outcomes
    // directly.
    struct Case {
        const char* name;
        Settings settings;
        std::function<void(SettingsFormTest&)> byHand;  // the same, clicked and typed
    };
    // Fills Edit1 to Edit7 in order. setText moves no focus, so the handler that stores the sheet
    // number on leaving Edit7 does not run, and the caller has to set ProblemNumber itself.
    auto typeAll = [](SettingsFormTest& t, std::array<const char*, 7> texts) {
        const std::array edits{t.form->Edit1, t.form->Edit2, t.form->Edit3, t.form->Edit4,
                               t.form->Edit5, t.form->Edit6, t.form->Edit7};
        for (std::size_t i = 0; i < edits.size(); ++i) edits[i]->setText(texts[i]);
    };
    const Case cases[] = {
        {"subtraction without borrowing, 10 problems",
         {.Operation = 1,
          .CarryMode = 0,
          .FirstMin = 10,
          .FirstMax = 20,
          .SecondMin = 1,
          .SecondMax = 9,
          .AnswerMin = 1,
          .AnswerMax = 19,
          .ProblemCount = 10,
          .ProblemNumber = 5},
         [&](SettingsFormTest& t) {
             // Item 0 of RadioGroup3 stands for 10 problems and item 1 for 20. The bounds are
             // typed in the order first, second, answer, with the minimum before the maximum.
             t.Choose(t.form->RadioGroup1, 1);
             t.Choose(t.form->RadioGroup2, 0);
             t.Choose(t.form->RadioGroup3, 0);
             typeAll(t, {"10", "20", "1", "9", "1", "19", "5"});
         }},
        {"addition of tens and hundreds, 20 problems",
         {.Operation = 0,
          .CarryMode = 2,
          .FirstMin = 0,
          .FirstMax = 90,
          .SecondMin = 0,
          .SecondMax = 900,
          .AnswerMin = 0,
          .AnswerMax = 990,
          .Fixing = {.FirstEndsIn0 = true, .SecondEndsIn00 = true},
          .ProblemCount = 20,
          .ProblemNumber = -3},
         [&](SettingsFormTest& t) {
             // The carry rule comes before the boxes, as a checked box sets the rule to 2 on its
             // own. Both ways agree here, so the order does not show in the result.
             t.Choose(t.form->RadioGroup1, 0);
             t.Choose(t.form->RadioGroup2, 2);
             t.Click(t.form->ckb1);
             t.Click(t.form->ckb4);
             t.Choose(t.form->RadioGroup3, 1);
             typeAll(t, {"0", "90", "0", "900", "0", "990", "-3"});
         }},
        {"three numbers, a－b＋c, under the subtraction heading",
         {.Operation = 1,
          .CarryMode = 2,
          .ThreeTermMode = 1,
          .ThreeTermKind = 2,
          .FirstMax = 9,
          .SecondMax = 9,
          .AnswerMax = 9,
          .ProblemCount = 20,
          .ProblemNumber = 2},
         [&](SettingsFormTest& t) {
             // The operation must come before the kind: choosing an operation afterwards would
             // leave three-number mode, and ThreeTermMode would end as 0 instead of 1.
             t.Choose(t.form->RadioGroup1, 1);
             t.Choose(t.form->RadioGroup4, 2);
             t.Choose(t.form->RadioGroup3, 1);
             typeAll(t, {"0", "9", "0", "9", "0", "9", "2"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        sheet = Worksheet{};
        SetUp();
        c.byHand(*this);
        sheet.ProblemNumber = c.settings.ProblemNumber;  // as leaving the field stores it
        // Taken before the window is rebuilt below. The worksheet is copied for the same reason,
        // as `sheet` is reset for both runs of the inner loop.
        State clicked = Now();
        const Worksheet clickedSheet = sheet;

        // On a fresh window, and on one left in another state.
        for (bool fresh : {true, false}) {
            SCOPED_TRACE(fresh ? "fresh window" : "window in another state");
            form.reset();
            sheet = Worksheet{};
            SetUp();
            if (!fresh) {
                // Leaves traces that ApplySettings has to remove: CarryMode 2, ckb2 and ckb3
                // checked together, which is allowed as they belong to different pairs, and a
                // count of 10.
                Choose(form->RadioGroup4, 0);
                Click(form->ckb2);
                Click(form->ckb3);
                Choose(form->RadioGroup3, 0);
            }
            form->ApplySettings(c.settings);
            State applied = Now();
            // The clicks end with the focus on the last control clicked, which is no part of a
            // settings value, so the focus is blanked on both sides.
            applied.focus = clicked.focus = "";
            EXPECT_EQ(applied, clicked);
            // Compares the settings part of the two worksheets. The bounds and the count are still
            // unwritten in both, so it is ReadSettings below that proves the typed values arrived.
            EXPECT_EQ(Settings(sheet), Settings(clickedSheet));
            EXPECT_EQ(form->ReadSettings(), c.settings);
            EXPECT_EQ(sheet.ProblemCount, 0) << "only Preview generates";
            EXPECT_TRUE(messages.shown().empty());
        }
    }
}

TEST_F(SettingsFormTest, ReadingTheSettingsLeavesTheWorksheetAndRefusesANonInteger) {
    // The operation comes first because the range fields take no typing until one is chosen.
    Choose(form->RadioGroup1, 1);
    Type(form->Edit2, "12");
    Choose(form->RadioGroup3, 1);
    const Worksheet before = sheet;
    const Settings read = form->ReadSettings();
    EXPECT_EQ(read.FirstMax, 12);
    // The count comes from the selected item, 20 for item 1, while the worksheet's own
    // ProblemCount is still what it was in `before`.
    EXPECT_EQ(read.ProblemCount, 20);
    EXPECT_EQ(read.Operation, 1);
    EXPECT_EQ(sheet.FirstMax, before.FirstMax) << "the worksheet is not written";
    EXPECT_EQ(sheet.ProblemCount, before.ProblemCount);
    // Edit5 is not the first field, so the fields before it are read successfully and the
    // exception has to come from the middle of the reading.
    form->Edit5->setText(QStringLiteral("x"));
    EXPECT_THROW(form->ReadSettings(), ConvertError);
}

TEST_F(SettingsFormTest, ChoosingAnOperationSelectsTheFirstFieldForTyping) {
    Choose(form->RadioGroup1, 0);
    Type(form->Edit1, "5");
    // The other operation is needed here: choosing item 0 again would do nothing and leave the
    // focus on the radio button.
    Choose(form->RadioGroup1, 1);
    // ASSERT, because the keys sent below go to Edit1 directly and would say little if the focus
    // were elsewhere.
    ASSERT_EQ(QApplication::focusWidget(), form->Edit1);
    EXPECT_EQ(form->Edit1->selectedText(), QStringLiteral("5"));
    QTest::keyClicks(form->Edit1, "8");
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("8")) << "typing replaces the text";
}

// The Tab order, from a start focus round the window and back.
TEST_F(SettingsFormTest, TabVisitsTheControlsInOrderAndSkipsWhatCannotTakeTheFocus) {
    using Steps = std::function<void(SettingsFormTest&)>;
    struct Case {
        const char* name;
        Steps steps;
        // The first and the last entry are the same control, so the list describes a closed round:
        // seven entries take six presses.
        std::vector<std::string> round;  // from the focus after the steps, Tab by Tab
    };
    const Case cases[] = {
        {"start: no selections, ranges and Preview disabled",
         [](auto&) {},
         {"Button2", "Edit7", "ckb1", "ckb2", "ckb3", "ckb4", "Button2"}},
        {"operation, carry rule and count chosen",
         [](SettingsFormTest& t) {
             // The operation is chosen last because it moves the focus to Edit1, where the
             // expected round begins. A radio group takes part with its selected item alone, so
             // RadioGroup4, with none selected, is missing.
             t.Choose(t.form->RadioGroup2, 0);
             t.Choose(t.form->RadioGroup3, 0);
             t.Choose(t.form->RadioGroup1, 1);
         },
         {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Button1", "Button2", "Edit7",
          "ckb1", "ckb2", "ckb3", "ckb4", "RadioGroup1.1", "RadioGroup2.0", "RadioGroup3.0",
          "Edit1"}},
        {"three-number kind chosen, no operation ever",
         [](SettingsFormTest& t) {
             // Kind 1 also selects item 2 of RadioGroup2, which is why RadioGroup2.2 appears
             // without having been chosen. RadioGroup1 has no selection and the ranges are closed,
             // so both are skipped.
             t.Choose(t.form->RadioGroup3, 1);
             t.Choose(t.form->RadioGroup4, 1);
         },
         {"RadioGroup4.1", "RadioGroup2.2", "RadioGroup3.1", "Button1", "Button2", "Edit7", "ckb1",
          "ckb2", "ckb3", "ckb4", "RadioGroup4.1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        sheet = Worksheet{};
        SetUp();
        c.steps(*this);
        std::vector<std::string> round{FocusName()};
        // Starts at 1 since the list already holds the focus before the first press.
        for (std::size_t i = 1; i < c.round.size(); ++i) {
            Key(Qt::Key_Tab);
            round.push_back(FocusName());
        }
        EXPECT_EQ(round, c.round);
        // Shift+Tab goes the same way back.
        std::vector<std::string> back{FocusName()};
        // The way back begins where the Tabs ended. As a round starts and ends on the same
        // control, the expected list is simply the forward one reversed.
        for (std::size_t i = 1; i < c.round.size(); ++i) {
            Key(Qt::Key_Backtab);
            back.push_back(FocusName());
        }
        EXPECT_EQ(back, std::vector<std::string>(c.round.rbegin(), c.round.rend()));
    }
}

TEST_F(SettingsFormTest, DisabledRangeGroupsIgnoreTheMouseButLookTheSame) {
    // Taken while the group is closed, for the comparison with the open group at the end of the
    // test.
    const QImage disabledLook = form->GroupBox2->grab().toImage();
    // Qt's own enabled flag stays set, as clearing it would paint the group grey. Whether the
    // group accepts input is a separate state, the one IsControlEnabled reports to Now().
    EXPECT_TRUE(form->GroupBox1->isEnabled()) << "not greyed";
    EXPECT_TRUE(form->Edit1->isEnabled()) << "not greyed";
    Click(form->Edit1);
    Click(form->Edit4);
    // A click that got through would have moved the focus from Button2 into one of the fields.
    EXPECT_EQ(FocusName(), "Button2");
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("0"));

    Choose(form->RadioGroup1, 0);
    Click(form->Button2->parentWidget());
    Click(form->Edit4);
    EXPECT_EQ(FocusName(), "Edit4");
    form->Edit1->setFocus();  // GroupBox2 painted without a focused field, as before
    // The operation has opened the group in the meantime. Pixel equality needs the same texts as
    // in the first image, so do not type into the group before this point.
    EXPECT_EQ(form->GroupBox2->grab().toImage(), disabledLook);
}

// The Preview action, end to end, against the generator run by hand on the same settings
// and the same seed.
TEST_F(SettingsFormTest, PreviewGeneratesFromTheSettingsAndSwitchesToThePreview) {
    // The first part says what to do with the controls, `expected` what must come of it. -1 skips
    // a choice, so the case relies on the window's default or on what another choice sets.
    struct Case {
        const char* name;
        int operation;  // -1: none chosen
        int carry;      // -1: none chosen
        int kind;       // -1: none chosen
        // In the order of Edit1 to Edit6: minimum and maximum of the first number, the second
        // number and the answer. Reversed bounds are put in order, "990" and "100" giving 100 to
        // 990, and "0x3E7" is hexadecimal for 999.
        std::array<const char*, 6> bounds;
        // In the order ckb1 to ckb4. This array also supplies the expected Fixing further down,
        // which is why the `expected` values leave that member out.
        std::array<bool, 4> fixing;
        int count;  // item of RadioGroup3
        const char* number;
        Settings expected;  // the settings the generator is run with
    };
    const Case cases[] = {
        {"the typical run",
         0,
         0,
         -1,
         {"1", "9", "1", "9", "2", "10"},
         {},
         0,
         "3",
         {.CarryMode = 0,
          .FirstMin = 1,
          .FirstMax = 9,
          .SecondMin = 1,
          .SecondMax = 9,
          .AnswerMin = 2,
          .AnswerMax = 10,
          .ProblemCount = 10,
          .ProblemNumber = 3}},
        {"subtraction, numbers ending in 0 and 00, bounds reversed",
         1,
         -1,
         -1,
         {"990", "100", "0", "999", "$0", "0x3E7"},
         {true, false, false, true},
         1,
         "-4",
         {.Operation = 1,
          .CarryMode = 2,
          .FirstMin = 100,
          .FirstMax = 990,
          .SecondMin = 0,
          .SecondMax = 999,
          .AnswerMin = 0,
          .AnswerMax = 999,
          .ProblemCount = 20,
          .ProblemNumber = -4}},
        // With the two cases before, every two boxes differ in some case.
        {"both numbers ending in 0",
         0,
         2,
         -1,
         {"0", "999", "0", "999", "0", "2000"},
         {true, true, false, false},
         1,
         "7",
         {.CarryMode = 2,
          .FirstMin = 0,
          .FirstMax = 999,
          .SecondMin = 0,
          .SecondMax = 999,
          .AnswerMin = 0,
          .AnswerMax = 2000,
          .ProblemCount = 20,
          .ProblemNumber = 7}},
        {"both numbers ending in 00",
         0,
         2,
         -1,
         {"0", "999", "0", "999", "0", "2000"},
         {false, false, true, true},
         1,
         "7",
         {.CarryMode = 2,
          .FirstMin = 0,
          .FirstMax = 999,
          .SecondMin = 0,
          .SecondMax = 999,
          .AnswerMin = 0,
          .AnswerMax = 2000,
          .ProblemCount = 20,
          .ProblemNumber = 7}},
        {"three numbers after subtraction",
         1,
         -1,
         1,
         {"0", "0", "0", "0", "0", "0"},
         {},
         1,
         "0",
         {.Operation = 1,
          .CarryMode = 2,
          .ThreeTermMode = 1,
          .ThreeTermKind = 1,
          .ProblemCount = 20,
          .ProblemNumber = 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        sheet = Worksheet{};
        // A case ends with the preview open and perhaps a message recorded. Both must go, or the
        // next case would pass or fail on what the last one left.
        messages.clear();
        preview.hide();
        SetUp();

        // The order of these steps matters. The operation opens the range fields for typing, and
        // operation, carry rule and boxes each end three-number mode, so the kind can only be
        // chosen after them.
        if (c.operation >= 0) Choose(form->RadioGroup1, c.operation);
        const std::array edits{form->Edit1, form->Edit2, form->Edit3,
                               form->Edit4, form->Edit5, form->Edit6};
        for (std::size_t i = 0; i < 6; ++i) {
            // A new window already holds "0" in the fields, so such bounds are left as they are.
            if (std::string(c.bounds[i]) != "0") Type(edits[i], c.bounds[i]);
        }
        if (c.carry >= 0) Choose(form->RadioGroup2, c.carry);
        const std::array boxes{form->ckb1, form->ckb2, form->ckb3, form->ckb4};
        for (std::size_t i = 0; i < 4; ++i) {
            if (c.fixing[i]) Click(boxes[i]);
        }
        if (c.kind >= 0) Choose(form->RadioGroup4, c.kind);
        // Choosing the count is what enables Button1; without it the click below would do nothing.
        Choose(form->RadioGroup3, c.count);
        Type(form->Edit7, c.number);
        // One click has two effects in a fixed order: the focus leaves Edit7, which stores the
        // sheet number, and then the button acts.
        Click(form->Button1);  // straight from the sheet-number field

        Worksheet expected(c.expected);
        expected.Fixing = DigitFixing{c.fixing[0], c.fixing[1], c.fixing[2], c.fixing[3]};
        // Equal problems need the same seed and the same sequence of draws. If the window drew a
        // number before generating, the slots below would differ although the settings agree.
        Mt64Random random(kSeed);
        // `filled` is false when the settings do not yield the requested problems. The window must
        // then show the error message, and still open the preview.
        const bool filled = GenerateProblems(expected, random);
        EXPECT_EQ(sheet.ProblemNumber, expected.ProblemNumber);
        EXPECT_EQ(sheet.Operation, expected.Operation);
        EXPECT_EQ(sheet.CarryMode, expected.CarryMode);
        EXPECT_EQ(sheet.ThreeTermMode, expected.ThreeTermMode);
        EXPECT_EQ(sheet.ThreeTermKind, expected.ThreeTermKind);
        EXPECT_EQ(std::tie(sheet.FirstMin, sheet.FirstMax, sheet.SecondMin, sheet.SecondMax,
                           sheet.AnswerMin, sheet.AnswerMax),
                  std::tie(expected.FirstMin, expected.FirstMax, expected.SecondMin,
                           expected.SecondMax, expected.AnswerMin, expected.AnswerMax));
        // ASSERT, because the loop uses this count to index both lists; with different counts it
        // would compare slots that one side did not fill. The slots begin at 1.
        ASSERT_EQ(sheet.ProblemCount, expected.ProblemCount);
        for (int32_t slot = 1; slot <= sheet.ProblemCount; ++slot) {
            EXPECT_EQ(sheet.Problems[slot], expected.Problems[slot]) << "slot " << slot;
        }
        EXPECT_EQ(messages.shown(), filled ? std::vector<Message>{}
                                           : std::vector<Message>{SettingsErrorMessage()});
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(preview.isVisible());
    }
}

TEST_F(SettingsFormTest, TwentyProblemsAloneGiveTheFailureAndOneAdditionOfNoughts) {
    // No operation is chosen and the closed range fields still read "0", so the bounds admit a
    // single problem, 0＋0.
    Choose(form->RadioGroup3, 1);
    Click(form->Button1);
    EXPECT_EQ(messages.shown(), std::vector<Message>{SettingsErrorMessage()});
    // The count is reduced from the 20 asked for to the number of problems found, so the preview
    // does not lay out empty slots.
    EXPECT_EQ(sheet.ProblemCount, 1);
    EXPECT_EQ(sheet.Problems[1], (TProblem{0, 0, 0, 0}));
    EXPECT_EQ(sheet.Operation, kAddition);
    EXPECT_EQ(sheet.ThreeTermMode, 0);
    EXPECT_EQ(sheet.CarryMode, kNoCarry);
    EXPECT_FALSE(form->isVisible()) << "the preview opens after the message";
    EXPECT_TRUE(preview.isVisible());
}

TEST_F(SettingsFormTest, ARangeFieldThatIsNoIntegerStopsThePreview) {
    struct Case {
        // A pointer to member names the field without needing a window, so one table serves
        // although each case makes its own window.
        QLineEdit* TMForm::*edit;
        const char* text;
    };
    // In turn: letters, an empty field, a trailing space, a full-width digit, a fraction, and
    // 2147483648, which is one more than the largest 32-bit integer.
    const Case cases[] = {
        {&TMForm::Edit1, "abc"}, {&TMForm::Edit2, ""},    {&TMForm::Edit3, "5 "},
        {&TMForm::Edit4, "５"},  {&TMForm::Edit5, "1.5"}, {&TMForm::Edit6, "2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        form.reset();
        sheet = Worksheet{};
        // Values that the fields do not hold. When Edit2 is the bad field, Edit1 is a valid "0",
        // so a window that stored field by field would turn the 77 into 0 before it stopped.
        sheet.FirstMin = 77;
        sheet.AnswerMax = 88;
        messages.clear();
        SetUp();
        Choose(form->RadioGroup1, 0);
        Choose(form->RadioGroup3, 0);
        // The dereference and .* are needed because the smart pointer that holds the window offers
        // no ->* operator.
        Type((*form).*c.edit, QString::fromUtf8(c.text));
        // Only the first bad field in reading order is reported.
        if (c.edit != &TMForm::Edit6) Type(form->Edit6, "x");
        Click(form->Button1);

        // Built from the text of this case, so a report about the "x" in Edit6 instead of the
        // earlier bad field does not match.
        const Message expected{ApplicationTitle(), ErrorText(ConvertError(c.text)),
                               MessageIcon::kError};
        EXPECT_EQ(messages.shown(), std::vector<Message>{expected});
        EXPECT_EQ(sheet.ProblemCount, 0) << "nothing generated";
        EXPECT_EQ(sheet.FirstMin, 77);
        EXPECT_EQ(sheet.AnswerMax, 88);
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(preview.isVisible());
    }
    // The loop takes its expected wording from ErrorText itself and would accept a changed text;
    // this line pins it down literally.
    EXPECT_EQ(ErrorText(ConvertError("abc")), "'abc' は有効な整数ではありません。");
}

TEST_F(SettingsFormTest, ARefusedSheetNumberKeepsTheOldOneAndTakesTheFocusBack) {
    Type(form->Edit7, "4");
    Key(Qt::Key_Tab);
    // The 4 has to be stored first. With the default 0 the check below could not tell a kept
    // number from a cleared one.
    ASSERT_EQ(sheet.ProblemNumber, 4);

    Type(form->Edit7, "1x");
    Key(Qt::Key_Tab);
    Settle();
    const Message refused{ApplicationTitle(), "'1x' は有効な整数ではありません。",
                          MessageIcon::kError};
    EXPECT_EQ(messages.shown(), std::vector<Message>{refused});
    EXPECT_EQ(sheet.ProblemNumber, 4);
    EXPECT_EQ(FocusName(), "Edit7");
    // The refused text stays in the field so that it can be corrected, although the worksheet
    // still holds 4.
    EXPECT_EQ(form->Edit7->text(), QStringLiteral("1x"));
}

// A click that takes the focus from a refused sheet number shows the error once and does
// not act; the next click, once the number is put right, acts as usual.
TEST_F(SettingsFormTest, AClickAwayFromARefusedSheetNumberDoesNotAct) {
    // Enables Preview, so that the refused number is what holds the button back and not a missing
    // count.
    Choose(form->RadioGroup3, 0);
    Type(form->Edit7, "zz");
    Click(form->Button1);
    Settle();
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(sheet.ProblemCount, 0) << "no Preview on a refused number";
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(preview.isVisible());
    EXPECT_EQ(FocusName(), "Edit7");

    // The focus is back in Edit7, so this click takes it away again and meets the same refusal.
    // With the Preview click before and the radio button after it, that makes three boxes for
    // three attempts.
    Click(form->ckb1);
    Settle();
    EXPECT_FALSE(form->ckb1->isChecked());
    Choose(form->RadioGroup1, 0);
    Settle();
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), -1);
    EXPECT_EQ(messages.shown().size(), 3u) << "one box per attempt";

    // With a valid number the same click stores 8 and runs Preview. The fourth message comes from
    // the generator, not from the field.
    Type(form->Edit7, "8");
    Click(form->Button1);
    EXPECT_EQ(sheet.ProblemNumber, 8);
    // All ranges 0 admit only 0＋0: the generator says so, and the preview opens.
    ASSERT_EQ(messages.shown().size(), 4u);
    EXPECT_EQ(messages.shown().back(), SettingsErrorMessage());
    EXPECT_EQ(sheet.ProblemCount, 1);
    EXPECT_TRUE(preview.isVisible());
}

// The same with the real message box, as the person meets it: the press on "プレビュー"
// moves the focus out of the field, the box opens, the person lets go of the button while the
// box is up and clicks its OK once.
TEST_F(SettingsFormTest, ARefusedSheetNumberWithTheRealBoxNeedsOneClickAndActsOnNothing) {
    QtMessageBoxSink realBoxes;
    // Puts the previous sink back when the test ends, also when an ASSERT leaves it early. It is
    // declared after `realBoxes` and so destroyed first: the sink is uninstalled before it ceases
    // to exist.
    struct Restore {
        MessageSink* previous;
        ~Restore() { InstallMessageSink(previous); }
    } restore{InstallMessageSink(&realBoxes)};

    Choose(form->RadioGroup3, 0);
    Type(form->Edit7, "zz");
    ASSERT_EQ(FocusName(), "Edit7");

    // Every box that opens is recorded as it shows; the open one gets a click on OK each
    // time the person looks.
    struct Seen {
        QString caption;
        QString text;
        QMessageBox::Icon icon;
        QWidget* parent;
    };
    std::vector<Seen> seen;
    // The cast yields null for objects that are not message boxes, so other Show events pass
    // unrecorded. `seen` is declared earlier and therefore outlives the watch.
    EventWatch boxes([&](QObject* watched, QEvent* event) {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box != nullptr && event->type() == QEvent::Show) {
            seen.push_back({box->windowTitle(), box->text(), box->icon(), box->parentWidget()});
        }
    });
    int okClicks = 0;
    bool released = false;
    // A timer fires from whichever event loop is running, so it can operate a modal box even while
    // the call that opened the box has not returned.
    QTimer person;
    person.setInterval(30);
    QObject::connect(&person, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        // The release is sent once and before the click on OK, so the press on Button1 is finished
        // while the modal box is still open, as it happens with a real mouse.
        if (!released) {  // the finger comes off the mouse button while the box is up
            QTest::mouseRelease(form->Button1, Qt::LeftButton, {}, form->Button1->rect().center());
            released = true;
        }
        // Counts every tick that finds a box open. A box that survived its click, or a second one
        // behind it, would take the count beyond 1.
        ++okClicks;
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    person.start();

    QTest::mousePress(form->Button1, Qt::LeftButton, {}, form->Button1->rect().center());
    // Waits until OK has been clicked and no modal window is left, at most 100 * 20 ms = 2
    // seconds, so a box that does not open makes the test fail instead of hang.
    for (int wait = 0; wait < 100 && (okClicks == 0 || QApplication::activeModalWidget()); ++wait)
        QTest::qWait(20);
    person.stop();
    // Reached with the button still down if no box came up. The release keeps a held mouse button
    // from disturbing what follows.
    if (!released)
        QTest::mouseRelease(form->Button1, Qt::LeftButton, {}, form->Button1->rect().center());
    Settle();

    // ASSERT, as seen[0] is read below.
    ASSERT_EQ(seen.size(), 1u) << "one box";
    EXPECT_EQ(okClicks, 1) << "one click on OK closes it";
    EXPECT_EQ(seen[0].caption, ToQString(ApplicationTitle()));
    EXPECT_EQ(seen[0].text, QStringLiteral("'zz' は有効な整数ではありません。"));
    EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(seen[0].parent, form.get());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(form->Button1->isDown()) << "no button left pressed";
    EXPECT_EQ(sheet.ProblemCount, 0) << "the click on プレビュー did not act";
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(preview.isVisible());
    // Asks the window for its own focus child, which it remembers while inactive. FocusName() is
    // asked later, after the window has been activated again.
    EXPECT_EQ(form->focusWidget(), form->Edit7) << "the field keeps the window's focus";
    // The window system gives the window back its activation when the box goes (the
    // offscreen screen leaves that to the test).
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(FocusName(), "Edit7");
}

// The settings file that cannot be written (a folder in its place): nothing is stored, which
// is said once, in a box naming the file, and the window goes on to the preview each time.
TEST_F(SettingsFormTest, ASettingsFileThatCannotBeWrittenIsSaidOnceAndTheWindowGoesOn) {
    // A QSettings object made with the same scope and names tells where the file lies, so the test
    // need not know the platform's folder.
    const QString file =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "hakorune", "hakorune").fileName();
    // An ordinary file left at this path would make mkpath fail, so it is removed before the
    // folder takes its place.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    Choose(form->RadioGroup1, 0);
    // 0 to 9 plus 0 to 9 with answers up to 18 leaves room for 10 problems, so no message from the
    // generator mixes with the one expected.
    Type(form->Edit2, "9");
    Type(form->Edit4, "9");
    Type(form->Edit6, "18");
    Choose(form->RadioGroup3, 0);
    // Two runs meet the same failure, and the single message counted afterwards shows that the
    // second run kept quiet.
    for (int run = 0; run < 2; ++run) {
        Click(form->Button1);
        EXPECT_TRUE(preview.isVisible()) << run;
        EXPECT_EQ(sheet.ProblemCount, 10) << run;
        preview.hide();  // "もどる"
        ShowForm();
    }
    // The messages are copied and the folder is removed before the first ASSERT. An early return
    // would otherwise leave the folder behind for later tests.
    const std::vector<Message> told = messages.shown();
    QDir(file).removeRecursively();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].caption, ApplicationTitle());
    EXPECT_EQ(told[0].text,
              OutcomeText(Outcome::kSettingsNotStored, {.where = FromQString(file)},
                          Language::kJapanese));
    // Checks the path independently of OutcomeText, which would also agree with itself if it
    // dropped the file name.
    EXPECT_NE(told[0].text.find(FromQString(file)), std::string::npos);
}

TEST_F(SettingsFormTest, BackFromThePreviewRestoresEveryControlAndThePlace) {
    Choose(form->RadioGroup1, 1);
    Type(form->Edit1, "20");
    Type(form->Edit2, "50");
    Type(form->Edit6, "30");
    Choose(form->RadioGroup2, 1);
    Click(form->ckb2);
    Choose(form->RadioGroup3, 1);
    Type(form->Edit7, "5");
    // Moves the window away from its starting place in the middle, so that a window centred again
    // on its return is noticed.
    form->move(40, 30);
    const QPoint place = form->pos();
    // Typing the number was the last step, so the focus is still in Edit7 and the 5 is not stored
    // yet. These are the two members corrected in `expected` below.
    const State before = Now();
    std::vector<QString> texts;
    // Collects the texts in the order of the window's children, which stays the same as long as
    // the controls are kept and not made anew.
    for (QLineEdit* e : form->findChildren<QLineEdit*>()) texts.push_back(e->text());

    Click(form->Button1);
    ASSERT_TRUE(preview.isVisible());
    ASSERT_FALSE(form->isVisible());
    preview.hide();  // "もどる"
    ShowForm();

    State expected = before;
    expected.ProblemNumber = 5;  // stored as the focus left the field for "プレビュー"
    expected.focus = "Button1";
    EXPECT_EQ(Now(), expected);
    std::vector<QString> textsAfter;
    for (QLineEdit* e : form->findChildren<QLineEdit*>()) textsAfter.push_back(e->text());
    EXPECT_EQ(textsAfter, texts);
    EXPECT_EQ(form->pos(), place);
}

TEST_F(SettingsFormTest, FirstShownInTheMiddleOfTheScreen) {
    const QRect screen = form->screen()->availableGeometry();
    const QPoint offset = form->frameGeometry().center() - screen.center();
    // manhattanLength adds the horizontal and the vertical distance. Integer centres are rounded,
    // so a deviation of one pixel in both directions, 1 + 1 = 2, is still accepted.
    EXPECT_LE(offset.manhattanLength(), 2)
        << "window " << form->frameGeometry().x() << "," << form->frameGeometry().y() << " "
        << form->frameGeometry().width() << "x" << form->frameGeometry().height() << " screen "
        << screen.x() << "," << screen.y() << " " << screen.width() << "x" << screen.height();
}

TEST_F(SettingsFormTest, HelpShowsTheCreditWithoutIcon) {
    // A menu bar entry with a menu would open a list when clicked; without one the click triggers
    // the entry itself.
    ASSERT_EQ(form->H1->menu(), nullptr) << "acts when chosen, no items";
    QTest::mouseClick(form->MainMenu1, Qt::LeftButton, {},
                      form->MainMenu1->actionGeometry(form->H1).center());
    ASSERT_EQ(messages.shown().size(), 1u);
    const Message& box = messages.shown()[0];
    EXPECT_EQ(box.caption, "作った人の名前");
    EXPECT_EQ(box.icon, MessageIcon::kNone);
    // The lines are separated by carriage returns, so "\r\r" is the end of the first line plus an
    // empty one. gap + 2 is where the second line begins, and no further break may follow there.
    const auto gap = box.text.find("\r\r");
    ASSERT_NE(gap, std::string::npos) << "two lines with a blank line between";
    EXPECT_GT(gap, 0u);
    EXPECT_LT(gap + 2, box.text.size());
    EXPECT_EQ(box.text.find('\r', gap + 2), std::string::npos);
    EXPECT_EQ(box.text.substr(0, gap), "Hakorune の開発者たち") << "the first line as it was";
    // Japanese throughout, apart from the program's own name.
    std::string rest = box.text;
    // Removes the name, 8 bytes long, wherever it occurs, so that its letters do not count in the
    // check for Latin letters that follows.
    for (std::size_t at; (at = rest.find("Hakorune")) != std::string::npos;) rest.erase(at, 8);
    // The parameter is unsigned char because the bytes of the Japanese UTF-8 text may be negative
    // as plain char, which std::isalpha does not accept.
    EXPECT_EQ(std::count_if(rest.begin(), rest.end(),
                            [](unsigned char c) { return std::isalpha(c) != 0; }),
              0)
        << box.text;
}

// FormCreate: the seed and three-number mode off at creation; once the window has first shown
// itself, the printer to portrait, then height and width.
TEST(SettingsFormCreate, SeedsSetsPortraitAndMeasuresThePage) {
    struct Case {
        std::string failOn;
        // The calls up to and including the one that fails; what would come after it must not be
        // asked any more.
        std::vector<std::string> calls;
        int32_t width;
        int32_t height;
    };
    // In the last case the height is asked successfully and still ends as 0, so the measures are
    // stored together or not at all.
    const Case cases[] = {
        {"", {"seed", "SetPortrait", "PageHeight", "PageWidth"}, 4760, 6814},
        {"SetPortrait", {"seed", "SetPortrait"}, 0, 0},
        {"PageHeight", {"seed", "SetPortrait", "PageHeight"}, 0, 0},
        {"PageWidth", {"seed", "SetPortrait", "PageHeight", "PageWidth"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("failing: " + c.failOn);
        CapturedMessages messages;
        std::vector<std::string> calls;
        FakePrinter printer(calls);
        printer.failOn = c.failOn;
        Worksheet sheet;
        // Set to 1 beforehand, as the default 0 would hide a window that forgot to switch the mode
        // off.
        sheet.ThreeTermMode = 1;
        // The window receives a function that makes the random source, and recording "seed" inside
        // it shows when the source is made.
        TMForm form(sheet, printer, [&] {
            calls.push_back("seed");
            return std::make_unique<Mt64Random>(kSeed);
        });
        EXPECT_EQ(calls, std::vector<std::string>{"seed"}) << "the printer waits for the window";
        EXPECT_EQ(sheet.ThreeTermMode, 0);
        EXPECT_FALSE(form.isVisible()) << "shown by the program, not by creation";
        form.show();
        // show() itself must return without having asked the printer; the calls follow from the
        // event loop, which runs in the wait below.
        EXPECT_EQ(calls, std::vector<std::string>{"seed"}) << "asked after the window shows";
        // Ends as soon as the expected number of calls is reached and gives up after 5 seconds. It
        // looks at the number alone, so the order is compared afterwards.
        ASSERT_TRUE(QTest::qWaitFor([&] { return calls.size() == c.calls.size(); }, 5000));
        QTest::qWait(20);  // nothing more is asked
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(sheet.ThreeTermMode, 0);
        EXPECT_EQ(sheet.PageWidth, c.width);
        EXPECT_EQ(sheet.PageHeight, c.height);
        // A printer failure gives one box with the same text, whichever call failed; the case
        // without a failure expects an empty list.
        std::vector<Message> boxes;
        if (!c.failOn.empty()) {
            boxes.push_back(
                {ApplicationTitle(), "プリンタが見つかりません。", MessageIcon::kError});
        }
        EXPECT_EQ(messages.shown(), boxes);
    }
}

// Preview pressed before the window was ever shown still lays the sheet out for the measured
// page: the printer is asked first, once.
TEST(SettingsFormCreate, PreviewMeasuresThePageWhenTheWindowHasNotAskedYet) {
    CapturedMessages messages;
    std::vector<std::string> calls;
    FakePrinter printer(calls);
    Worksheet sheet;
    TMForm form(sheet, printer, [&] {
        calls.push_back("seed");
        return std::make_unique<Mt64Random>(kSeed);
    });
    // Filled at the moment the preview opens. Reading the worksheet after the click would also
    // accept a page that was measured too late.
    std::pair<int32_t, int32_t> seenByPreview;
    form.SetShowPreview([&] {
        calls.push_back("preview");
        seenByPreview = {sheet.PageWidth, sheet.PageHeight};
    });
    // Sets the count and calls the handler directly, so that no show event can have led to the
    // printer being asked. The ranges are 0, so the generator's complaint is expected in
    // `messages`, which this test leaves unchecked.
    form.RadioGroup3->SetItemIndex(1);
    form.Button1Click();
    const std::vector<std::string> once{"seed", "SetPortrait", "PageHeight", "PageWidth",
                                        "preview"};
    EXPECT_EQ(calls, once);
    EXPECT_EQ(seenByPreview, std::make_pair(printer.width, printer.height));
    // Showing the window normally starts the measuring. It has to notice that Preview has done
    // this already, so the list of calls stays as it was.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(20);
    EXPECT_EQ(calls, once) << "the window shown later asks nothing more";
}

// Every way to close the settings window ends the event loop with exit code 0.
TEST_F(SettingsFormTest, QuitEndsTheProgram) {
    using Steps = std::function<void(SettingsFormTest&)>;
    struct Case {
        const char* name;
        // `before` runs directly, `quit` from inside the event loop, so preparations belong in the
        // first and the closing action in the second.
        Steps before;
        Steps quit;
    };
    // The keys at the start reach Button2, which holds the focus in a new window, so these cases
    // depend on the starting focus as well.
    const Case cases[] = {
        {"終了 clicked", [](auto&) {}, [](SettingsFormTest& t) { t.Click(t.form->Button2); }},
        {"Enter at start", [](auto&) {}, [](SettingsFormTest& t) { t.Key(Qt::Key_Return); }},
        {"space at start", [](auto&) {}, [](SettingsFormTest& t) { t.Key(Qt::Key_Space); }},
        {"File, Quit from the keyboard", [](auto&) {},
         [](SettingsFormTest& t) {
             // Alt+F opens the menu, and Q is sent to the menu itself 50 ms later, when it has had
             // time to open. The window is the timer's context, so the key is not sent if the
             // window is destroyed first.
             QTest::keyClick(t.form.get(), Qt::Key_F, Qt::AltModifier);
             QTimer::singleShot(50, t.form.get(), [&t] { QTest::keyClick(t.form->F1, Qt::Key_Q); });
         }},
        {"the window's close request", [](auto&) {}, [](SettingsFormTest& t) { t.form->close(); }},
        {"終了 after a preview and the way back",
         [](SettingsFormTest& t) {
             t.Choose(t.form->RadioGroup3, 0);
             t.Click(t.form->Button1);
             t.preview.hide();
             t.ShowForm();
         },
         [](SettingsFormTest& t) { t.Click(t.form->Button2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        sheet = Worksheet{};
        SetUp();
        c.before(*this);
        // Queued so that it runs once the event loop has started. Qt ignores a request to quit
        // made before that, and the loop would then go on without end.
        QTimer::singleShot(0, form.get(), [&] { c.quit(*this); });
        EXPECT_EQ(RunEventLoopUntilQuit(), 0);
        EXPECT_FALSE(form->isVisible());
    }
}

}  // namespace
}  // namespace hakorune::test
