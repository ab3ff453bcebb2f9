// The settings window grown: the count line under the client area, the 単元 menu that sets the
// window as the teacher's clicks would, and the last settings kept between runs.
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <array>
#include <functional>
#include <optional>
#include <set>

#include "base/convert.h"
#include "model/units.h"
#include "qt/error_handler.h"
#include "qt/last_settings.h"
#include "settings_fixture.h"
#include "sheet/make_print.h"

namespace hakorune::test {
namespace {

// Drives the settings window with simulated clicks, typing and menu choices, and checks its count
// line, its menus, the worksheet it writes and the settings it stores. Most checks compare two
// Snapshots made by Now(), for example one after a teacher's clicks and one after the matching
// menu entry. The window, worksheet, preview and message list come from the base fixture and are
// shared by the helpers. SetUp starts a test with an empty store, while Restart makes a new window
// and worksheet but leaves the store alone, which is how a second run of the program is played.
const QColor kRedText(255, 0, 0);

// Everything the teacher can see or the program keeps: the worksheet's settings, every
// control's state, what is enabled, the focus and the count line.
struct Snapshot {
    Settings sheet;  // the worksheet's settings part
    int32_t problemCount = 0;
    std::array<int, 4> items{};  // RadioGroup1..4
    std::array<bool, 4> checks{};
    std::array<std::string, 7> texts;  // Edit1..Edit7
    std::string sign;
    std::array<bool, 3> rangesEnabled{};
    bool previewEnabled = false;
    bool lastEnabled = false;
    std::string focus;
    std::string status;

    // Compares member by member, so a member added to Snapshot is compared at once in every test
    // that uses it. The output operator below has to be extended by hand.
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
    // gtest prints both snapshots through this operator when an EXPECT_EQ on them fails. Without
    // it the message would show raw bytes instead of the control that differs.
    friend std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
        out << "{sheet op " << s.sheet.Operation << " carry " << s.sheet.CarryMode << " mode "
            << s.sheet.ThreeTermMode << " kind " << s.sheet.ThreeTermKind << " number "
            << s.sheet.ProblemNumber << " count " << s.problemCount << "; items";
        for (int i : s.items) out << ' ' << i;
        out << "; checks";
        for (bool b : s.checks) out << ' ' << b;
        out << "; texts";
        for (const std::string& t : s.texts) out << " '" << t << "'";
        out << "; sign '" << s.sign << "'; ranges";
        for (bool b : s.rangesEnabled) out << ' ' << b;
        return out << "; preview " << s.previewEnabled << "; last " << s.lastEnabled << "; focus "
                   << s.focus << "; status '" << s.status << "'}";
    }
};

// Adds to the base fixture a settings store under the test's control, a reading of the whole
// window, and the clicks that stand for choosing a unit by hand. Tests that compare two ways to
// the same state call Restart between them, so that nothing but the store carries over.
class UnitsFormTest : public SettingsFixture {
public:
    // The store is emptied before the window is made, because a new window looks into the store to
    // decide whether LS1 is enabled. In the other order, settings left by an earlier test would
    // show in this one.
    void SetUp() override {
        ClearStore();
        SettingsFixture::SetUp();
    }

