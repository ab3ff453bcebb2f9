/*
 * Holds a selection twice, as the checked button and as itemIndex_, and keeps the two in step. A
 * user's click comes from the button group through idClicked to OnItemClicked, which emits Click.
 * SetItemIndex checks the button itself, which raises no idClicked, so code changes stay silent.
 * Both paths then move the Tab stop.
 */
#include "qt/radio_group.h"

#include <QEvent>
#include <QFontMetrics>

namespace hakorune {

// A column count below 1 becomes 1, since ArrangeItems divides by it.
RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns,
                       QWidget* parent)
    : QGroupBox(caption, parent), group_(this), columns_(columns < 1 ? 1 : columns) {
    group_.setExclusive(true);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        // The id is the item's index, so idClicked delivers what Item() and itemIndex_ use.
        group_.addButton(button, i);
        buttons_.push_back(button);
    }
    connect(&group_, &QButtonGroup::idClicked, this, &RadioGroup::OnItemClicked);
    UpdateTabStops();
    ArrangeItems();
}

void RadioGroup::SetItemIndex(int index) {
    // Any index out of range, not just -1, clears the selection.
    if (index < 0 || index >= Count()) {
        // An exclusive group keeps one button checked; clearing needs exclusivity off.
        group_.setExclusive(false);
        for (QRadioButton* button : buttons_) button->setChecked(false);
        group_.setExclusive(true);
        itemIndex_ = -1;
    } else {
        Item(index)->setChecked(true);
        itemIndex_ = index;
    }
    UpdateTabStops();
}

void RadioGroup::OnItemClicked(int index) {
    if (index == itemIndex_) return;  // the selected item again: nothing changes
    itemIndex_ = index;
    UpdateTabStops();
    emit Click();
}

void RadioGroup::UpdateTabStops() {
    for (int i = 0; i < Count(); ++i) {
        Item(i)->setFocusPolicy(i == itemIndex_ ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

// The items share the height under the caption evenly: ButtonsPerCol rows of equal
// height, the remainder split above and below, each column (width - 10) / Columns wide.
void RadioGroup::ArrangeItems() {
    // With no items perColumn would be 0 and the divisions below would fail.
    if (buttons_.empty()) return;
    // Rounded up: 7 items in 3 columns give 3 rows, filled as 3, 3 and 1.
    const int perColumn = (Count() + columns_ - 1) / columns_;
    const int textHeight = QFontMetrics(font()).height();
    const int available = height() - textHeight - 5;
    const int rowHeight = available / perColumn;
    const int topMargin = textHeight + 1 + (available % perColumn) / 2;
    const int columnWidth = (width() - 10) / columns_;
    for (int i = 0; i < Count(); ++i) {
        // Items run down each column first: with 3 rows, item 4 is in column 1, row 1.
        Item(i)->setGeometry((i / perColumn) * columnWidth + 8,
                             (i % perColumn) * rowHeight + topMargin, columnWidth, rowHeight);
    }
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    ArrangeItems();
}

void RadioGroup::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    // The caption's text height enters the layout, so a new font moves the items even at the same
    // size.
    if (event->type() == QEvent::FontChange) ArrangeItems();
}

}  // namespace hakorune
