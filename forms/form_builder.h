// Builds a window from its declaration (forms/layout.h): the window's own settings, its
// controls, its menu, its Tab order, its placement and its default and cancel buttons.
//
//     class TMyDialog final : public QDialog {
//     public:
//         explicit TMyDialog(QWidget* parent) : QDialog(parent) { BuildForm(*this, kMyDialog); }
//         QLineEdit* Edit1 = nullptr;
//         QPushButton* Button1 = nullptr;
//         void Button1Click();
//     };
//
// A main window (QMainWindow) gets a client widget under its menu bar; any other window
// (QWidget, QDialog) is its own client area. Every handler runs through the one error
// handler: what a click handler throws is reported at once; what a handler of the focus
// leaving an edit throws is reported once the event that moved the focus has been delivered.
#pragma once

#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QWidget>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "forms/layout.h"

class QLabel;

namespace hakorune {

// Enables or disables a control. A group box never looks disabled: while disabled it only
// ignores the mouse and its controls are skipped by Tab (forms/inert_group.cpp).
void SetControlEnabled(QWidget& widget, bool enabled);
bool IsControlEnabled(const QWidget& widget);

// The font a row asks for, the parent's when it names none.
void ApplyFont(QWidget& widget, const FontDecl& font);

// A word-wrapped label of a sizeable dialog built from a layout, grown down to show its whole
// text at its laid-out width: the controls laid out below it move down by as much, and the
// dialog grows by as much (and shrinks back when the text needs less), never below its
// layout's size, keeping whatever the teacher added by resizing it.
void GrowToText(QWidget& window, QLabel& label);

namespace form_detail {

// A declaration with the window's type taken out, as the builder works on it.
struct Row {
    std::string_view name;
    Kind kind;
    std::string_view parent;
    int32_t left, top, width, height;
    std::string_view caption;
    std::string_view items;
    int32_t columns;
    FontDecl font;
    std::optional<Color> color;
    bool enabled;
    Bevel bevel;
    Glyph glyph;
    Dock dock;
    std::function<void(QObject*)> bind;  // empty: no member
    std::function<void()> event;         // empty: no handler
};

struct MenuRow {
    std::string_view name;
    std::string_view parent;
    std::string_view caption;
    std::function<void(QObject*)> bind;
    std::function<void()> event;
    bool checkable = false;
    std::string_view group;
    bool enabled = true;
};

struct Window {
    std::string_view name;
    std::string_view caption;
    int32_t clientWidth, clientHeight;
    FontDecl font;
    Border border;
    std::string_view menuName;
    std::function<void(QObject*)> bindMenu;
    std::string_view statusName;
    std::function<void(QObject*)> bindStatus;
    std::span<const std::string_view> tabOrder;
    bool centred;
    std::string_view defaultButton;
    std::string_view cancelButton;
};

// `client` is `window` itself or the main window's central widget; `bar` the main window's
// menu bar, or nullptr for a window without a menu; `status` the main window's status bar, or
// nullptr for a window without a status line.
void Build(QWidget& window, QWidget& client, QMenuBar* bar, QStatusBar* status, const Window& decl,
           std::span<const Row> rows, std::span<const MenuRow> menu);

template <class TForm>
std::function<void(QObject*)> Binder(TForm& form, BindMember<TForm> member) {
    if (member == nullptr) return {};
    return [&form, member](QObject* built) { member(form, built); };
}

template <class TForm>
std::function<void()> Caller(TForm& form, Handler<TForm> handler) {
    if (handler == nullptr) return {};
    return [&form, handler] { (form.*handler)(); };
}

}  // namespace form_detail

template <class TForm>
void BuildForm(TForm& form, const FormDecl<TForm>& decl) {
    static_assert(std::is_base_of_v<QWidget, TForm>, "a form is a window");
    using namespace form_detail;
    std::vector<Row> rows;
    rows.reserve(decl.controls.size());
    for (const ControlDecl<TForm>& r : decl.controls) {
        rows.push_back(Row{r.name, r.kind, r.parent, r.left, r.top, r.width, r.height, r.caption,
                           r.items, r.columns, r.font, r.color, r.enabled, r.bevel, r.glyph, r.dock,
                           Binder(form, r.member), Caller(form, r.event)});
    }
    std::vector<MenuRow> menu;
    for (const MenuDecl<TForm>& m : decl.menu) {
        menu.push_back(
            MenuRow{m.name, m.parent, m.caption, Binder(form, m.member), Caller(form, m.event),
                    m.checkable, m.group, m.enabled});
    }
    const Window window{decl.name,          decl.caption,
                        decl.clientWidth,   decl.clientHeight,
                        decl.font,          decl.border,
                        decl.menuName,      Binder(form, decl.menuMember),
                        decl.statusName,    Binder(form, decl.statusMember),
                        decl.tabOrder,      decl.centred,
                        decl.defaultButton, decl.cancelButton};
    QWidget* client = &form;
    QMenuBar* bar = nullptr;
    QStatusBar* status = nullptr;
    if constexpr (std::is_base_of_v<QMainWindow, TForm>) {
        client = new QWidget(&form);
        form.setCentralWidget(client);
        if (!menu.empty()) bar = form.menuBar();
        if (!decl.statusName.empty()) status = form.statusBar();
    }
    Build(form, *client, bar, status, window, rows, menu);
}

}  // namespace hakorune