    static void ClearStore() {
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, "hakorune", "hakorune");
        store.clear();
        store.sync();
        // The file goes last, after sync. QSettings writes pending changes when it is destroyed,
        // so removing the file with changes still waiting would let the destructor make it again.
        // A file that is not there is no error; a folder at this path is not removed here.
        QFile::remove(store.fileName());
    }
    // Asks Qt for the path instead of building it, so the tests that spoil the file by hand hit
    // the one that a QSettings with these same four arguments reads.
    static QString StoreFile() {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, "hakorune", "hakorune")
            .fileName();
    }

    // A new window on a new worksheet, as the next run of the program makes it.
    void Restart() {
        // The old window goes first, since it writes to the worksheet that the next line replaces.
        form.reset();
        sheet = Worksheet{};
        // The base's SetUp is called by name on purpose. This class's own SetUp would also clear
        // the store, and the tests of the last settings would find nothing to bring back.
        SettingsFixture::SetUp();
    }

    // Reads the state from the widgets themselves, so a wrong display is caught even when the
    // worksheet is right. The order of the arrays is relied on by the tests: items[0] to items[3]
    // are RadioGroup1 to RadioGroup4, so items[2] is the count, and texts[0] to texts[6] are Edit1
    // to Edit7. A group with nothing chosen gives -1.
    Snapshot Now() const {
        Snapshot s;
        s.sheet = sheet;
        s.problemCount = sheet.ProblemCount;
        const std::array groups{form->RadioGroup1, form->RadioGroup2, form->RadioGroup3,
                                form->RadioGroup4};
        for (std::size_t i = 0; i < 4; ++i) s.items[i] = groups[i]->ItemIndex();
        const std::array boxes{form->ckb1, form->ckb2, form->ckb3, form->ckb4};
        for (std::size_t i = 0; i < 4; ++i) s.checks[i] = boxes[i]->isChecked();
        const std::array edits{form->Edit1, form->Edit2, form->Edit3, form->Edit4,
                               form->Edit5, form->Edit6, form->Edit7};
        for (std::size_t i = 0; i < 7; ++i) s.texts[i] = FromQString(edits[i]->text());
        s.sign = FromQString(form->Label5->text());
        const std::array ranges{form->GroupBox1, form->GroupBox2, form->GroupBox3};
        for (std::size_t i = 0; i < 3; ++i) s.rangesEnabled[i] = IsControlEnabled(*ranges[i]);
        s.previewEnabled = form->Button1->isEnabled();
        s.lastEnabled = form->LS1->isEnabled();
        s.focus = FocusName();
        s.status = Status();
        return s;
    }

    std::string Status() const { return FromQString(form->StatusLine1->text()); }
    // The line fits the window: no word of it is cut off.
    bool StatusFits() const {
        // Measures the text in the label's own font against the room inside its frame. Equal
        // widths still fit. A line that is too wide is reported with both numbers, and the false
        // result also fails the caller's check.
        const int wide =
            form->StatusLine1->fontMetrics().horizontalAdvance(form->StatusLine1->text());
        const int room = form->StatusLine1->contentsRect().width();
        if (wide <= room) return true;
        ADD_FAILURE() << "the line is " << wide << " px wide in " << room << " px";
        return false;
    }
    // Looks at the palette's text colour, not at pixels, so it works on an empty line too and does
    // not depend on how the glyphs are smoothed.
    bool StatusIsRed() const {
        return form->StatusLine1->palette().color(QPalette::WindowText) == kRedText;
    }

    // Opens 単元 (or `menu`) with a click on the menu bar and chooses `entry` with the keyboard.
    void ChooseFromMenu(QAction* entry, QMenu* menu = nullptr) {
        if (menu == nullptr) menu = form->U1;
        const QRect title = form->MainMenu1->actionGeometry(menu->menuAction());
        QTest::mouseClick(form->MainMenu1, Qt::LeftButton, {}, title.center());
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // ASSERT returns from this helper alone and needs a void function; the calling test goes
        // on after a failure here. Comparing with the expected menu also stops a null popup from
        // being used two lines below.
        ASSERT_EQ(popup, menu) << "a click on the menu's title opens it";
        // Marks the entry and lets Return trigger it, so the choice goes through the open popup
        // like a real one and not through a direct call to the action.
        popup->setActiveAction(entry);
        QTest::keyClick(popup, Qt::Key_Return);
        // The popup must be closed again, otherwise the next click on the menu bar would meet an
        // open menu.
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    }

    // The clicks a teacher makes for a unit: the operation; for two numbers the six ranges
    // typed, the checked boxes unchecked and the unit's boxes checked, the carry rule; for
    // three numbers the kind; the unit's count, or "20問" when it has none and no count is
    // chosen yet; the unit's grid, or else its place of the blank, in シートの形 when another
    // entry is checked.
    void ClickUnit(const Unit& unit) {
        ClickUnitsControls(unit);
        // Grids and places of the blank share one exclusive group, so a unit needs just one entry
        // here, and a grid takes precedence over the place. A unit without a grid still has to
        // choose its place: that is what takes a grid away when the window showed 25ます before.
        QAction* entry = unit.settings.GridSize != 0 ? GridEntry(unit.settings.GridSize)
                                                     : BlankEntry(unit.settings.BlankPlace);
        if (!entry->isChecked()) ChooseFromMenu(entry, form->K1);
    }
    // The place is the index: 0 the answer, 1 the first number, 2 the second, 3 mixed. Any other
    // value, a negative one included, makes at() throw instead of picking a wrong entry.
    QAction* BlankEntry(int32_t place) const {
        const std::array entries{form->BK1, form->BK2, form->BK3, form->BK4};
        return entries.at(static_cast<std::size_t>(place));
    }
    // A size that is neither of the two grids is recorded as a failure, and GR2 is still returned
    // because a function with a result cannot use ASSERT.
    QAction* GridEntry(int32_t rows) const {
        if (rows == kGrid10) return form->GR1;
        EXPECT_EQ(rows, kGrid5);
        return form->GR2;
    }
    // The entries of シートの形's group checked now, by their captions.
    QStringList CheckedForms() const {
        // Collects all checked entries instead of stopping at the first, so a group with two check
        // marks, or with none, fails the comparison with a list of one caption.
        QStringList checked;
        for (QAction* entry : form->BK1->actionGroup()->actions()) {
            if (entry->isChecked()) checked << entry->text();
        }
        return checked;
    }
    void ClickUnitsControls(const Unit& unit) {
        const Settings& s = unit.settings;
        Choose(form->RadioGroup1, s.Operation);
        // For three numbers the ranges, boxes and carry rule are not touched. As the test compares
        // these clicks with the menu entry, the entry must leave those controls as it found them
        // too.
        if (s.ThreeTermMode == 1) {
            Choose(form->RadioGroup4, s.ThreeTermKind);
        } else {
            const std::array<std::pair<QLineEdit*, int32_t>, 6> fields{{
                {form->Edit1, s.FirstMin},
                {form->Edit2, s.FirstMax},
                {form->Edit3, s.SecondMin},
                {form->Edit4, s.SecondMax},
                {form->Edit5, s.AnswerMin},
                {form->Edit6, s.AnswerMax},
            }};
            for (auto [edit, value] : fields) Type(edit, ToQString(IntToStr(value)));
            const std::array boxes{form->ckb1, form->ckb2, form->ckb3, form->ckb4};
            // A click toggles a box, so the boxes are cleared before the wanted ones are clicked.
            // If ckb1 is checked already and the unit wants it, the first loop unchecks it and the
            // second checks it again; without the first loop it would end unchecked.
            for (QCheckBox* box : boxes) {
                if (box->isChecked()) Click(box);
            }
            const std::array wanted{s.Fixing.FirstEndsIn0, s.Fixing.SecondEndsIn0,
                                    s.Fixing.FirstEndsIn00, s.Fixing.SecondEndsIn00};
            for (std::size_t i = 0; i < 4; ++i) {
                if (wanted[i]) Click(boxes[i]);
            }
            // The carry rule comes after the boxes, because a click on a box sets the rule to 混合
            // (item 2). Chosen earlier, a unit's すべてあり or すべてなし would be lost.
            Choose(form->RadioGroup2, s.CarryMode);
        }
        // Item 1 of the count group is 20問 and item 0 is 10問. A unit with count 0 has no wish of
        // its own, so a count chosen before stays, and 20問 is taken only when the group shows -1.
        if (unit.count != 0) {
            Choose(form->RadioGroup3, unit.count == 20 ? 1 : 0);
        } else if (form->RadioGroup3->ItemIndex() < 0) {
            Choose(form->RadioGroup3, 1);
        }
    }
};

TEST_F(UnitsFormTest, TheStatusLineLiesBelowTheClientAreaWhichKeepsItsSize) {
    QStatusBar* bar = form->statusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(form->StatusLine1->isVisible());
    EXPECT_EQ(form->StatusLine1->parentWidget(), bar);
    EXPECT_EQ(form->StatusLine1->objectName(), QStringLiteral("StatusLine1"));
    const QRect client = form->centralWidget()->geometry();
    EXPECT_EQ(client.size(), QSize(577, 203));
    // QRect::bottom() is the last row inside the rectangle, so the next area starts one further
    // down: a menu bar 20 pixels high at 0 ends at 19 and the client area begins at 20.
    EXPECT_EQ(client.top(), form->MainMenu1->geometry().bottom() + 1);
    EXPECT_EQ(bar->geometry().top(), client.bottom() + 1) << "right under the client area";
    EXPECT_EQ(bar->width(), 577);
    EXPECT_GE(bar->height(), form->StatusLine1->fontMetrics().height());
    // The status bar's height is added to the window, not taken from the 203 pixels of the client
    // area. The heights of the two bars are read, not written as numbers, since they follow the
    // font and style.
    EXPECT_EQ(form->size(), QSize(577, form->MainMenu1->height() + 203 + bar->height()));
    EXPECT_EQ(form->minimumSize(), form->size());
    EXPECT_EQ(form->maximumSize(), form->size());
    // Every control where it was designed, inside the client area.
    EXPECT_EQ(form->Button2->geometry(), QRect(464, 159, 105, 33));
    EXPECT_EQ(form->Button2->parentWidget(), form->centralWidget());
    // mapTo adds up the offsets of the widgets between the field and the client area, which gives
    // (24, 152) whatever the field's direct parent is.
    EXPECT_EQ(form->Edit1->mapTo(form->centralWidget(), QPoint(0, 0)), QPoint(16 + 8, 128 + 24));
}

