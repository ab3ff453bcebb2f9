// Builds a window's controls from its layout table and wires their events to handlers.
#pragma once

#include <QMenuBar>
#include <QWidget>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "forms/layout.h"

namespace hakorune {

// The built controls by name.
class FormControls {
public:
    void Add(std::string_view name, QWidget* widget);
    // The control called `name`; throws std::out_of_range for an unknown name.
    QWidget* Widget(std::string_view name) const;
    template <class T>
    T* Get(std::string_view name) const {
        T* typed = qobject_cast<T*>(Widget(name));
        if (typed == nullptr)
            throw std::logic_error("control of another kind: " + std::string(name));
        return typed;
    }

private:
    std::map<std::string, QWidget*, std::less<>> byName_;
};

// Handler by the name a layout row gives as its event ("Button1Click").
using Handlers = std::map<std::string_view, std::function<void()>>;

// Creates every row of `table` inside `client` (or inside the row's parent) and connects
// each row's event to its handler: a click for buttons, check boxes and radio groups (a radio
// group only when the user changes its selection), the focus leaving for edits. A handler
// that throws is reported by the application's error handler. Throws std::logic_error for a
// row whose parent or handler is missing.
void BuildControls(QWidget& client, std::span<const ControlDecl> table, const Handlers& handlers,
                   FormControls& controls);

// The font a row asks for, the parent's when it names none.
void ApplyFont(QWidget& widget, const FontDecl& font);

// Enables or disables a control. A group box never looks disabled: while disabled it only
// ignores the mouse and its controls are skipped by Tab.
void SetControlEnabled(QWidget& widget, bool enabled);
bool IsControlEnabled(const QWidget& widget);

// Sets the window's Tab order to the named controls in the given order. A control stands
// for its Tab stops: a radio group for its items, a group box or panel for the controls in
// it (in creation order), anything else for itself.
void SetTabOrder(const FormControls& controls, std::span<const std::string_view> order);

// Fills a window's menu bar from its menu table: a top-level row without an event opens a
// menu of the rows that name it as parent; a row with an event runs its handler when chosen
// (through the application's error handler). Each menu and action is named after its row.
void BuildMenu(QMenuBar& bar, std::span<const MenuDecl> table, const Handlers& handlers);

}  // namespace hakorune
