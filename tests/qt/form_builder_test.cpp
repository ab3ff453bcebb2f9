// The window the builder makes from a layout table: the settings window against its own
// table, and the builder's event wiring on small tables.
#include <QLayout>
#include <QSignalSpy>
#include <map>

#include "platform/qt/error_handler.h"
#include "settings_fixture.h"

namespace hakorune::test {
namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), text.size()); }

QString CaptionOf(QWidget* widget) {
    if (auto* group = qobject_cast<QGroupBox*>(widget)) return group->title();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    return {};
}

using SettingsLayoutTest = SettingsFixture;

TEST_F(SettingsLayoutTest, EveryRowOfTheTableIsBuiltAsDeclared) {
    QWidget* client = form->centralWidget();
    std::map<QWidget*, int> lastIndexInParent;
    for (const ControlDecl& row : SettingsLayout()) {
        SCOPED_TRACE(std::string(row.name));
        QWidget* widget = form->Controls().Widget(row.name);
        EXPECT_EQ(widget->objectName(), Text(row.name));

        QWidget* parent = row.parent.empty() ? client : form->Controls().Widget(row.parent);
        ASSERT_EQ(widget->parentWidget(), parent);
        EXPECT_EQ(widget->geometry(), QRect(row.left, row.top, row.width, row.height));
        EXPECT_TRUE(widget->isVisible());

        // Creation order is stacking order: each row lies above the rows before it.
        const int index = static_cast<int>(parent->children().indexOf(widget));
        EXPECT_GT(index, lastIndexInParent.count(parent) ? lastIndexInParent[parent] : -1);
        lastIndexInParent[parent] = index;

        EXPECT_EQ(CaptionOf(widget), Text(row.caption));
        if (auto* group = qobject_cast<RadioGroup*>(widget)) {
            QStringList items;
            for (int i = 0; i < group->Count(); ++i) items << group->Item(i)->text();
            EXPECT_EQ(items.join(u'\n'), Text(row.items));
            EXPECT_EQ(group->Columns(), row.columns);
        }

        if (row.font.face.empty()) {
            EXPECT_EQ(widget->font(), parent->font()) << "the parent's font";
        } else {
            EXPECT_EQ(widget->font().family(), Text(row.font.face));
            EXPECT_EQ(widget->font().pixelSize(), row.font.pixels);
        }
        if (row.font.color) {
            const Color c = *row.font.color;
            EXPECT_EQ(widget->palette().color(QPalette::Active, QPalette::WindowText),
                      QColor(c.r, c.g, c.b));
        } else {
            EXPECT_EQ(widget->palette().color(QPalette::Active, QPalette::WindowText),
                      client->palette().color(QPalette::Active, QPalette::WindowText));
        }
        EXPECT_EQ(IsControlEnabled(*widget), row.enabled);
    }
    EXPECT_EQ(client->font().family(), Text(SettingsWindow().font.face));
    EXPECT_EQ(client->font().pixelSize(), SettingsWindow().font.pixels);
}

TEST_F(SettingsLayoutTest, TheClientAreaLiesUnderTheMenuBarAndTheWindowKeepsItsSize) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Hakorune Ver1.3"));
    const QRect client = form->centralWidget()->geometry();
    EXPECT_EQ(client.size(), QSize(577, 203));
    EXPECT_EQ(client.left(), 0);
    EXPECT_EQ(client.top(), form->MainMenu1->geometry().bottom() + 1);
    EXPECT_GT(form->MainMenu1->height(), 0);
    EXPECT_EQ(form->size(), QSize(577, 203 + form->MainMenu1->height()));
    EXPECT_EQ(form->minimumSize(), form->size());
    EXPECT_EQ(form->maximumSize(), form->size());
}

TEST_F(SettingsLayoutTest, TheMenuHasFileWithQuitAndAHelpItemThatActsDirectly) {
    const QList<QAction*> top = form->MainMenu1->actions();
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0], form->F1->menuAction());
    EXPECT_EQ(top[0]->text(), QStringLiteral("ﾌｧｲﾙ(&F)"));
    EXPECT_EQ(form->F1->actions(), QList<QAction*>{form->KQ1});
    EXPECT_EQ(form->KQ1->text(), QStringLiteral("終了(&Q)"));
    EXPECT_EQ(top[1], form->H1);
    EXPECT_EQ(form->H1->text(), QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    EXPECT_EQ(form->H1->menu(), nullptr);
    EXPECT_FALSE(form->MainMenu1->isNativeMenuBar());
}

