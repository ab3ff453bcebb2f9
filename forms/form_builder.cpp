/*
 * Turns a declaration's flat rows into a tree of live widgets, and re-places them later when a
 * label needs more room. Build walks the rows once and enters each widget in a name table, through
 * which parents, Tab stops and the default and cancel buttons are found, so a parent's row has to
 * come before its children's. Steps that need the whole set, such as disabling, Tab order and
 * docking, follow that walk. The laid-out rectangles stay on the widgets as dynamic properties,
 * from which GrowToText works. An unknown or repeated name throws std::logic_error.
 */
#include "forms/form_builder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/builder_parts.h"
#include "qt/qt_strings.h"
#include "qt/radio_group.h"

namespace hakorune::form_detail {

namespace {

// A control's place and a window's client area as the layout gives them, and how much a
// window has grown to show a label's text (GrowToText).
constexpr const char* kLaidOut = "hakoruneLaidOut";
constexpr const char* kGrown = "hakoruneGrown";

// The controls built so far, by name.
class Built {
public:
    // A second control of the same name is refused rather than replacing the first, since parents,
    // Tab stops and buttons are looked up by name alone.
    void Add(std::string_view name, QWidget* widget) {
        if (!byName_.emplace(std::string(name), widget).second) {
            throw std::logic_error("two controls named " + std::string(name));
        }
    }
    // A name not added so far throws instead of giving null; wanted_by only tells the message who
    // asked.
    QWidget* Widget(std::string_view name, std::string_view wanted_by) const {
        const auto found = byName_.find(name);
        if (found == byName_.end()) {
            throw std::logic_error("no control " + std::string(name) + " for " +
                                   std::string(wanted_by));
        }
        return found->second;
    }
    // An empty name means that the window declares no such button and gives nullptr; an unknown
    // name or a widget of another class throws.
    template <class T>
    T* Get(std::string_view name, std::string_view wanted_by) const {
        if (name.empty()) return nullptr;
        T* typed = qobject_cast<T*>(Widget(name, wanted_by));
        if (typed == nullptr) throw std::logic_error("not a button: " + std::string(name));
        return typed;
    }

private:
    // The transparent comparison lets find take a string_view without building a std::string
    // first.
    std::map<std::string, QWidget*, std::less<>> byName_;
};

// The handler is copied into the connection, because the rows are gone once BuildForm returns. The
// casts are unchecked and rely on the widget having been created from this same row.
void Connect(QWidget* widget, const Row& row) {
    const std::function<void()>& handler = row.event;
    auto now = [handler] { RunReportingNow(handler); };
    switch (row.kind) {
        case Kind::kButton:
        case Kind::kBitBtn:
            QObject::connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, now);
            break;
        case Kind::kCheckBox:
            QObject::connect(static_cast<QCheckBox*>(widget), &QCheckBox::clicked, now);
            break;
        case Kind::kRadioGroup:
            QObject::connect(static_cast<RadioGroup*>(widget), &RadioGroup::Click, now);
            break;
        // Passed on without the reporting wrapper: the focus filter defers its own reports, and
        // wrapping here would report in the middle of the focus change.
        case Kind::kEdit: OnFocusLeaving(*widget, handler); break;
        default: throw std::logic_error("a " + std::string(row.name) + " has no event");
    }
}

// Flattens a widget into the controls that Tab should visit. The radio group is tested first, so
// that it yields its items and is not walked as a plain group box. Boxes and panels are entered
// recursively; a label adds nothing.
void AddTabStops(QWidget* widget, std::vector<QWidget*>& stops) {
    if (auto* group = qobject_cast<RadioGroup*>(widget)) {
        for (int i = 0; i < group->Count(); ++i) stops.push_back(group->Item(i));
    } else if (qobject_cast<QGroupBox*>(widget) || IsPanel(widget)) {
        // The children come in creation order, because Build raises each widget as soon as it is
        // made, and raising moves it to the end of its parent's list.
        for (QObject* child : widget->children()) {
            if (auto* inner = qobject_cast<QWidget*>(child)) AddTabStops(inner, stops);
        }
    } else if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractButton*>(widget)) {
        stops.push_back(widget);
    }
}

void SetTabOrder(const std::vector<QWidget*>& stops) {
    // Qt leaves a control that cannot take the focus (one in a disabled group) out of the
    // chain; while the order is set, each takes part.
    std::vector<std::pair<QWidget*, Qt::FocusPolicy>> kept;
    for (QWidget* stop : stops) {
        if (stop->focusPolicy() != Qt::NoFocus) continue;
        kept.emplace_back(stop, stop->focusPolicy());
        stop->setFocusPolicy(Qt::TabFocus);
    }
    // The pairs are linked from first to last: stops A, B, C give A-B, then B-C. Starting at 1
    // leaves an empty or single-entry list alone.
    for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
    for (auto [stop, policy] : kept) stop->setFocusPolicy(policy);
}

}  // namespace

}  // namespace hakorune::form_detail

