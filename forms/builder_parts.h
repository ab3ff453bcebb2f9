// The builder's parts, shared by its source files: the widget factory (widget_factory.cpp),
// the menu (menu_builder.cpp) and the event filters that give the windows their behaviour
// (event_filters.cpp).
#pragma once

#include <QMenuBar>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "forms/form_builder.h"

namespace hakorune::form_detail {

// Makes the widget of a row inside `parent`, with its caption, items and look; the place,
// font and event are set by the builder.
QWidget* CreateControl(const Row& row, QWidget* parent);

// True for a panel made by CreateControl.
bool IsPanel(const QWidget* widget);

// Runs `handler` through the error handler: what it throws is reported at once.
void RunReportingNow(const std::function<void()>& handler);
// Runs `handler`; what it throws is reported once the event being delivered now has reached
// its receiver (the focus leaves a field inside the mouse press that moves it).
void RunReportingLater(const std::function<void()>& handler);

// Runs `handler` when the focus leaves `edit` for another control of its window (not when
// the whole window loses the focus, nor for a popup menu, nor when the window goes away).
void OnFocusLeaving(QWidget& edit, std::function<void()> handler);

// Keeps docked widgets in place when `client` changes size: kBottom ones span the width at
// the bottom; a kFillAbove one takes what is left above them.
void KeepDocked(QWidget& client, std::vector<std::pair<QWidget*, Dock>> docked);

// Centres `window` on its screen when it is first shown; later showings keep its place.
void CentreOnFirstShowing(QWidget& window);

// Enter presses the focused push button, or `defaultButton` when no button has the focus;
// Esc presses `cancelButton`. Either may be nullptr.
void SetDefaultAndCancel(QWidget& window, QPushButton* defaultButton, QPushButton* cancelButton);

// Fills `bar` from the menu rows; each entry is named after its row.
void BuildMenu(QMenuBar& bar, std::span<const MenuRow> rows);

}  // namespace hakorune::form_detail