TEST_F(UnitsFormTest, TheStatusLineCountsAsTheTeacherTypesAndClicks) {
    EXPECT_EQ(Status(), "") << "nothing before an operation or a kind is chosen";
    Choose(form->RadioGroup3, 1);
    Choose(form->RadioGroup2, 2);
    EXPECT_EQ(Status(), "");

    Choose(form->RadioGroup1, 0);
    EXPECT_EQ(Status(), "作れる問題：1通り（20問には足りません）")
        << "0＋0 from the fields' noughts";
    EXPECT_TRUE(StatusIsRed());
    Type(form->Edit2, "9");
    Type(form->Edit3, "1");
    Type(form->Edit4, "9");
    Type(form->Edit5, "2");
    Type(form->Edit6, "10");
    // With 1 to 9 on both sides and sums from 2 to 10, a first number f leaves 10 - f second
    // numbers: 9 + 8 + ... + 1 = 45, enough for 20問.
    Type(form->Edit1, "1");
    EXPECT_EQ(Status(), "作れる問題：45通り");
    EXPECT_FALSE(StatusIsRed());

    // Three first numbers times four second numbers make 12, and their sums stay far below 100.
    // That lies between the two counts, so the same ranges are too few for 20問 and enough for 10問.
    Type(form->Edit2, "3");
    Type(form->Edit4, "4");
    Type(form->Edit6, "100");
    EXPECT_EQ(Status(), "作れる問題：12通り（20問には足りません）");
    EXPECT_TRUE(StatusIsRed());
    Choose(form->RadioGroup3, 0);
    EXPECT_EQ(Status(), "作れる問題：12通り") << "enough for 10";
    EXPECT_FALSE(StatusIsRed());
    // Item 1 asks for problems that carry. The largest sum here is 3 + 4 = 7, so none does and the
    // count drops from 12 to 0.
    Choose(form->RadioGroup2, 1);
    EXPECT_EQ(Status(), "作れる問題：0通り（10問には足りません）") << "after the carry rule";
    EXPECT_TRUE(StatusIsRed());
    Type(form->Edit1, "10");
    Type(form->Edit2, "90");
    Type(form->Edit3, "10");
    Type(form->Edit4, "90");
    Type(form->Edit5, "20");
    Type(form->Edit6, "100");
    // Both numbers must now end in 0, which leaves the tens 10 to 90 on each side. A sum up to 100
    // means tens digits that add up to at most 10, so there are 45 problems again.
    Click(form->ckb1);
    Click(form->ckb2);
    EXPECT_EQ(Status(), "作れる問題：45通り") << "after the boxes, which bring 混合";

    // A field that cannot be read takes the place of the count, in the normal colour; red is kept
    // for too few problems. The following steps show that the fields are judged in order: the
    // empty Edit6 is not named while Edit3 is wrong.
    Type(form->Edit3, "abc");
    EXPECT_EQ(Status(), "「abc」は数ではありません");
    EXPECT_FALSE(StatusIsRed());
    Type(form->Edit6, "");
    EXPECT_EQ(Status(), "「abc」は数ではありません") << "the first field in order";
    Type(form->Edit3, "５");  // as the Japanese input method delivers it
    EXPECT_EQ(Status(), "「５」は全角です。半角の数字で入力してください");
    Type(form->Edit3, "");
    EXPECT_EQ(Status(), "「第２項」の左の欄が空です");
    EXPECT_FALSE(StatusIsRed());
    Type(form->Edit3, "abc");

    Choose(form->RadioGroup4, 0);
    EXPECT_EQ(Status(), "「abc」は数ではありません") << "Preview would refuse it in any mode";
    Type(form->Edit3, "1");
    Type(form->Edit6, "100");
    EXPECT_EQ(Status(), "作れる問題：405通り（3つの数の計算は範囲を使いません）");
    Choose(form->RadioGroup4, 1);
    EXPECT_EQ(Status(), "作れる問題：201通り（3つの数の計算は範囲を使いません）");
    Choose(form->RadioGroup4, 2);
    EXPECT_EQ(Status(), "作れる問題：128通り（3つの数の計算は範囲を使いません）");

    Type(form->Edit1, "-2147483648");
    Type(form->Edit2, "2147483646");
    Type(form->Edit3, "-2147483647");
    Type(form->Edit4, "2147483647");
    Type(form->Edit5, "-2147483648");
    Type(form->Edit6, "2147483647");
    Choose(form->RadioGroup1, 0);
    Choose(form->RadioGroup2, 2);
    // Each number has 2^32 - 1 values, and (2^31 - 1)^2 of the pairs have a sum outside int32.
    // That leaves 3 * 2^62 - 2^32, which is more than a signed 64-bit integer holds but fits an
    // unsigned one, so a count kept in int64 or in a double would show here.
    EXPECT_EQ(Status(), "作れる問題：13,835,058,050,987,196,416通り") << "the pairs with an int32 sum, exactly";
}

TEST_F(UnitsFormTest, TheStatusLineNeverWritesTheWorksheet) {
    Choose(form->RadioGroup1, 1);
    Choose(form->RadioGroup3, 1);
    // Copied after the two choices, because an operation reaches the worksheet at the click. The
    // range fields and the count get there only with a preview, so typing must leave this copy
    // equal.
    const Worksheet before = sheet;
    Type(form->Edit1, "5");
    Type(form->Edit2, "9");
    Type(form->Edit6, "x");
    EXPECT_EQ(Settings(sheet), Settings(before));
    EXPECT_EQ(sheet.ProblemCount, 0);
    EXPECT_TRUE(messages.shown().empty()) << "a bad field is only named in the line";
}

