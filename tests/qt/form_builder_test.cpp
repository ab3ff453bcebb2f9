// The windows the builder makes from their declarations: the settings window against its
// design, the builder's event wiring on a small window, and a modal dialog.
#include <QComboBox>
#include <QDialog>
#include <QLayout>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <map>

#include "qt/error_handler.h"
#include "settings_fixture.h"

namespace hakorune::test {
namespace {

// The casts go from type to type because Qt has no common accessor for a control's text. A widget
// that matches none of them gives a null QString, which Qt compares equal to the empty caption in
// a table row.
QString CaptionOf(QWidget* widget) {
    if (auto* group = qobject_cast<QGroupBox*>(widget)) return group->title();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    return {};
}

using SettingsLayoutTest = SettingsFixture;

// The settings window as designed, written out here on its own: a wrong place, caption, font
// or colour in the window's declaration shows as a difference.
struct Designed {
    const char* name;
    const char* parent;  // "": the client area
    // Relative to the parent named above, as QWidget::geometry() is: Edit1 at (8, 24) in GroupBox1
    // at (16, 128) appears at (24, 152) of the client area.
    QRect place;
    const char* caption;  // "": none
    const char* items;    // radio items, '\n' between them
    // Compared for radio groups only; the 1 in the other rows is never read.
    int columns;
    const char* face;  // "": the window's font ("System", 18 px)
    // Read only when a face is given, so rows with the window's font hold 0.
    int pixels;
    QColor color;  // invalid: the window-text colour
    // The control's own state, not the one it inherits: GroupBox1 is false here while Edit1 and
    // Label2 inside it are true. QWidget::isEnabled() would report those children as disabled.
    bool enabled;
};

const QColor kRedText(255, 0, 0);
// Full-width letters, compared as an exact string with the family of the widget's font; a
// half-width spelling is a different name.
const char kMincho[] = "ＭＳ 明朝";
const char kGothic[] = "ＭＳ ゴシック";

// clang-format off
const Designed kDesigned[] = {
    {"Label5", "", {140, 150, 29, 29}, "", "", 1, kGothic, 29, kRedText, true},
    {"Label6", "", {308, 148, 18, 35}, "=", "", 1, kGothic, 35, kRedText, true},
    {"Label7", "", {152, 88, 64, 16}, "問題番号", "", 1, kMincho, 16, {}, true},
    {"Panel3", "", {332, 128, 129, 65}, "", "", 1, "", 0, {}, true},
    {"Panel2", "", {172, 128, 129, 65}, "", "", 1, "", 0, {}, true},
    {"Panel1", "", {8, 128, 129, 65}, "", "", 1, "", 0, {}, true},
    {"RadioGroup1", "", {9, 0, 104, 57}, "", "たしざん\nひきざん", 1, kMincho, 16, {}, true},
    {"GroupBox1", "", {16, 128, 113, 57}, "第１項", "", 1, kMincho, 16, {}, false},
    {"Label2", "GroupBox1", {48, 28, 16, 16}, "～", "", 1, kMincho, 16, {}, true},
    {"Edit1", "GroupBox1", {8, 24, 33, 27}, "0", "", 1, kMincho, 19, {}, true},
    {"Edit2", "GroupBox1", {72, 24, 33, 27}, "0", "", 1, kMincho, 19, {}, true},
    {"GroupBox2", "", {180, 128, 113, 57}, "第２項", "", 1, kMincho, 16, {}, false},
    {"Label3", "GroupBox2", {48, 28, 16, 16}, "～", "", 1, kMincho, 16, {}, true},
    {"Edit3", "GroupBox2", {8, 24, 33, 27}, "0", "", 1, kMincho, 19, {}, true},
    {"Edit4", "GroupBox2", {72, 24, 33, 27}, "0", "", 1, kMincho, 19, {}, true},
    {"GroupBox3", "", {340, 128, 113, 57}, "答え", "", 1, kMincho, 16, {}, false},
    {"Label4", "GroupBox3", {48, 28, 16, 16}, "～", "", 1, kMincho, 16, {}, true},
    {"Edit5", "GroupBox3", {8, 24, 33, 27}, "0", "", 1, kMincho, 19, {}, true},
    {"Edit6", "GroupBox3", {72, 24, 33, 27}, "0", "", 1, kMincho, 19, {}, true},
    {"RadioGroup2", "", {120, 0, 161, 79}, "繰り上がり・下がり", "すべてなし\nすべてあり\n混合", 1, kMincho, 16, {}, true},
    {"Button1", "", {464, 120, 105, 33}, "プレビュー", "", 1, kMincho, 19, {}, false},
    {"Button2", "", {464, 159, 105, 33}, "終了", "", 1, kMincho, 16, {}, true},
    {"RadioGroup3", "", {8, 80, 129, 41}, "問題数", "10問\n20問", 2, kMincho, 16, {}, true},
    {"Edit7", "", {224, 86, 41, 24}, "0", "", 1, kMincho, 16, {}, true},
    {"Panel4", "", {288, 0, 145, 113}, "", "", 1, "", 0, {}, true},
    {"ckb1", "Panel4", {8, 8, 113, 25}, "第1項の0固定", "", 1, kMincho, 16, {}, true},
    {"ckb2", "Panel4", {8, 32, 113, 25}, "第2項の0固定", "", 1, kMincho, 16, {}, true},
    {"ckb3", "Panel4", {8, 56, 129, 25}, "第1項の00固定", "", 1, kMincho, 16, {}, true},
    {"ckb4", "Panel4", {8, 80, 129, 25}, "第2項の00固定", "", 1, kMincho, 16, {}, true},
    {"RadioGroup4", "", {440, 0, 129, 113}, "3つの数の計算", "加法\n減法\n加減混合", 1, "", 0, {}, true},
};
// clang-format on

TEST_F(SettingsLayoutTest, EveryControlIsBuiltAsDesigned) {
    QWidget* client = form->centralWidget();
    EXPECT_EQ(client->font().family(), QStringLiteral("System"));
    EXPECT_EQ(client->font().pixelSize(), 18);
    // One running index for each parent, because positions in children() can be compared only
    // between siblings.
    std::map<QWidget*, int> lastIndexInParent;
    int controls = 0;
    for (const Designed& d : kDesigned) {
        SCOPED_TRACE(d.name);
        // The search is recursive, so a field inside a group box is found from the client area
        // too.
        auto* widget = client->findChild<QWidget*>(QString::fromUtf8(d.name));
        ASSERT_NE(widget, nullptr);
        ++controls;

        // An empty parent string, whose first character is the terminating 0, stands for the
        // client area.
        QWidget* parent =
            *d.parent == 0 ? client : client->findChild<QWidget*>(QString::fromUtf8(d.parent));
        // The test must stop here on a mismatch: the parent is dereferenced below for its child
        // list. A parent name that is not found gives null and fails here as well.
        ASSERT_EQ(widget->parentWidget(), parent);
        EXPECT_EQ(widget->geometry(), d.place);
        EXPECT_TRUE(widget->isVisible());

        // Creation order is stacking order: each control lies above the ones before it.
        const int index = static_cast<int>(parent->children().indexOf(widget));
        // The -1 lets the first sibling pass at index 0. Only the order is compared, not the exact
        // index, since a parent may also hold children that have no row in the table.
        EXPECT_GT(index, lastIndexInParent.count(parent) ? lastIndexInParent[parent] : -1);
        lastIndexInParent[parent] = index;

        EXPECT_EQ(CaptionOf(widget), QString::fromUtf8(d.caption));
        if (auto* group = qobject_cast<RadioGroup*>(widget)) {
            QStringList items;
            // Joining the item texts with a line break gives the form the table uses, so number,
            // order and wording are checked in one comparison.
            for (int i = 0; i < group->Count(); ++i) items << group->Item(i)->text();
            EXPECT_EQ(items.join(u'\n'), QString::fromUtf8(d.items));
            EXPECT_EQ(group->Columns(), d.columns);
        } else {
            // This checks the table row rather than the widget: items written for another kind of
            // control would otherwise go unnoticed.
            EXPECT_EQ(*d.items, 0) << "only a radio group has items";
        }

        if (*d.face == 0) {
            EXPECT_EQ(widget->font(), client->font()) << "the window's font";
        } else {
            // QFont::family() returns the family that was asked for, so this holds on a machine
            // where the font is not installed and another one is drawn.
            EXPECT_EQ(widget->font().family(), QString::fromUtf8(d.face));
            EXPECT_EQ(widget->font().pixelSize(), d.pixels);
        }
        // The Active group is named outright because a palette asked without one answers for the
        // widget's current state, and the disabled group boxes would then give their greyed
        // colour.
        const QColor text = widget->palette().color(QPalette::Active, QPalette::WindowText);
        if (d.color.isValid()) {
            EXPECT_EQ(text, d.color);
        } else {
            EXPECT_EQ(text, client->palette().color(QPalette::Active, QPalette::WindowText));
        }
        EXPECT_EQ(IsControlEnabled(*widget), d.enabled);
    }
    // Nothing built beyond the design: every named control of the window is in the table.
    int named = 0;
    // Widgets without a name and those with Qt's own qt_ prefix do not count. Every row was found
    // above, so equal counts mean no extra control; a second widget with a name already in the
    // table would also raise the count.
    for (QWidget* w : client->findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_")) ++named;
    }
    EXPECT_EQ(named, controls);
}

// The members are the built controls.
TEST_F(SettingsLayoutTest, EachMemberHoldsTheControlOfItsName) {
    QWidget* client = form->centralWidget();
    // Each member pointer is converted to QWidget* so that one table can hold controls of
    // different types. The comparison below is of addresses, and the layout test is the one that
    // asserts a control of each name exists.
    const std::pair<const char*, QWidget*> members[] = {
        {"Label5", form->Label5},
        {"Label6", form->Label6},
        {"Label7", form->Label7},
        {"Panel3", form->Panel3},
        {"Panel2", form->Panel2},
        {"Panel1", form->Panel1},
        {"RadioGroup1", form->RadioGroup1},
        {"GroupBox1", form->GroupBox1},
        {"Label2", form->Label2},
        {"Edit1", form->Edit1},
        {"Edit2", form->Edit2},
        {"GroupBox2", form->GroupBox2},
        {"Label3", form->Label3},
        {"Edit3", form->Edit3},
        {"Edit4", form->Edit4},
        {"GroupBox3", form->GroupBox3},
        {"Label4", form->Label4},
        {"Edit5", form->Edit5},
        {"Edit6", form->Edit6},
        {"RadioGroup2", form->RadioGroup2},
        {"Button1", form->Button1},
        {"Button2", form->Button2},
        {"RadioGroup3", form->RadioGroup3},
        {"Edit7", form->Edit7},
        {"Panel4", form->Panel4},
        {"ckb1", form->ckb1},
        {"ckb2", form->ckb2},
        {"ckb3", form->ckb3},
        {"ckb4", form->ckb4},
        {"RadioGroup4", form->RadioGroup4},
    };
    for (auto [name, member] : members) {
        EXPECT_EQ(member, client->findChild<QWidget*>(QString::fromUtf8(name))) << name;
    }
    EXPECT_EQ(form->objectName(), QStringLiteral("MForm"));
    // The menu bar belongs to the main window and not to the client area, so the name lookup used
    // above would not reach it.
    EXPECT_EQ(form->MainMenu1, form->menuBar());
    EXPECT_EQ(form->MainMenu1->objectName(), QStringLiteral("MainMenu1"));
    EXPECT_EQ(form->F1->objectName(), QStringLiteral("F1"));
    EXPECT_EQ(form->KQ1->objectName(), QStringLiteral("KQ1"));
    EXPECT_EQ(form->H1->objectName(), QStringLiteral("H1"));
}

TEST_F(SettingsLayoutTest, TheClientAreaLiesUnderTheMenuBarAndTheWindowKeepsItsSize) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Hakorune Ver1.3"));
    const QRect client = form->centralWidget()->geometry();
    EXPECT_EQ(client.size(), QSize(577, 203));
    EXPECT_EQ(client.left(), 0);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a menu bar 22 pixels
    // high at the top ends at row 21, and the client area starts at 22.
    EXPECT_EQ(client.top(), form->MainMenu1->geometry().bottom() + 1);
    // Without this a menu bar of no height would satisfy the line above, with bottom() at -1 and
    // the client area at 0.
    EXPECT_GT(form->MainMenu1->height(), 0);
    // The status line lies under the client area (tests/qt/units_form_test.cpp).
    EXPECT_EQ(form->size(),
              QSize(577, form->MainMenu1->height() + 203 + form->statusBar()->height()));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(form->minimumSize(), form->size());
    EXPECT_EQ(form->maximumSize(), form->size());
}

TEST_F(SettingsLayoutTest, TheMenuHasFileWithQuitAndAHelpItemThatActsDirectly) {
    const QList<QAction*> top = form->MainMenu1->actions();
    // Asserted, not just expected, because entries up to index 3 are read below.
    ASSERT_EQ(top.size(), 4)
        << "with 単元 and シートの形 between them (tests/qt/units_form_test.cpp)";
    EXPECT_EQ(top[0], form->F1->menuAction());
    EXPECT_EQ(top[0]->text(), QStringLiteral("ﾌｧｲﾙ(&F)"));
    EXPECT_EQ(form->F1->actions(), (QList<QAction*>{form->MK1, form->MX1, form->KQ1}));
    EXPECT_EQ(form->MX1->text(), QStringLiteral("まぜたシート(&X)..."));
    EXPECT_EQ(form->MK1->text(), QStringLiteral("まとめて作る(&M)..."));
    EXPECT_EQ(form->KQ1->text(), QStringLiteral("終了(&Q)"));
    EXPECT_EQ(top[3], form->H1);
    EXPECT_EQ(form->H1->text(), QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    EXPECT_EQ(form->H1->menu(), nullptr);
    // A native menu bar is taken out of the window by the platform, and the height sums of the
    // layout test would no longer hold.
    EXPECT_FALSE(form->MainMenu1->isNativeMenuBar());
}

// What the window shows: the coloured frames around the (opaque) range groups, the red signs.
TEST_F(SettingsLayoutTest, TheRangeGroupsSitInColouredFramesAndTheSignsAreRed) {
    // Label5 is built with an empty caption, so an operation has to be chosen before there is a
    // sign to look for in the picture.
    Choose(form->RadioGroup1, 1);
    // A field with the focus draws a blinking cursor; without it the picture does not depend on
    // the moment it is taken.
    form->Edit1->clearFocus();
    // The picture has its origin at the client area's corner, so the designed places serve as
    // pixel positions, as long as one widget unit is one pixel.
    const QImage shot = form->centralWidget()->grab().toImage();
    const QColor green(0, 128, 0);
    const QColor purple(128, 0, 128);
    // The group boxes cover the panels with the grey of the window (the style may shade
    // their inside a little).
    auto grey = [](QColor c) {
        // Any light neutral colour passes: (240, 240, 240) does, (128, 128, 128) is too dark, and
        // the panels' green and purple have unequal channels.
        return c.red() == c.green() && c.green() == c.blue() && c.red() > 200;
    };
    struct Probe {
        const char* where;
        QPoint at;
        QColor expected;  // invalid: the window's grey
    };
    // The points follow from the designed places. Panel1 covers x 8 to 136 and y 128 to 192,
    // GroupBox1 x 16 to 128 and y 128 to 184, so (12, 160) and (70, 189) fall on the strip between
    // them. Inside GroupBox2, (230, 176) lies between Edit3, which ends at x 220, and Edit4, which
    // starts at 252, and below Label3, which ends at y 171. A control that is moved needs its
    // probe moved too.
    const Probe probes[] = {
        {"Panel1, left of GroupBox1", {12, 160}, green},
        {"Panel1, below GroupBox1", {70, 189}, green},
        {"Panel2, right of GroupBox2", {297, 160}, green},
        {"Panel3, left of GroupBox3", {336, 160}, purple},
        {"inside GroupBox1, under the caption", {20, 176}, {}},
        {"inside GroupBox2, between the fields", {230, 176}, {}},
        {"inside GroupBox3, between the fields", {390, 176}, {}},
        {"the bare window", {200, 116}, {}},
    };
    for (const Probe& p : probes) {
        const QColor seen = shot.pixelColor(p.at);
        if (p.expected.isValid()) {
            EXPECT_EQ(seen, p.expected) << p.where;
        } else {
            EXPECT_TRUE(grey(seen)) << p.where << ": " << FromQString(seen.name());
        }
    }
    // One pixel of pure red is enough, since smoothing may blend the edges of a glyph. The bounds
    // are inclusive because right() and bottom() are the last pixels inside. The labels passed in
    // are direct children of the client area, so their geometry is already in the picture's
    // coordinates.
    auto hasRed = [&](const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (shot.pixelColor(x, y) == QColor(255, 0, 0)) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(hasRed(form->Label5->geometry())) << "the operator sign";
    EXPECT_TRUE(hasRed(form->Label6->geometry())) << "the equals sign";
    // The counter-check: a label in the normal text colour must have no red, or the search would
    // prove nothing.
    EXPECT_FALSE(hasRed(form->Label7->geometry()));
}

// The builder's wiring, on a small window.
class SmallForm final : public QWidget {
public:
    SmallForm();
    // The three pointers are null until BuildForm fills them through the table's Member entries.
    // The controls are children of the window, which deletes them.
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button1 = nullptr;
    // Empty lambdas rather than empty functions: a handler that runs before a test sets its own
    // would otherwise throw std::bad_function_call.
    std::function<void()> onExit = [] {};
    std::function<void()> onClick = [] {};
    // The table is a compile-time constant and can name only fixed methods, so these forward to a
    // function that each test replaces at run time.
    void Edit1Exit() { onExit(); }
    void Button1Click() { onClick(); }
};

// The event of an edit runs when the focus leaves it, that of a button when it is clicked. With no
// Tab order declared, the order of these rows is the Tab order: Edit1, Edit2, Button1.
constexpr ControlDecl<SmallForm> kSmall[] = {
    {.name = "Edit1",
     .member = Member<&SmallForm::Edit1>,
     .kind = Kind::kEdit,
     .left = 8,
     .top = 8,
     .width = 80,
     .height = 24,
     .caption = "0",
     .event = &SmallForm::Edit1Exit},
    {.name = "Edit2",
     .member = Member<&SmallForm::Edit2>,
     .kind = Kind::kEdit,
     .left = 8,
     .top = 40,
     .width = 80,
     .height = 24},
    {.name = "Button1",
     .member = Member<&SmallForm::Button1>,
     .kind = Kind::kButton,
     .left = 100,
     .top = 8,
     .width = 80,
     .height = 30,
     .caption = "Go",
     .event = &SmallForm::Button1Click},
};

constexpr FormDecl<SmallForm> kSmallForm{.name = "SmallForm",
                                         .caption = "small",
                                         .clientWidth = 300,
                                         .clientHeight = 200,
                                         .border = Border::kSizeable,
                                         .controls = kSmall,
                                         .centred = false};

// Defined down here because the tables need the complete class for their member pointers, and the
// constructor needs the tables.
SmallForm::SmallForm() { BuildForm(*this, kSmallForm); }

class BuilderTest : public testing::Test {
protected:
    // The tests depend on an active window: in an inactive one setFocus() only marks the control
    // to get the focus later, and QApplication::focusWidget() would not name it.
    void SetUp() override {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Declared before the window, so it is destroyed after it and is still there while the window
    // goes away.
    CapturedMessages messages;
    SmallForm window;
};

TEST_F(BuilderTest, AThrowingHandlerIsReportedOnceAndTheWindowCarriesOn) {
    int runs = 0;
    // The count rises before the throw, so it shows that the second click still reaches the
    // handler after the first one failed.
    window.onClick = [&] {
        ++runs;
        throw std::runtime_error("壊れました");
    };
    QTest::mouseClick(window.Button1, Qt::LeftButton);
    QTest::mouseClick(window.Button1, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    const Message box{ApplicationTitle(), "壊れました", MessageIcon::kError};
    // Two clicks, two boxes: a report made both by the builder and by the application's safety net
    // would give four.
    EXPECT_EQ(messages.shown(), (std::vector<Message>{box, box}));
}

TEST_F(BuilderTest, AThrowingExitHandlerIsReportedOnceTheFocusHasMoved) {
    window.onExit = [] { throw std::runtime_error("だめです"); };
    window.Edit1->setFocus();
    QTest::keyClick(window.Edit1, Qt::Key_Tab);
    EXPECT_TRUE(messages.shown().empty()) << "not while the key press is delivered";
    // The report waits for the event loop, which runs only here; keyClick delivers its events
    // directly and returns.
    QTest::qWait(10);
    EXPECT_EQ(messages.shown(),
              (std::vector<Message>{{ApplicationTitle(), "だめです", MessageIcon::kError}}));
    // The failed handler does not hold the focus back: it has still gone to the next field.
    EXPECT_EQ(QApplication::focusWidget(), window.Edit2);
}

TEST_F(BuilderTest, TheExitHandlerRunsOnlyWhenTheFocusMovesToAnotherControlOfTheWindow) {
    int exits = 0;
    window.onExit = [&] { ++exits; };
    QLineEdit* edit1 = window.Edit1;
    edit1->setFocus();
    // Enter makes a QLineEdit emit editingFinished without losing the focus, so wiring based on
    // that signal would be caught here.
    QTest::keyClick(edit1, Qt::Key_Return);
    EXPECT_EQ(exits, 0) << "Enter";

    // Activating another window also sends the field a focus-out event, which must be told apart
    // from a move inside the window.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(exits, 0) << "another window took the focus";
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Qt gives a reactivated window its former focus widget back. The Tab below needs that, or it
    // would start from another control.
    ASSERT_EQ(QApplication::focusWidget(), edit1);

    QTest::keyClick(edit1, Qt::Key_Tab);
    EXPECT_EQ(exits, 1) << "Tab";
    // Tab left the focus in Edit2, so the field has to be entered again first; entering runs
    // nothing, and only the click on Edit2 brings the count to 2.
    QTest::mouseClick(edit1, Qt::LeftButton);
    QTest::mouseClick(window.Edit2, Qt::LeftButton);
    EXPECT_EQ(exits, 2) << "a click elsewhere";

    // Hiding a window takes the focus from its field as well, and the count must stay where the
    // click left it.
    edit1->setFocus();
    window.hide();
    EXPECT_EQ(exits, 2) << "the window hidden with the focus in the field";
}

TEST_F(BuilderTest, TheWindowIsItsOwnClientAreaAndTabGoesInCreationOrder) {
    EXPECT_EQ(window.objectName(), QStringLiteral("SmallForm"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("small"));
    // A plain QWidget has no menu bar or central widget, so the declared client size is the size
    // of the whole window and the controls are its direct children.
    EXPECT_EQ(window.size(), QSize(300, 200));
    EXPECT_EQ(window.Edit1->parentWidget(), &window);
    EXPECT_EQ(window.Edit2->geometry(), QRect(8, 40, 80, 24));
    EXPECT_EQ(window.Button1->text(), QStringLiteral("Go"));
    window.Edit1->setFocus();
    QTest::keyClick(window.Edit1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.Edit2);
    QTest::keyClick(window.Edit2, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.Button1);
    window.resize(400, 300);
    EXPECT_EQ(window.size(), QSize(400, 300)) << "a sizeable window";
}

// A modal dialog declared like the windows: a label, a field, a radio group, an OK button
// that is the default and a cancel button.
class TinyDialog final : public QDialog {
public:
    // The optional parent is handed to QDialog; the controls are made afterwards by BuildForm.
    explicit TinyDialog(QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    // Gets one entry each time the group's handler runs, so a test sees both how often it ran and
    // which item was chosen at the time.
    std::vector<int> chosen;
    int oks = 0;
    int cancels = 0;
    void RadioGroup1Click() { chosen.push_back(RadioGroup1->ItemIndex()); }
    // Counted apart from the result, so a test can tell that the button's handler ran and that the
    // dialog was not merely closed with the same code.
    void OkButtonClick() {
        ++oks;
        accept();
    }
    // QDialog rejects on Esc by itself, without any button; this count is what shows that the
    // cancel button was pressed.
    void CancelButtonClick() {
        ++cancels;
        reject();
    }
};

// Only the radio group sets a font of its own; the other rows take the one declared for the
// dialog. The label has no event and is left out of the Tab order below.
constexpr ControlDecl<TinyDialog> kTinyControls[] = {
    {.name = "Label1",
     .member = Member<&TinyDialog::Label1>,
     .kind = Kind::kLabel,
     .left = 8,
     .top = 8,
     .width = 60,
     .height = 16,
     .caption = "枚数"},
    {.name = "Edit1",
     .member = Member<&TinyDialog::Edit1>,
     .kind = Kind::kEdit,
     .left = 72,
     .top = 6,
     .width = 41,
     .height = 24,
     .caption = "1"},
    {.name = "RadioGroup1",
     .member = Member<&TinyDialog::RadioGroup1>,
     .kind = Kind::kRadioGroup,
     .left = 8,
     .top = 36,
     .width = 150,
     .height = 60,
     .caption = "並べ方",
     .items = "たて\nよこ",
     .font = {.face = "ＭＳ 明朝", .pixels = 16},
     .event = &TinyDialog::RadioGroup1Click},
    {.name = "OkButton",
     .member = Member<&TinyDialog::OkButton>,
     .kind = Kind::kBitBtn,
     .left = 8,
     .top = 104,
     .width = 80,
     .height = 30,
     .caption = "OK",
     .glyph = Glyph::kOk,
     .event = &TinyDialog::OkButtonClick},
    {.name = "CancelButton",
     .member = Member<&TinyDialog::CancelButton>,
     .kind = Kind::kBitBtn,
     .left = 96,
     .top = 104,
     .width = 80,
     .height = 30,
     .caption = "キャンセル",
     .glyph = Glyph::kCancel,
     .event = &TinyDialog::CancelButtonClick},
};

// Each name must match a row of the table, since an unknown one makes BuildForm throw, as the last
// builder test shows.
constexpr std::string_view kTinyTabOrder[] = {"Edit1", "RadioGroup1", "OkButton", "CancelButton"};

constexpr FormDecl<TinyDialog> kTinyDialog{.name = "TinyDialog",
                                           .caption = "まとめて",
                                           .clientWidth = 200,
                                           .clientHeight = 144,
                                           .font = {.face = "System", .pixels = 16},
                                           .border = Border::kFixed,
                                           .controls = kTinyControls,
                                           .tabOrder = kTinyTabOrder,
                                           .centred = true,
                                           .defaultButton = "OkButton",
                                           .cancelButton = "CancelButton"};

TinyDialog::TinyDialog(QWidget* parent) : QDialog(parent) { BuildForm(*this, kTinyDialog); }

// Runs the dialog modally; `act` is what the person does once it is up.
int RunModal(TinyDialog& dialog, std::function<void()> act) {
    // Queued before exec() and run by the dialog's own event loop. With the dialog as context, the
    // call is dropped if the dialog is gone by then.
    QTimer::singleShot(0, &dialog, [&dialog, act = std::move(act)] {
        if (!QTest::qWaitForWindowActive(&dialog)) {
            // The codes 99 here and 98 in the watchdog differ from Accepted (1) and Rejected (0),
            // so the failing comparison tells which step went wrong.
            dialog.done(99);
            return;
        }
        act();
    });
    // Ends a dialog that the person's actions did not close, so the test fails instead of hanging.
    // The timer is local and dies on return, before it could touch a dialog used later.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &dialog, [&dialog] { dialog.done(98); });
    watchdog.start(5000);
    return dialog.exec();
}

TEST(BuiltDialog, IsLaidOutAndCentredAsDeclared) {
    TinyDialog dialog;
    dialog.show();
    // Exposed is enough here: nothing below needs the focus, only a window that has been laid out
    // and placed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("TinyDialog"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("まとめて"));
    EXPECT_EQ(dialog.size(), QSize(200, 144));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "a fixed border";
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("枚数"));
    EXPECT_EQ(dialog.Edit1->geometry(), QRect(72, 6, 41, 24));
    EXPECT_EQ(dialog.RadioGroup1->Count(), 2);
    EXPECT_EQ(dialog.RadioGroup1->font().pixelSize(), 16);
    EXPECT_EQ(dialog.Edit1->font().family(), QStringLiteral("System"));
    EXPECT_TRUE(dialog.OkButton->isDefault());
    EXPECT_FALSE(dialog.CancelButton->isDefault());
    const QRect screen = dialog.screen()->availableGeometry();
    // The distance is the sum of both axes, so (1, 1) passes and (2, 1) does not. That leaves room
    // for the half pixels lost when odd sizes are centred. The frame is measured, title bar
    // included, against the screen without its task bars.
    EXPECT_LE((dialog.frameGeometry().center() - screen.center()).manhattanLength(), 2);
}

TEST(BuiltDialog, EnterInAFieldPressesTheDefaultButtonAndEscTheCancelButton) {
    {
        TinyDialog dialog;
        const int result = RunModal(dialog, [&dialog] {
            // Focus set by code does not select the text as Tab would, so the typed 3 lands behind
            // the declared 1 and the field reads 13.
            dialog.Edit1->setFocus();
            QTest::keyClicks(dialog.Edit1, "3");
            QTest::keyClick(dialog.Edit1, Qt::Key_Return);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(dialog.oks, 1);
        EXPECT_EQ(dialog.cancels, 0);
        EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("13"));
    }
    {
        // A new dialog for each key, so the counters start at 0 again.
        TinyDialog dialog;
        const int result = RunModal(dialog, [&dialog] {
            dialog.Edit1->setFocus();
            QTest::keyClick(dialog.Edit1, Qt::Key_Escape);
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_EQ(dialog.cancels, 1) << "Esc presses the cancel button, whose handler rejects";
        EXPECT_EQ(dialog.oks, 0);
    }
    {
        TinyDialog dialog;
        const int result = RunModal(dialog, [&dialog] {
            // In a dialog a focused push button takes over as the default, so Enter goes to it
            // although OkButton is the declared one.
            dialog.CancelButton->setFocus();
            QTest::keyClick(dialog.CancelButton, Qt::Key_Return);
        });
        EXPECT_EQ(result, QDialog::Rejected) << "Enter presses the focused button";
        EXPECT_EQ(dialog.cancels, 1);
        EXPECT_EQ(dialog.oks, 0);
    }
}

TEST(BuiltDialog, TheRadioGroupRunsItsHandlerAndTabFollowsTheDeclaredOrder) {
    TinyDialog dialog;
    const int result = RunModal(dialog, [&dialog] {
        // The click goes near the left edge, onto the round mark: a radio button reacts only on
        // its mark and text, and the middle of a wide one may be empty.
        QTest::mouseClick(dialog.RadioGroup1->Item(1), Qt::LeftButton, {}, QPoint(6, 6));
        QTest::mouseClick(dialog.RadioGroup1->Item(1), Qt::LeftButton, {}, QPoint(6, 6));
        dialog.Edit1->setFocus();
        QTest::keyClick(dialog.Edit1, Qt::Key_Tab);
        // Tab enters the group at its checked item. The codes 2 and 3 are neither Accepted nor
        // Rejected and show in the result which Tab went astray.
        if (QApplication::focusWidget() != dialog.RadioGroup1->Item(1)) return dialog.done(2);
        // One Tab must leave the whole group and not step through its items.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() != dialog.OkButton) return dialog.done(3);
        // Space presses the focused button, whose handler accepts and so ends the modal loop.
        QTest::keyClick(dialog.OkButton, Qt::Key_Space);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.chosen, std::vector<int>{1}) << "once: the second click changes nothing";
}

// A drop-down list holds its row's items in order, or nothing for the window to fill; it has no
// event of its own, and a handler named for it is an error of the table.
TEST(BuilderTables, AComboBoxHoldsItsItems) {
    struct Lists final : QWidget {
        QComboBox* ComboBox1 = nullptr;
        QComboBox* ComboBox2 = nullptr;
        void Chosen() {}
    };
    // The second row leaves out place and items, to show that both may be missing and the list is
    // then empty.
    constexpr ControlDecl<Lists> rows[] = {
        {.name = "ComboBox1", .member = Member<&Lists::ComboBox1>, .kind = Kind::kComboBox,
         .left = 8, .top = 4, .width = 120, .height = 24, .items = "じゅんに\nまぜる\nc"},
        {.name = "ComboBox2", .member = Member<&Lists::ComboBox2>, .kind = Kind::kComboBox},
    };
    Lists lists;
    BuildForm(lists, FormDecl<Lists>{.controls = rows});
    ASSERT_EQ(lists.ComboBox1->count(), 3);
    EXPECT_EQ(lists.ComboBox1->itemText(0), QStringLiteral("じゅんに"));
    // The last item has no line break after it and must still be taken.
    EXPECT_EQ(lists.ComboBox1->itemText(2), QStringLiteral("c"));
    EXPECT_EQ(lists.ComboBox1->geometry(), QRect(8, 4, 120, 24));
    EXPECT_EQ(lists.ComboBox2->count(), 0);

    // The method has the signature the table asks for, so the row compiles and the mistake comes
    // to light only when BuildForm runs.
    constexpr ControlDecl<Lists> withEvent[] = {
        {.name = "ComboBox1", .kind = Kind::kComboBox, .event = &Lists::Chosen},
    };
    Lists wrong;
    EXPECT_THROW(BuildForm(wrong, FormDecl<Lists>{.controls = withEvent}), std::logic_error);
}

TEST(BuilderTables, MistakesInATableAreErrors) {
    // Each mistake below gets a widget of its own, because a BuildForm that throws may have built
    // part of the window already.
    struct Orphan final : QWidget {
        QLabel* Label1 = nullptr;
    };
    constexpr ControlDecl<Orphan> orphan[] = {
        {.name = "Label1", .kind = Kind::kLabel, .parent = "Panel9"},
    };
    Orphan a;
    EXPECT_THROW(BuildForm(a, FormDecl<Orphan>{.controls = orphan}), std::logic_error)
        << "no such parent";

    // The member's type is QLabel* while the row asks for an edit. The compiler accepts the pair,
    // so the check has to be made at run time.
    constexpr ControlDecl<Orphan> wrongKind[] = {
        {.name = "Label1", .member = Member<&Orphan::Label1>, .kind = Kind::kEdit},
    };
    Orphan b;
    EXPECT_THROW(BuildForm(b, FormDecl<Orphan>{.controls = wrongKind}), std::logic_error)
        << "an edit for a label member";

    // The three cases from here on share this one plain row; what they test is a field of the
    // form's declaration, not the row.
    constexpr ControlDecl<Orphan> label[] = {{.name = "Label1", .kind = Kind::kLabel}};
    constexpr std::string_view order[] = {"Label2"};
    Orphan c;
    EXPECT_THROW(BuildForm(c, FormDecl<Orphan>{.controls = label, .tabOrder = order}),
                 std::logic_error)
        << "an unknown name in the Tab order";
    Orphan d;
    EXPECT_THROW(BuildForm(d, FormDecl<Orphan>{.controls = label, .defaultButton = "Label1"}),
                 std::logic_error)
        << "a label as the default button";
    // The widget here is a plain QWidget, and only a QMainWindow has a status bar to put the line
    // in.
    Orphan e;
    EXPECT_THROW(BuildForm(e, FormDecl<Orphan>{.controls = label, .statusName = "StatusLine1"}),
                 std::logic_error)
        << "a status line outside a main window";
}

TEST(SettingsWindowEnd, DestroyedWithARefusedSheetNumberShowsNothing) {
    // As the window is closed and its focused control destroyed, Qt passes the focus along
    // the Tab chain, which also reaches the sheet-number field.
    for (bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst ? "closed, then destroyed" : "destroyed while shown");
        // Lives outside the block that holds the form, so a box shown from the form's destructor
        // would still be recorded.
        CapturedMessages messages;
        std::vector<std::string> calls;
        FakePrinter printer(calls);
        // The sheet and the printer are declared outside the inner block too, so they outlive the
        // form that is given them.
        Worksheet sheet;
        {
            TMForm form(sheet, printer);
            form.show();
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            form.Edit7->setText(QStringLiteral("not a number"));
            // The focus starts on another control, so the sheet-number field could get it only in
            // passing while the window is torn down.
            form.Button2->setFocus();
            if (closeFirst) {  // File, Quit
                // Alt+F opens the menu and Q picks its entry, both by the letters after the & in
                // their texts. The waits let the menu open and the close be carried out.
                QTest::keyClick(&form, Qt::Key_F, Qt::AltModifier);
                QTest::qWait(50);
                QTest::keyClick(form.F1, Qt::Key_Q);
                QTest::qWait(50);
            }
            // Visible exactly when it was not closed first: the keys must really have closed the
            // window, or both rounds would test the same path.
            ASSERT_NE(form.isVisible(), closeFirst);
        }
        EXPECT_TRUE(messages.shown().empty()) << "no box from a window on its way out";
    }
}

}  // namespace
}  // namespace hakorune::test