// What the window shows: the coloured frames around the (opaque) range groups, the red signs.
TEST_F(SettingsLayoutTest, TheRangeGroupsSitInColouredFramesAndTheSignsAreRed) {
    Choose(form->RadioGroup1, 1);
    form->Edit1->clearFocus();
    const QImage shot = form->centralWidget()->grab().toImage();
    const QColor green(0, 128, 0);
    const QColor purple(128, 0, 128);
    // The group boxes cover the panels with the grey of the window (the style may shade
    // their inside a little).
    auto grey = [](QColor c) {
        return c.red() == c.green() && c.green() == c.blue() && c.red() > 200;
    };
    struct Probe {
        const char* where;
        QPoint at;
        QColor expected;  // invalid: the window's grey
    };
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
    EXPECT_FALSE(hasRed(form->Label7->geometry()));
}

// The builder's wiring, on a small window.
class BuilderTest : public testing::Test {
protected:
    void Build(std::span<const ControlDecl> table, const Handlers& handlers) {
        BuildControls(window, table, handlers, controls);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    CapturedMessages messages;
    QWidget window;
    FormControls controls;
};

constexpr ControlDecl kSmall[] = {
    {.name = "Edit1",
     .kind = Kind::kEdit,
     .left = 8,
     .top = 8,
     .width = 80,
     .height = 24,
     .caption = "0",
     .event = "Edit1Exit"},
    {.name = "Edit2", .kind = Kind::kEdit, .left = 8, .top = 40, .width = 80, .height = 24},
    {.name = "Button1",
     .kind = Kind::kButton,
     .left = 100,
     .top = 8,
     .width = 80,
     .height = 30,
     .caption = "Go",
     .event = "Button1Click"},
};

TEST_F(BuilderTest, AThrowingHandlerIsReportedOnceAndTheWindowCarriesOn) {
    int runs = 0;
    Build(kSmall, {{"Edit1Exit", [] {}}, {"Button1Click", [&] {
                                              ++runs;
                                              throw std::runtime_error("壊れました");
                                          }}});
    QTest::mouseClick(controls.Widget("Button1"), Qt::LeftButton);
    QTest::mouseClick(controls.Widget("Button1"), Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    const Message box{ApplicationTitle(), "壊れました", MessageIcon::kError};
    EXPECT_EQ(messages.shown(), (std::vector<Message>{box, box}));
}

TEST_F(BuilderTest, TheExitHandlerRunsOnlyWhenTheFocusMovesToAnotherControlOfTheWindow) {
    int exits = 0;
    Build(kSmall, {{"Edit1Exit", [&] { ++exits; }}, {"Button1Click", [] {}}});
    auto* edit1 = controls.Get<QLineEdit>("Edit1");
    edit1->setFocus();
    QTest::keyClick(edit1, Qt::Key_Return);
    EXPECT_EQ(exits, 0) << "Enter";

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(exits, 0) << "another window took the focus";
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(QApplication::focusWidget(), edit1);

    QTest::keyClick(edit1, Qt::Key_Tab);
    EXPECT_EQ(exits, 1) << "Tab";
    QTest::mouseClick(edit1, Qt::LeftButton);
    QTest::mouseClick(controls.Widget("Edit2"), Qt::LeftButton);
    EXPECT_EQ(exits, 2) << "a click elsewhere";

    edit1->setFocus();
    window.hide();
    EXPECT_EQ(exits, 2) << "the window hidden with the focus in the field";
}

TEST(BuilderTables, AMissingParentOrHandlerIsAnError) {
    QWidget window;
    FormControls controls;
    constexpr ControlDecl orphan[] = {
        {.name = "Label1", .kind = Kind::kLabel, .parent = "Panel9"},
    };
    EXPECT_THROW(BuildControls(window, orphan, {}, controls), std::logic_error);
    constexpr ControlDecl unhandled[] = {
        {.name = "Button1", .kind = Kind::kButton, .event = "Button1Click"},
    };
    FormControls more;
    EXPECT_THROW(BuildControls(window, unhandled, {}, more), std::logic_error);
}

TEST(SettingsWindowEnd, DestroyedWithARefusedSheetNumberShowsNothing) {
    // As the window is closed and its focused control destroyed, Qt passes the focus along
    // the Tab chain, which also reaches the sheet-number field.
    for (bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst ? "closed, then destroyed" : "destroyed while shown");
        CapturedMessages messages;
        std::vector<std::string> calls;
        FakePrinter printer(calls);
        Worksheet sheet;
        {
            TMForm form(sheet, printer);
            form.show();
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            form.Edit7->setText(QStringLiteral("not a number"));
            form.Button2->setFocus();
            if (closeFirst) {  // File, Quit
                QTest::keyClick(&form, Qt::Key_F, Qt::AltModifier);
                QTest::qWait(50);
                QTest::keyClick(form.F1, Qt::Key_Q);
                QTest::qWait(50);
            }
            ASSERT_NE(form.isVisible(), closeFirst);
        }
        EXPECT_TRUE(messages.shown().empty()) << "no box from a window on its way out";
    }
}

}  // namespace
}  // namespace hakorune::test
