// Window layouts as data: one table per window, read by BuildControls, which makes the
// Qt widgets. A row gives a control's kind, parent, place, caption, font, colour, initial
// state and the name of its event handler. Rows are in creation order, which is also the
// stacking order (later rows lie on top).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/canvas.h"

namespace hakorune {

enum class Kind {
    kLabel,     // fixed-size text
    kPanel,     // a coloured frame or a container
    kGroupBox,  // titled frame
    kEdit,      // one-line text field
    kButton,    // push button
    kBitBtn,    // push button with the platform's glyph
    kCheckBox,
    kRadioGroup,  // see platform/qt/radio_group.h
    kPaintBox,    // a plain area the window paints itself
};

enum class Bevel { kNone, kRaised, kRaisedInLoweredOut };
enum class Glyph { kNone, kOk, kCancel };
enum class Dock { kNone, kBottom, kFillAbove };  // kFillAbove: fills what the docked rows leave

// A face as the layout names it ("ＭＳ 明朝"); substituted by a real font at start-up.
struct FontDecl {
    std::string_view face;  // empty: the parent's font
    int32_t pixels = 0;
    std::optional<Color> color;  // empty: the window-text colour
};

inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 128, 0};
inline constexpr Color kPurple{128, 0, 128};

struct ControlDecl {
    std::string_view name;
    Kind kind;
    std::string_view parent;  // empty: the window's client area
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string_view caption;  // label, button and box text; group caption; edit text
    std::string_view items;    // radio items, separated by '\n'
    int32_t columns = 1;       // radio group columns
    FontDecl font;
    std::optional<Color> color;  // panel face colour
    bool enabled = true;
    Bevel bevel = Bevel::kNone;
    Glyph glyph = Glyph::kNone;
    Dock dock = Dock::kNone;
    std::string_view event;  // handler run on the control's event; empty: none
};

// A menu entry: a top-level item (empty parent) or an item of the named top-level menu.
// A top-level item with an event acts when chosen and has no items of its own.
struct MenuDecl {
    std::string_view name;
    std::string_view parent;
    std::string_view caption;
    std::string_view event;
};

}  // namespace hakorune
