// The radio group: selection by code and by the user, its one signal, Tab stops and the
// arrangement of its items.
#define QTEST_QPA_MOUSE_HANDLING  // clicks go through the window, as real ones do

#include "qt/radio_group.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <vector>

namespace hakorune {
namespace {

// Where a click on the item's round indicator lands.
QPoint IndicatorOf(QRadioButton* item) {
    // The style works the indicator's place out from the option, so initFrom() must first copy the
    // item's rectangle and state into it. The centre comes back in the item's own coordinates,
    // which is what QTest::mouseClick expects.
    QStyleOptionButton option;
    option.initFrom(item);
    return item->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, item).center();
}

// Asks the buttons themselves rather than ItemIndex(), so a test that compares both notices when
// the remembered index and the visible marks disagree.
std::vector<bool> CheckedItems(const RadioGroup& group) {
    std::vector<bool> checked;
    for (int i = 0; i < group.Count(); ++i) checked.push_back(group.Item(i)->isChecked());
    return checked;
}

// A window with an edit before and after the group, in that Tab order.
class RadioGroupTest : public testing::Test {
protected:
    // Qt's default Tab order follows the order in which children are created, so making `before`,
    // the group and `after` in this sequence is what the Tab test rests on. The window must also
    // be active before a test starts, since QApplication::focusWidget() reports only focus in an
    // active window.
    void SetUp() override {
        window.resize(300, 200);
        before = new QLineEdit(&window);
        before->setGeometry(0, 0, 100, 24);
        group = new RadioGroup(
            QStringLiteral("Caption"),
            {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}, 1, &window);
        group->setGeometry(0, 30, 150, 113);
        after = new QLineEdit(&window);
        after->setGeometry(0, 150, 100, 24);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void Click(int index) {
        QTest::mouseClick(group->Item(index), Qt::LeftButton, {}, IndicatorOf(group->Item(index)));
    }

    // Parent of the three widgets below and so their owner: they are deleted with it, and the
    // plain pointers need no cleanup.
    QWidget window;
    QLineEdit* before = nullptr;
    RadioGroup* group = nullptr;
    QLineEdit* after = nullptr;
};

TEST_F(RadioGroupTest, StartsWithoutSelection) {
    EXPECT_EQ(group->ItemIndex(), -1);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    EXPECT_EQ(CheckedItems(*group), (std::vector<bool>{false, false, false}));
}

// One spy runs through the whole sequence, so its counts add up: 1 after the first click, still 1
// after the repeated click and both changes from code, then 2 and 3 for the last two clicks.
TEST_F(RadioGroupTest, ClickSignalsOnlyWhenTheUserChangesTheSelection) {
    QSignalSpy clicks(group, &RadioGroup::Click);

    Click(1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(CheckedItems(*group), (std::vector<bool>{false, true, false}));

    Click(1);  // the selected item again
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(group->ItemIndex(), 1);

    group->SetItemIndex(2);  // from code
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_EQ(CheckedItems(*group), (std::vector<bool>{false, false, true}));

    group->SetItemIndex(-1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_EQ(CheckedItems(*group), (std::vector<bool>{false, false, false}));

    Click(2);  // the item that was selected before the clearing is a change again
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(group->ItemIndex(), 2);
    Click(0);
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_EQ(CheckedItems(*group), (std::vector<bool>{true, false, false}));
}

TEST_F(RadioGroupTest, ClearedGroupCanBeSelectedAgainFromCode) {
    group->SetItemIndex(1);
    group->SetItemIndex(-1);
    // The same index as before the clearing must not be taken for "no change": the button has to
    // be checked again.
    group->SetItemIndex(1);
    EXPECT_EQ(CheckedItems(*group), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(group->ItemIndex(), 1);
}

TEST_F(RadioGroupTest, ArrowKeysMoveTheSelectionAsAUserChange) {
    QSignalSpy clicks(group, &RadioGroup::Click);
    Click(0);
    ASSERT_EQ(QApplication::focusWidget(), group->Item(0));
    QTest::keyClick(group->Item(0), Qt::Key_Down);
    EXPECT_EQ(group->ItemIndex(), 1);
    // One signal from the mouse click that set the start, one from the arrow key.
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(QApplication::focusWidget(), group->Item(1));
}

TEST_F(RadioGroupTest, TabReachesTheGroupOnlyThroughItsSelectedItem) {
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after) << "a group without a selection is skipped";

    group->SetItemIndex(2);
    // Focus was left on `after`, so each part of the test starts again from the field before the
    // group.
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), group->Item(2));
    QTest::keyClick(group->Item(2), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after) << "the other items are no Tab stops";
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), group->Item(2));