TEST_F(UnitsFormTest, TheUnitsMenuLiesBetweenFileAndHelp) {
    const QList<QAction*> top = form->MainMenu1->actions();
    ASSERT_EQ(top.size(), 4);
    EXPECT_EQ(top[0], form->F1->menuAction());
    EXPECT_EQ(top[1], form->U1->menuAction());
    EXPECT_EQ(top[1]->text(), QStringLiteral("単元(&U)"));
    EXPECT_EQ(top[2], form->K1->menuAction()) << "シートの形 between 単元 and ﾍﾙﾌﾟ";
    EXPECT_EQ(top[3], form->H1);
    const QList<QAction*> entries = form->U1->actions();
    // The two beyond the units are the separator and LS1. The units stand in the order of kUnits,
    // and other tests rely on it when they take actions()[u] for kUnits[u] or a fixed place such
    // as 0, 2, 3 or 12; a unit put in between moves those.
    ASSERT_EQ(entries.size(), static_cast<qsizetype>(std::size(kUnits)) + 2);
    for (std::size_t i = 0; i < std::size(kUnits); ++i) {
        EXPECT_EQ(entries[static_cast<qsizetype>(i)]->text(), ToQString(kUnits[i].caption));
        EXPECT_TRUE(entries[static_cast<qsizetype>(i)]->isEnabled());
    }
    EXPECT_TRUE(entries[entries.size() - 2]->isSeparator());
    EXPECT_EQ(entries.back(), form->LS1);
    EXPECT_EQ(form->LS1->text(), QStringLiteral("前回の設定にもどす(&L)"));
    EXPECT_FALSE(form->LS1->isEnabled()) << "nothing stored yet";
}

// Each unit leaves the window exactly as the teacher's clicks do, whatever it was showing.
TEST_F(UnitsFormTest, EachUnitActsAsTheClicksOfATeacher) {
    using Steps = std::function<void(UnitsFormTest&)>;
    struct Start {
        const char* name;
        Steps steps;
    };
    // The starts differ in what a unit may have to undo or keep: no count, 10問 or 20問, checked
    // boxes, three numbers, a grid. Two of them type a sheet number, one leaving the field with
    // Tab and one staying in it, so the unit also has to take over a number not yet accepted.
    const Start starts[] = {
        {"a fresh window", [](UnitsFormTest&) {}},
        {"subtraction with boxes, 10問 and a sheet number",
         [](UnitsFormTest& t) {
             t.Choose(t.form->RadioGroup1, 1);
             t.Type(t.form->Edit1, "5");
             t.Choose(t.form->RadioGroup2, 1);
             t.Click(t.form->ckb2);
             t.Click(t.form->ckb3);
             t.Choose(t.form->RadioGroup3, 0);
             t.Type(t.form->Edit7, "4");
             t.Key(Qt::Key_Tab);
         }},
        {"three numbers, 20問",
         [](UnitsFormTest& t) {
             t.Choose(t.form->RadioGroup4, 2);
             t.Choose(t.form->RadioGroup3, 1);
         }},
        {"addition, a sheet number typed and the focus still in its field",
         [](UnitsFormTest& t) {
             t.Choose(t.form->RadioGroup1, 0);
             t.Click(t.form->ckb1);
             t.Type(t.form->Edit7, "12");
         }},
        {"25ます chosen, subtraction, 10問",
         [](UnitsFormTest& t) {
             t.ChooseFromMenu(t.form->GR2, t.form->K1);
             t.Choose(t.form->RadioGroup1, 1);
             t.Choose(t.form->RadioGroup3, 0);
         }},
    };
    for (std::size_t u = 0; u < std::size(kUnits); ++u) {
        const Unit& unit = kUnits[u];
        SCOPED_TRACE(std::string(unit.caption));
        for (const Start& start : starts) {
            SCOPED_TRACE(start.name);
            Restart();
            start.steps(*this);
            ClickUnit(unit);
            const Snapshot clicked = Now();

            // The same start is played again in a second new window, so that the two snapshots
            // differ only through the way the unit was set. The comparison covers the focus as
            // well, so the entry must leave it where the last click would.
            Restart();
            start.steps(*this);
            ChooseFromMenu(form->U1->actions()[static_cast<qsizetype>(u)]);
            EXPECT_EQ(Now(), clicked);
            EXPECT_TRUE(messages.shown().empty());
        }
    }
}

// Whatever count the window showed, every unit's プレビュー fills its sheet: no 設定エラー.
TEST_F(UnitsFormTest, EveryUnitsPreviewFillsTheSheetWithoutASettingsError) {
    for (std::size_t u = 0; u < std::size(kUnits); ++u) {
        SCOPED_TRACE(std::string(kUnits[u].caption));
        for (const int before : {-1, 0, 1}) {  // no count, 10問, 20問
            SCOPED_TRACE("the window at item " + std::to_string(before));
            Restart();
            if (before >= 0) Choose(form->RadioGroup3, before);
            ChooseFromMenu(form->U1->actions()[static_cast<qsizetype>(u)]);
            // Read after the unit was chosen, since the unit may bring its own count or set 20問
            // when there was none.
            const int32_t asked = form->RadioGroup3->ItemIndex() == 1 ? 20 : 10;
            EXPECT_FALSE(StatusIsRed()) << Status();
            Click(form->Button1);
            ASSERT_TRUE(preview.isVisible());
            // gtest evaluates the text after the check only when the check fails, so front() is
            // not called on an empty list.
            EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().caption;
            // A grid's sheet holds its heads, one slot a row.
            const int32_t grid = kUnits[u].settings.GridSize;
            EXPECT_EQ(sheet.ProblemCount, grid != 0 ? grid : asked);
            // Hidden again so that the next round's check of a visible preview speaks about its
            // own click.
            preview.hide();
        }
    }
}

TEST_F(UnitsFormTest, AUnitSetsTheChoicesButKeepsTheCountAndTheSheetNumber) {
    Choose(form->RadioGroup3, 0);
    Type(form->Edit7, "8");
    ChooseFromMenu(form->U1->actions()[12]);  // なんじゅうのたしざん
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(form->RadioGroup2->ItemIndex(), 2);
    EXPECT_EQ(form->RadioGroup3->ItemIndex(), 0) << "the teacher's 10問 stays";
    EXPECT_TRUE(form->ckb1->isChecked());
    EXPECT_TRUE(form->ckb2->isChecked());
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("90"));
    EXPECT_EQ(form->Edit6->text(), QStringLiteral("100"));
    EXPECT_EQ(form->Edit7->text(), QStringLiteral("8"));
    EXPECT_EQ(sheet.ProblemNumber, 8);
    EXPECT_EQ(Status(), "作れる問題：45通り");
    // The count was chosen already, so the unit does not touch it and the carry rule is the last
    // control set. The focus is therefore on its third button, 混合.
    EXPECT_EQ(FocusName(), "RadioGroup2.2");

    Click(form->Button1);
    ASSERT_TRUE(preview.isVisible());
    EXPECT_EQ(sheet.ProblemCount, 10);
    for (int32_t slot = 1; slot <= 10; ++slot) {
        const TProblem& p = sheet.Problems[slot];
        EXPECT_EQ(p.First % 10, 0);
        EXPECT_EQ(p.Second % 10, 0);
        EXPECT_LE(p.First + p.Second, 100);
    }
}