namespace hakorune {

// Places are computed from the laid-out rectangles, not the present ones, so repeated calls do not
// add up. If a label laid out 20 high needs 50, grown is 30 and a control laid out below it at top
// 100 goes to 130; when a later text needs only 20, grown is 0 and the control returns to 100.
void GrowToText(QWidget& window, QLabel& label) {
    using form_detail::kGrown;
    using form_detail::kLaidOut;
    const QRect laid = label.property(kLaidOut).toRect();
    const QRect client = window.property(kLaidOut).toRect();
    // A property that was never set reads as an empty rectangle. The label must lie directly in
    // the window, as its siblings are moved in the same coordinates.
    if (laid.isEmpty() || client.isEmpty() || label.parentWidget() != &window) return;
    const int needed = label.wordWrap() ? label.heightForWidth(laid.width())
                                        : label.sizeHint().height();
    const int grown = std::max(0, needed - laid.height());
    label.resize(laid.width(), laid.height() + grown);
    for (QObject* child : window.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget == &label) continue;
        const QRect place = widget->property(kLaidOut).toRect();
        // For a label laid out at top 10 with height 20, a control at top 29 stays and one at top
        // 30 moves.
        if (place.isEmpty() || place.top() < laid.top() + laid.height()) continue;
        widget->move(place.left(), place.top() + grown);
    }
    // What the teacher added by resizing stays; the growth before this one goes.
    const int before = window.property(kGrown).toInt();
    window.setProperty(kGrown, grown);
    window.setMinimumSize(client.width(), client.height() + grown);
    window.resize(std::max(window.width(), client.width()),
                  std::max(window.height() - before + grown, client.height() + grown));
}

}  // namespace hakorune

namespace hakorune::form_detail {

void Build(QWidget& window, QWidget& client, QMenuBar* bar, QStatusBar* status, const Window& decl,
           std::span<const Row> rows, std::span<const MenuRow> menu) {
    window.setObjectName(ToQString(decl.name));
    window.setWindowTitle(ToQString(decl.caption));
    if (&client != &window && decl.border == Border::kSizeable) {
        throw std::logic_error("a main window keeps its size");
    }
    if (bar == nullptr && !menu.empty()) throw std::logic_error("only a main window has a menu");
    if (status == nullptr && !decl.statusName.empty()) {
        throw std::logic_error("only a main window has a status line");
    }
    ApplyFont(client, decl.font);

    Built built;
    std::vector<std::pair<QWidget*, Dock>> docked;
    std::vector<QWidget*> disabled;
    std::vector<QWidget*> topLevel;
    for (const Row& row : rows) {
        QWidget* parent = row.parent.empty() ? &client : built.Widget(row.parent, row.name);
        QWidget* widget = CreateControl(row, parent);
        // Named before bind runs, since the error for a member of the wrong type quotes the object
        // name.
        widget->setObjectName(ToQString(row.name));
        built.Add(row.name, widget);
        if (row.bind) row.bind(widget);
        widget->setGeometry(row.left, row.top, row.width, row.height);
        // Kept apart from the geometry, which docking and GrowToText may change later.
        widget->setProperty(kLaidOut, QRect(row.left, row.top, row.width, row.height));
        ApplyFont(*widget, row.font);
        if (row.event) Connect(widget, row);
        if (row.dock != Dock::kNone) docked.emplace_back(widget, row.dock);
        if (!row.enabled) disabled.push_back(widget);
        if (row.parent.empty()) topLevel.push_back(widget);
        widget->show();
        widget->raise();  // creation order is stacking order
    }
    // Disabled last, so that a disabled group also takes its children's focus.
    for (QWidget* widget : disabled) SetControlEnabled(*widget, false);
    std::vector<QWidget*> tabStops;
    if (decl.tabOrder.empty()) {
        // Only top-level widgets are passed, since AddTabStops enters groups and panels itself;
        // nested ones would be listed twice.
        for (QWidget* widget : topLevel) AddTabStops(widget, tabStops);
    }
    for (std::string_view name : decl.tabOrder) {
        AddTabStops(built.Widget(name, "the Tab order"), tabStops);
    }
    SetTabOrder(tabStops);
    // Arranges the docked widgets at once, and again whenever the client is resized, so the sizing
    // further down may come later.
    if (!docked.empty()) KeepDocked(client, std::move(docked));

    if (bar != nullptr) {
        bar->setObjectName(ToQString(decl.menuName));
        // Kept inside the window, so that the client area always lies under it.
        bar->setNativeMenuBar(false);
        if (decl.bindMenu) decl.bindMenu(bar);
        BuildMenu(*bar, menu);
    }
    if (status != nullptr) {
        // One label across the whole line, in the client area's font. A label, not the bar's
        // own message, which the menus' status tips would wipe out.
        status->setSizeGripEnabled(false);
        auto* line = new QLabel(status);
        line->setObjectName(ToQString(decl.statusName));
        line->setFont(client.font());
        status->addWidget(line, 1);
        if (decl.bindStatus) decl.bindStatus(line);
    }

    auto* defaultButton = built.Get<QPushButton>(decl.defaultButton, "the default button");
    auto* cancelButton = built.Get<QPushButton>(decl.cancelButton, "the cancel button");
    if (qobject_cast<QDialog*>(&window) != nullptr && defaultButton != nullptr) {
        defaultButton->setDefault(true);
    }
    SetDefaultAndCancel(window, defaultButton, cancelButton);

    if (&client != &window) {
        // The window takes the size of the menu bar, the client area and the status line, and
        // keeps it.
        client.setFixedSize(decl.clientWidth, decl.clientHeight);
        window.layout()->setSizeConstraint(QLayout::SetFixedSize);
        // Applies the constraint now instead of waiting for a layout event, so that the window has
        // its size before Build returns.
        window.layout()->activate();
    } else if (decl.border == Border::kFixed) {
        window.setFixedSize(decl.clientWidth, decl.clientHeight);
    } else {
        window.resize(decl.clientWidth, decl.clientHeight);
        // Only this branch marks the window, which is what lets GrowToText act on it; a window of
        // fixed size is left as it is.
        window.setProperty(kLaidOut, QRect(0, 0, decl.clientWidth, decl.clientHeight));
    }
    if (decl.centred) CentreOnFirstShowing(window);
}

}  // namespace hakorune::form_detail