    group->SetItemIndex(-1);
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after) << "clearing takes the Tab stop away";
}

// The items share the area under the caption: rows of equal height, columns of equal
// width, all inside the frame and below the caption.
void ExpectEvenlyArranged(const RadioGroup& group) {
    const int columns = group.Columns();
    // Rounded up, so only later columns can run short: 5 items in 2 columns give (5 + 1) / 2 = 3,
    // a column of three and one of two.
    const int perColumn = (group.Count() + columns - 1) / columns;
    const int captionBottom = QFontMetrics(group.font()).height();
    for (int i = 0; i < group.Count(); ++i) {
        const QRect item = group.Item(i)->geometry();
        SCOPED_TRACE(i);
        EXPECT_TRUE(group.rect().contains(item)) << "inside the frame";
        EXPECT_GE(item.top(), captionBottom) << "below the caption";
        EXPECT_EQ(item.size(), group.Item(0)->size());
        const QRect first = group.Item(0)->geometry();
        // Items run down a column before the next one starts. With three to a column, item 4 is in
        // column 4 / 3 = 1 and row 4 % 3 = 1, exactly one item width and height from item 0, with
        // no gaps between.
        EXPECT_EQ(item.left() - first.left(), (i / perColumn) * first.width());
        EXPECT_EQ(item.top() - first.top(), (i % perColumn) * first.height());
    }
    // The spare height is split above and below, so the rows sit in the middle.
    const int bottomGap = group.height() - group.Item(perColumn - 1)->geometry().bottom() - 1;
    // Both gaps are measured in the first column, which is always full, so its last item marks the
    // lowest row.
    const int topGap = group.Item(0)->geometry().top() - captionBottom;
    EXPECT_LE(std::abs(bottomGap - topGap), 6);
}

TEST(RadioGroupLayout, ItemsFillTheFrameEvenlyInColumns) {
    struct Case {
        int columns;
        int items;
        QSize size;
    };
    for (const Case& c : {Case{1, 3, {129, 113}}, Case{2, 2, {129, 41}}, Case{1, 2, {104, 57}},
                          Case{2, 5, {200, 100}}, Case{3, 3, {300, 60}}}) {
        QStringList items;
        for (int i = 0; i < c.items; ++i) items << QString::number(i);
        RadioGroup group(QStringLiteral("g"), items, c.columns);
        group.resize(c.size);
        // Qt holds back the resize event of a hidden widget until it is shown, so the group is
        // shown before its items are measured. No event loop runs in between, here or after the
        // second resize, so the arrangement must be finished when these calls return.
        group.show();
        SCOPED_TRACE(testing::Message() << c.columns << " columns, " << c.items << " items");
        ExpectEvenlyArranged(group);
        group.resize(c.size * 2);  // a new size arranges them again
        ExpectEvenlyArranged(group);
    }
}

TEST(RadioGroupLayout, TwoColumnsPutTheItemsSideBySide) {
    RadioGroup group(QStringLiteral("問題数"), {QStringLiteral("10問"), QStringLiteral("20問")}, 2);
    group.resize(129, 41);
    group.show();
    EXPECT_EQ(group.Item(0)->y(), group.Item(1)->y());
    // right() is the last pixel column inside the first item, so a neighbour placed directly
    // beside it starts at right() + 1.
    EXPECT_GE(group.Item(1)->x(), group.Item(0)->geometry().right());
}

}  // namespace
}  // namespace hakorune