// As the first click would, a unit takes the focus from a sheet number that is no integer:
// the number is refused, once, and nothing else happens.
TEST_F(UnitsFormTest, ARefusedSheetNumberStopsAUnit) {
    Choose(form->RadioGroup1, 1);
    Type(form->Edit7, "3");
    // Leaving the field takes 3 into the worksheet. The refused 1x typed next can then be told
    // apart from it: the worksheet must still hold 3 at the end.
    Key(Qt::Key_Tab);
    Type(form->Edit7, "1x");
    Snapshot before = Now();
    ChooseFromMenu(form->U1->actions()[0]);
    Settle();
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(Now(), before) << "the focus back in the field, nothing set";
    EXPECT_EQ(sheet.ProblemNumber, 3);
}

TEST_F(UnitsFormTest, ThePreviewStoresTheSettingsAndTheNextRunRestoresThem) {
    struct Case {
        const char* name;
        std::function<void(UnitsFormTest&)> steps;
    };
    const Case cases[] = {
        {"two numbers: subtraction, すべてなし after a box, 10問",
         [](UnitsFormTest& t) {
             t.Choose(t.form->RadioGroup1, 1);
             t.Type(t.form->Edit1, "20");
             t.Type(t.form->Edit2, "90");
             t.Type(t.form->Edit3, "3");
             t.Type(t.form->Edit4, "8");
             t.Type(t.form->Edit5, "0");
             t.Type(t.form->Edit6, "99");
             t.Click(t.form->ckb3);
             t.Choose(t.form->RadioGroup2, 0);
             t.Choose(t.form->RadioGroup3, 0);
             t.Type(t.form->Edit7, "-6");
         }},
        {"three numbers under the subtraction heading, 20問",
         [](UnitsFormTest& t) {
             t.Choose(t.form->RadioGroup1, 1);
             t.Type(t.form->Edit1, "4");
             t.Type(t.form->Edit6, "7");
             t.Choose(t.form->RadioGroup4, 1);
             t.Choose(t.form->RadioGroup3, 1);
             t.Type(t.form->Edit7, "3");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearStore();
        Restart();
        c.steps(*this);
        Click(form->Button1);
        ASSERT_TRUE(preview.isVisible());
        EXPECT_TRUE(form->LS1->isEnabled());
        preview.hide();
        ShowForm();
        Snapshot previewed = Now();
        // The bounds and the count reach the worksheet at the next Preview.
        const Settings stored = previewed.sheet;
        // Builds the worksheet expected right after the restore: defaults, plus the five values
        // that clicks and the sheet number write at once. In the first case Edit2 shows 90 again,
        // but the worksheet's bound keeps its default until the next preview, so the values taken
        // by this preview must not be compared.
        previewed.sheet = Worksheet{};
        previewed.sheet.Operation = stored.Operation;
        previewed.sheet.CarryMode = stored.CarryMode;
        previewed.sheet.ThreeTermMode = stored.ThreeTermMode;
        previewed.sheet.ThreeTermKind = stored.ThreeTermKind;
        previewed.sheet.ProblemNumber = stored.ProblemNumber;
        previewed.problemCount = 0;

        Restart();
        Snapshot start = Now();
        EXPECT_EQ(start.items, (std::array{-1, -1, -1, -1})) << "the window starts as designed";
        EXPECT_EQ(start.texts, (std::array<std::string, 7>{"0", "0", "0", "0", "0", "0", "0"}));
        EXPECT_TRUE(start.lastEnabled);
        ChooseFromMenu(form->LS1);
        Snapshot restored = Now();
        EXPECT_EQ(restored.focus, "RadioGroup3." + std::to_string(previewed.items[2]))
            << "the count is the last click";
        // The focus was checked by itself just above and differs between the two ways, so it is
        // made equal here and the last line compares all the rest.
        restored.focus = previewed.focus;
        EXPECT_EQ(restored, previewed);
    }
}

// シートの形: the four places checkable in one group, one checked at a time, a note that
// three numbers keep the answer, a separator, the two grids in the places' group, a
// separator and the score box, checkable on its own.
TEST_F(UnitsFormTest, TheSheetsFormMenuHoldsTheFourPlacesTheGridsAndTheScoreBox) {
    const QList<QAction*> entries = form->K1->actions();
    // The indices used below: 0 to 3 the places, 4 the note, 5 a separator, 6 and 7 the grids, 8 a
    // separator, 9 the score box, 10 a separator, 11 large print. An entry put in between moves
    // every later one.
    ASSERT_EQ(entries.size(), 12);
    EXPECT_EQ(form->K1->title(), QStringLiteral("シートの形(&K)"));
    const QStringList captions{"答えをかく", "□が1つめ", "□が2つめ", "まぜる"};
    QActionGroup* group = form->BK1->actionGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isExclusive());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i], BlankEntry(i));
        EXPECT_EQ(entries[i]->text(), captions[i]);
        EXPECT_TRUE(entries[i]->isCheckable());
        EXPECT_EQ(entries[i]->actionGroup(), group);
        EXPECT_EQ(entries[i]->isChecked(), i == 0) << "答えをかく at first";
    }
    EXPECT_FALSE(entries[4]->isEnabled());
    EXPECT_TRUE(entries[4]->text().contains(QStringLiteral("3つの数")));
    EXPECT_TRUE(entries[5]->isSeparator());
    const QStringList grids{"百ます（10×10）", "25ます（5×5）"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(entries[6 + i], (std::array{form->GR1, form->GR2}[static_cast<std::size_t>(i)]));
        EXPECT_EQ(entries[6 + i]->text(), grids[i]);
        EXPECT_TRUE(entries[6 + i]->isCheckable());
        EXPECT_EQ(entries[6 + i]->actionGroup(), group) << "a grid or a place, never both";
        EXPECT_FALSE(entries[6 + i]->isChecked());
    }
    EXPECT_TRUE(entries[8]->isSeparator());
    EXPECT_EQ(entries[9], form->SB1);
    EXPECT_EQ(form->SB1->text(), QStringLiteral("てんの欄"));
    EXPECT_TRUE(form->SB1->isCheckable());
    // Outside the group on purpose: in an exclusive group, checking the score box would uncheck
    // the place or grid chosen.
    EXPECT_EQ(form->SB1->actionGroup(), nullptr);
    EXPECT_FALSE(form->SB1->isChecked());
    // Then a separator and large print, checkable on its own, not checked at first.
    EXPECT_TRUE(entries[10]->isSeparator());
    EXPECT_EQ(entries[11], form->LG1);
    EXPECT_EQ(form->LG1->text(), QStringLiteral("字の大きさ：大きい"));
    EXPECT_TRUE(form->LG1->isCheckable());
    EXPECT_EQ(form->LG1->actionGroup(), nullptr);
    EXPECT_FALSE(form->LG1->isChecked());
}

