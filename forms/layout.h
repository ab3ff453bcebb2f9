// Window layouts as data. A window is declared once, in a FormDecl: its caption, client size,
// font, controls, menu, Tab order, placement and its default and cancel buttons; BuildForm
// (forms/form_builder.h) makes the Qt widgets from it.
//
// A control row gives the control's name, the window member that receives it, its kind,
// parent, place, caption, font, colour, initial state and the window's handler for its event:
//
//     {.name = "Button1", .member = Member<&TMForm::Button1>, .kind = Kind::kButton,
//      .left = 464, .top = 120, .width = 105, .height = 33, .caption = "プレビュー",
//      .event = &TMForm::Button1Click},
//
// Rows are in creation order, which is also the stacking order (later rows lie on top).
#pragma once

#include <QObject>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/canvas.h"

namespace hakorune {

enum class Kind {
    kLabel,     // fixed-size text
    kPanel,     // a coloured frame or a container
    kGroupBox,  // titled frame
    kEdit,      // one-line text field
    kButton,    // push button
    kBitBtn,    // push button with the platform's glyph
    kCheckBox,
    kRadioGroup,  // see qt/radio_group.h
    kPaintBox,    // a plain area the window paints itself (forms/paint_box.h)
    kComboBox,    // a drop-down list of `items` (separated by '\n'; none: the window fills it)
};

enum class Bevel { kNone, kRaised, kRaisedInLoweredOut };
enum class Glyph { kNone, kOk, kCancel };
enum class Dock { kNone, kBottom, kFillAbove };  // kFillAbove: fills what the docked rows leave

// A face as the layout names it ("ＭＳ 明朝"); substituted by a real font at start-up.
struct FontDecl {
    std::string_view face{};  // empty: the parent's font
    int32_t pixels = 0;
    std::optional<Color> color{};  // empty: the window-text colour
};

inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 128, 0};
inline constexpr Color kPurple{128, 0, 128};

// Stores a built control or menu entry in the window member it belongs to.
template <class TForm>
using BindMember = void (*)(TForm& form, QObject* built);

template <class T>
struct MemberTraits;
template <class TForm, class T>
struct MemberTraits<T * TForm::*> {
    using Form = TForm;
    using Type = T;
};

// Member<&TForm::Button1>: stores the built object in `Button1`; an object of another type
// than the member's is an error of the table (std::logic_error).
template <auto M>
void StoreMember(typename MemberTraits<decltype(M)>::Form& form, QObject* built) {
    using T = typename MemberTraits<decltype(M)>::Type;
    auto* typed = dynamic_cast<T*>(built);
    if (typed == nullptr) {
        throw std::logic_error("a control of another kind than its member: " +
                               built->objectName().toStdString());
    }
    form.*M = typed;
}
template <auto M>
inline constexpr BindMember<typename MemberTraits<decltype(M)>::Form> Member = &StoreMember<M>;

template <class TForm>
using Handler = void (TForm::*)();

// A layout row names only the fields it sets (designated initializers). Every field has an
// initializer, braces at least, so that g++ does not warn about the others; `kind` alone has
// none, and a row that leaves it out is warned about.
template <class TForm>
struct ControlDecl {
    std::string_view name{};
    BindMember<TForm> member = nullptr;  // nullptr: the window keeps no member for it
    Kind kind;
    std::string_view parent{};  // empty: the window's client area
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string_view caption{};  // label, button and box text; group caption; edit text
    std::string_view items{};    // radio items, separated by '\n'
    int32_t columns = 1;       // radio group columns
    FontDecl font{};
    std::optional<Color> color{};  // panel face colour
    bool enabled = true;
    Bevel bevel = Bevel::kNone;
    Glyph glyph = Glyph::kNone;
    Dock dock = Dock::kNone;
    // Run on the control's event: a click for buttons, check boxes and radio groups (a radio
    // group only when the user changes its selection), the focus leaving for edits.
    Handler<TForm> event = nullptr;
};

// A menu entry: a top-level item (empty parent) or an item of the named top-level menu.
// A top-level item with an event acts when chosen and has no items of its own; one without
// opens the menu of the rows that name it. An item captioned "-" is a separator line.
template <class TForm>
struct MenuDecl {
    std::string_view name{};
    BindMember<TForm> member = nullptr;  // a QMenu* member for a menu, QAction* for an item
    std::string_view parent{};
    std::string_view caption{};
    Handler<TForm> event = nullptr;
    // An entry with a check mark; entries that name the same group are checked one at a time.
    bool checkable = false;
    std::string_view group{};
    bool enabled = true;
};

enum class Border {
    kFixed,     // the window keeps the size of its client area (and menu bar)
    kSizeable,  // the window starts at its client size and the user may resize it
};

template <class TForm>
struct FormDecl {
    std::string_view name{};  // the window's object name ("MForm")
    std::string_view caption{};
    int32_t clientWidth = 0;  // the area under the menu bar, as designed
    int32_t clientHeight = 0;
    FontDecl font{};  // the client area's font, used by the rows that name none
    Border border = Border::kFixed;
    std::span<const ControlDecl<TForm>> controls{};
    // The menu bar (a main window only): its name, member and entries.
    std::string_view menuName{};
    BindMember<TForm> menuMember = nullptr;
    std::span<const MenuDecl<TForm>> menu{};
    // A status line under the client area (a main window only): a label in the window's status
    // bar, named statusName and stored in statusMember (a QLabel* member). The window grows by
    // its height; the client area keeps its size. Empty: none.
    std::string_view statusName{};
    BindMember<TForm> statusMember = nullptr;
    // The controls in Tab order: a radio group stands for its items, a group box or panel for
    // the controls in it (in creation order), anything else for itself. Empty: creation order.
    std::span<const std::string_view> tabOrder{};
    bool centred = true;  // centred on the screen when first shown; later showings keep the place
    // Enter presses the focused button, or the default button when no button has the focus;
    // Esc presses the cancel button. Empty: none.
    std::string_view defaultButton{};
    std::string_view cancelButton{};
};

}  // namespace hakorune
