// A titled frame of radio items with the desktop platform's radio-group behaviour:
// - ItemIndex() is -1 while no item is selected (the start state);
// - Click is emitted only when the user changes the selection (clicking the selected item,
//   or setting the selection from code, emits nothing);
// - the items share the area under the caption evenly, in Columns() columns;
// - Tab reaches the group only through its selected item, so a group without a selection
//   is skipped.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <vector>

namespace hakorune {

class RadioGroup final : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, int columns,
               QWidget* parent = nullptr);

    int ItemIndex() const { return itemIndex_; }
    // Selects item `index`, or none for -1, without emitting Click.
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    int Count() const { return static_cast<int>(buttons_.size()); }
    QRadioButton* Item(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

signals:
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ArrangeItems();
    void UpdateTabStops();
    void OnItemClicked(int index);

    QButtonGroup group_;
    std::vector<QRadioButton*> buttons_;
    int columns_;
    int itemIndex_ = -1;
};

}  // namespace hakorune