// 字の大きさ：大きい chosen from the menu: the worksheet the preview prints, what まとめて作る
// reads, kept through a unit, brought back by the last settings after a new start.
TEST_F(UnitsFormTest, LargePrintFromTheMenuReachesThePreviewAndTheLastSettings) {
    ChooseFromMenu(form->LG1, form->K1);
    EXPECT_TRUE(sheet.Large);
    EXPECT_TRUE(form->LG1->isChecked());
    ChooseFromMenu(form->U1->actions()[0]);
    EXPECT_TRUE(sheet.Large) << "a unit leaves the print's size";
    EXPECT_TRUE(form->ReadSettings().Large);
    Click(form->Button1);
    ASSERT_TRUE(preview.isVisible());
    EXPECT_TRUE(sheet.Large) << "the preview draws and prints the worksheet as chosen";
    EXPECT_EQ(SheetPageCount(sheet), 2);
    preview.hide();

    Restart();
    EXPECT_FALSE(form->LG1->isChecked()) << "a new run starts in the usual size";
    EXPECT_FALSE(sheet.Large);
    ChooseFromMenu(form->LS1);
    EXPECT_TRUE(sheet.Large);
    EXPECT_TRUE(form->LG1->isChecked());
    // LG1 belongs to no group, so choosing it a second time unchecks it, unlike the places, where
    // a second choice changes nothing.
    ChooseFromMenu(form->LG1, form->K1);
    EXPECT_FALSE(sheet.Large);
    EXPECT_FALSE(form->ReadSettings().Large);
}

// Each entry chosen from the menu: the worksheet's form, the check marks, what まとめて作る
// reads and what the preview draws follow it; choosing a checked place again keeps it.
TEST_F(UnitsFormTest, TheSheetsFormEntriesAsClicks) {
    // Starts away from 0, which is checked in a new window and would prove little as the first
    // choice, and comes back to it at the end. The double 3 is the choice of an entry already
    // checked.
    for (int32_t place : {2, 1, 3, 3, 0}) {
        SCOPED_TRACE(place);
        ChooseFromMenu(BlankEntry(place), form->K1);
        EXPECT_EQ(sheet.BlankPlace, place);
        for (int32_t other = 0; other < 4; ++other) {
            EXPECT_EQ(BlankEntry(other)->isChecked(), other == place);
        }
    }
    ChooseFromMenu(form->SB1, form->K1);
    EXPECT_TRUE(sheet.ScoreBox);
    EXPECT_TRUE(form->SB1->isChecked());
    ChooseFromMenu(BlankEntry(1), form->K1);
    EXPECT_TRUE(sheet.ScoreBox) << "the places leave the score box alone";

    // Sets the unit's operation, ranges and count so that the preview can be filled. ClickUnit
    // would not do here: it also chooses the unit's own place of the blank and would undo the
    // place chosen above.
    ClickUnitsControls(kUnits[0]);
    const Settings read = form->ReadSettings();  // what まとめて作る is given
    EXPECT_EQ(read.BlankPlace, 1);
    EXPECT_TRUE(read.ScoreBox);
    Click(form->Button1);
    ASSERT_TRUE(preview.isVisible());
    EXPECT_EQ(sheet.BlankPlace, 1) << "the preview draws the worksheet as chosen";
    EXPECT_TRUE(sheet.ScoreBox);
    preview.hide();
    ShowForm();
    ChooseFromMenu(form->SB1, form->K1);
    EXPECT_FALSE(sheet.ScoreBox);
    EXPECT_FALSE(form->ReadSettings().ScoreBox);
}

// A □ unit checks its place; any other unit brings back 答えをかく; the score box stays.
// The last settings bring back both.
TEST_F(UnitsFormTest, UnitsAndTheLastSettingsSetTheSheetsForm) {
    ChooseFromMenu(form->SB1, form->K1);
    ChooseFromMenu(form->U1->actions()[2]);  // 10をつくるたしざん
    EXPECT_EQ(sheet.BlankPlace, kBlankAtSecond);
    EXPECT_TRUE(form->BK3->isChecked());
    EXPECT_TRUE(sheet.ScoreBox);
    ChooseFromMenu(form->U1->actions()[0]);
    EXPECT_EQ(sheet.BlankPlace, kBlankAtAnswer);
    EXPECT_TRUE(form->BK1->isChecked());
    ChooseFromMenu(form->U1->actions()[3]);  // □をもとめるたしざん
    EXPECT_TRUE(form->BK4->isChecked());
    // The preview is what stores the settings, here with the mixed blank and the score box, so the
    // restart below has something to bring back.
    Click(form->Button1);
    ASSERT_TRUE(preview.isVisible());
    preview.hide();

    Restart();
    EXPECT_TRUE(form->BK1->isChecked()) << "a new run starts with the plain sheet";
    EXPECT_FALSE(form->SB1->isChecked());
    ChooseFromMenu(form->LS1);
    EXPECT_EQ(sheet.BlankPlace, kBlankMixed);
    EXPECT_TRUE(sheet.ScoreBox);
    EXPECT_TRUE(form->BK4->isChecked());
    EXPECT_TRUE(form->SB1->isChecked());
}

// A grid chosen from シートの形 sets the worksheet's grid and nothing else the window shows:
// every control stays as it was (the carry rule and boxes too, which a grid does not read);
// the count line tells the grid, and that those are not read. A place of the blank brings the
// problems back.
TEST_F(UnitsFormTest, TheGridEntriesSetTheGridAndLeaveTheControlsAlone) {
    Choose(form->RadioGroup1, 0);
    Type(form->Edit1, "0");
    Type(form->Edit2, "9");
    Type(form->Edit3, "0");
    Type(form->Edit4, "9");
    Type(form->Edit5, "0");
    Type(form->Edit6, "18");
    Choose(form->RadioGroup2, 1);  // すべてあり: 45 problems carry
    Click(form->ckb1);             // and none of them once the first ends in 0 (but 0)
    Choose(form->RadioGroup3, 1);
    ChooseFromMenu(form->BK3, form->K1);
    // With 0 to 9 and an ending in 0 the first number can only be 0, so there are at most ten
    // problems, 0＋0 to 0＋9, under any carry rule. Ten are too few for 20問, and the line is red
    // before a grid is chosen.
    const Snapshot before = Now();
    EXPECT_TRUE(StatusIsRed()) << before.status;

    // The count is the values of the first range times those of the second, 10 * 10 = 100 here. It
    // does not depend on the size of the grid, so both lines say 100.
    const struct {
        QAction* entry;
        int32_t rows;
        const char* status;
    } cases[] = {
        {form->GR1, kGrid10, "百ます：見出しの組み合わせ100通り（繰り上がりと0固定は使いません）"},
        {form->GR2, kGrid5, "25ます：見出しの組み合わせ100通り（繰り上がりと0固定は使いません）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        ChooseFromMenu(c.entry, form->K1);
        EXPECT_EQ(sheet.GridSize, c.rows);
        EXPECT_EQ(CheckedForms(), QStringList{c.entry->text()});
        Snapshot now = Now();
        EXPECT_EQ(now.status, c.status);
        EXPECT_FALSE(StatusIsRed());
        EXPECT_TRUE(StatusFits());
        EXPECT_EQ(form->ReadSettings().GridSize, c.rows) << "what まとめて作る is given";
        // Puts the two expected differences back to their old values, so that the comparison fails
        // on any other control or setting that a grid entry changes.
        now.sheet.GridSize = 0;
        now.status = before.status;
        EXPECT_EQ(now, before) << "only the grid and the line";
    }
    EXPECT_EQ(sheet.BlankPlace, kBlankAtSecond) << "kept for when the problems come back";

    // Ranges that cannot fill the grid are told in red, in the core's words.
    Type(form->Edit2, "3");
    EXPECT_EQ(Status(), "「第１項」の範囲にちがう数が5こありません。25ますをうめられません");
    EXPECT_TRUE(StatusIsRed());
    EXPECT_TRUE(StatusFits());
    Type(form->Edit2, "9");
    // Any first number can meet any second one in a grid, so one pair outside the answer range is
    // enough to refuse it: 9 + 9 = 18 is above 17.
    Type(form->Edit6, "17");
    EXPECT_EQ(Status(), "「答え」の範囲の外に出るますがあります。25ますをうめられません");
    EXPECT_TRUE(StatusFits());
    Type(form->Edit6, "18");

    ChooseFromMenu(form->BK3, form->K1);
    EXPECT_EQ(sheet.GridSize, 0);
    EXPECT_EQ(CheckedForms(), QStringList{QStringLiteral("□が2つめ")});
    Snapshot after = Now();
    after.focus = before.focus;  // on the range field typed last
    EXPECT_EQ(after, before) << "the problems' count line again";
}

// プレビュー of a grid the ranges cannot fill: the core's refusal in the error box, no preview,
// nothing stored; once they fill it, the preview holds the grid's heads.
TEST_F(UnitsFormTest, APreviewOfAGridTheRangesCannotFillIsRefused) {
    ChooseFromMenu(form->GR1, form->K1);
    ChooseFromMenu(form->U1->actions()[0]);  // 10までのたしざん: the grid goes
    EXPECT_EQ(sheet.GridSize, 0);
    ChooseFromMenu(form->GR1, form->K1);  // 1..9 and 1..9: nine numbers each
    EXPECT_EQ(Status(), "「第１項」の範囲にちがう数が10こありません。百ますをうめられません");
    const Worksheet before = sheet;
    Click(form->Button1);
    Settle();
    EXPECT_FALSE(preview.isVisible());
    EXPECT_EQ(
        messages.shown(),
        (std::vector<Message>{{ApplicationTitle(),
                               "「第１項」の範囲にちがう数が10こありません。百ますをうめられません",
                               MessageIcon::kError}}));
    // The refusal comes before the range fields are taken over, so the worksheet's settings equal
    // the copy made before the click.
    EXPECT_EQ(Settings(sheet), Settings(before)) << "the ranges are not taken";
    EXPECT_FALSE(form->LS1->isEnabled());
    EXPECT_EQ(LoadLastSettings(), std::nullopt);

    messages.clear();
    // Now both ranges hold exactly the ten numbers 0 to 9 and the answers reach from 0 to 18, so
    // the grid can be filled and all ten numbers must be used on each side.
    Type(form->Edit1, "0");
    Type(form->Edit3, "0");
    Type(form->Edit5, "0");
    Type(form->Edit6, "18");
    Click(form->Button1);
    ASSERT_TRUE(preview.isVisible());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(sheet.ProblemCount, 10);
    // The heads of row k and column k share slot k, as First and Second. Ten slots whose values
    // make a set of ten digits leave no room for a repeated head.
    std::set<int32_t> rows, columns;
    for (int32_t k = 1; k <= 10; ++k) {
        rows.insert(sheet.Problems[k].First);
        columns.insert(sheet.Problems[k].Second);
    }
    const std::set<int32_t> digits{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(rows, digits);
    EXPECT_EQ(columns, digits);
}

// A grid unit sets the window's ranges and the grid (checked in シートの形); any other unit
// takes the grid away and checks its place of the blank.
TEST_F(UnitsFormTest, TheGridUnitsSetTheGridAndTheOtherUnitsTakeItAway) {
    // Finds a unit by its caption, so this test does not depend on the order of the units. An
    // unknown caption is a failure, and the first entry is returned because the lambda needs a
    // result.
    const auto unitNamed = [&](std::string_view caption) {
        for (std::size_t u = 0; u < std::size(kUnits); ++u) {
            if (kUnits[u].caption == caption) return form->U1->actions()[static_cast<qsizetype>(u)];
        }
        ADD_FAILURE() << "no unit " << caption;
        return form->U1->actions()[0];
    };
    ChooseFromMenu(unitNamed("百ますひきざん"));
    EXPECT_EQ(sheet.GridSize, kGrid10);
    EXPECT_EQ(CheckedForms(), QStringList{QStringLiteral("百ます（10×10）")});
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 1);
    // The answer range is exactly what the heads can give: 10 - 9 = 1 at the least and 19 - 0 = 19
    // at the most. The last field is the sheet number, which the unit leaves at 0.
    EXPECT_EQ(Now().texts, (std::array<std::string, 7>{"10", "19", "0", "9", "1", "19", "0"}));
    EXPECT_EQ(Status(), "百ます：見出しの組み合わせ100通り（繰り下がりと0固定は使いません）");
    ChooseFromMenu(unitNamed("百ますたしざん"));
    EXPECT_EQ(sheet.GridSize, kGrid10);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
    ChooseFromMenu(unitNamed("□をもとめるひきざん（10まで）"));
    EXPECT_EQ(sheet.GridSize, 0);
    EXPECT_EQ(CheckedForms(), QStringList{QStringLiteral("まぜる")});
    EXPECT_EQ(Status(), "作れる問題：45通り");
    ChooseFromMenu(unitNamed("百ますたしざん"));
    ChooseFromMenu(unitNamed("なんじゅうのたしざん"));
    EXPECT_EQ(sheet.GridSize, 0);
    EXPECT_EQ(CheckedForms(), QStringList{QStringLiteral("答えをかく")});
}

// 前回の設定 brings back a grid, as the next run finds it stored: the worksheet's grid, the
// menu's check mark and the count line; the next プレビュー draws the grid again.
TEST_F(UnitsFormTest, TheLastSettingsBringBackAGrid) {
    Choose(form->RadioGroup1, 0);
    Type(form->Edit1, "3");
    Type(form->Edit2, "7");
    Type(form->Edit3, "10");
    Type(form->Edit4, "50");
    // The answer bounds are the exact extremes of the grid, 3 + 10 = 13 and 7 + 50 = 57; one less
    // room on either side and the preview would be refused.
    Type(form->Edit5, "13");
    Type(form->Edit6, "57");
    Choose(form->RadioGroup3, 0);
    ChooseFromMenu(form->GR2, form->K1);
    Click(form->Button1);
    ASSERT_TRUE(preview.isVisible());
    preview.hide();

    Restart();
    EXPECT_EQ(sheet.GridSize, 0) << "a new run starts with problems";
    EXPECT_EQ(CheckedForms(), QStringList{QStringLiteral("答えをかく")});
    ChooseFromMenu(form->LS1);
    EXPECT_EQ(sheet.GridSize, kGrid5);
    EXPECT_EQ(CheckedForms(), QStringList{QStringLiteral("25ます（5×5）")});
    // 3 to 7 are 5 numbers and 10 to 50 are 41, so 5 * 41 = 205 pairs of heads.
    EXPECT_EQ(Status(), "25ます：見出しの組み合わせ205通り（繰り上がりと0固定は使いません）");
    Click(form->Button1);
    ASSERT_TRUE(preview.isVisible());
    EXPECT_TRUE(messages.shown().empty());
    // The grid decides the number of slots, one for each row, although 10問 was chosen.
    EXPECT_EQ(sheet.ProblemCount, kGrid5);
    for (int32_t k = 1; k <= kGrid5; ++k) {
        EXPECT_TRUE(sheet.Problems[k].First >= 3 && sheet.Problems[k].First <= 7);
        EXPECT_TRUE(sheet.Problems[k].Second >= 10 && sheet.Problems[k].Second <= 50);
    }
}

TEST_F(UnitsFormTest, ARefusedPreviewStoresNothing) {
    Choose(form->RadioGroup1, 0);
    Choose(form->RadioGroup3, 1);
    Type(form->Edit2, "x");
    Click(form->Button1);
    Settle();
    ASSERT_FALSE(preview.isVisible());
    EXPECT_EQ(messages.shown().size(), 1u) << "the field is refused";
    EXPECT_FALSE(form->LS1->isEnabled());
    EXPECT_EQ(LoadLastSettings(), std::nullopt);
}

TEST_F(UnitsFormTest, ABadStoreIsIgnored) {
    // Makes a step to be run later, after good settings were stored. The name and value are
    // captured by copy because the step outlives this call, and the QSettings inside it is
    // destroyed when the step ends, which writes the change out before the settings are loaded.
    auto set = [](const char* name, const QVariant& value) {
        return [name, value] {
            QSettings store(QSettings::NativeFormat, QSettings::UserScope, "hakorune", "hakorune");
            store.setValue(QString("LastSettings/") + name, value);
        };
    };
    // Overwrites the whole store with the given bytes, past QSettings, to imitate a file damaged
    // from outside. The ASSERT inside leaves only this step.
    auto file = [](const QByteArray& bytes) {
        return [bytes] {
            QFile out(StoreFile());
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(bytes);
        };
    };
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    // Every case spoils one thing and expects the whole store to be ignored, not just the bad
    // field: 15, for instance, is neither of the two counts the window offers.
    const Case cases[] = {
        {"operation 7", set("Operation", "7")},
        {"count 15", set("ProblemCount", "15")},
        {"a range that is no number", set("FirstMax", "abc")},
        {"a box that is a list", set("ckb1", QStringList{"1", "0"})},
        {"a field missing",
         [] {
             QSettings store(QSettings::NativeFormat, QSettings::UserScope, "hakorune", "hakorune");
             store.remove("LastSettings/CarryMode");
         }},
        {"a file of rubbish", file(QByteArray("\xff\xfe[LastSettings\0\x01=\n=\n[", 20))},
        {"an empty file", file({})},
        {"a folder in the file's place",
         [] {
             QFile::remove(StoreFile());
             ASSERT_TRUE(QDir().mkpath(StoreFile()));
         }},
    };
    Settings good = kUnits[0].settings;
    // A unit keeps its count beside its settings, not in them, so one that the store accepts is
    // set here.
    good.ProblemCount = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearStore();
        // ClearStore removes a file but not a folder, so a folder left at this path, as the last
        // case makes one, is taken away separately before good settings are stored.
        QDir(StoreFile()).removeRecursively();
        StoreLastSettings(good);
        // Shows that the untouched store loads, so the empty result after the step can only come
        // from what the step spoiled.
        ASSERT_EQ(LoadLastSettings(), good);
        c.spoil();
        EXPECT_EQ(LoadLastSettings(), std::nullopt);
        Restart();
        EXPECT_FALSE(form->LS1->isEnabled());
        Snapshot start = Now();
        EXPECT_EQ(start.items, (std::array{-1, -1, -1, -1}));
        // The disabled entry cannot be chosen from the menu, so its handler is called directly. It
        // has to find the bad store by itself and leave the window as it was, without a message.
        form->LS1Click();  // even when reached otherwise
        EXPECT_EQ(Now(), start);
        EXPECT_TRUE(messages.shown().empty());
    }
    // The last case leaves a folder where the store's file belongs. SetUp of a later test would
    // not remove it, and that test could not store anything.
    QDir(StoreFile()).removeRecursively();
}

}  // namespace
}  // namespace hakorune::test
