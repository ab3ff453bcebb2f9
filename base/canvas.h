// The drawing surface the sheet is laid out on: the screen, a printer page, a PDF file or,
// in tests, a recorder. Coordinates are the canvas's own device units.
#pragma once

#include <cstdint>
#include <string>

namespace hakorune {

struct Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};

class Canvas {
public:
    virtual ~Canvas() = default;
    // The face as the layout names it ("ＭＳ 明朝"); the canvas substitutes a real font.
    virtual void SetFontName(const std::string& face) = 0;
    // Size in points; the canvas turns points into its own device units.
    virtual void SetFontSize(int32_t points) = 0;
    // Draws `text` (UTF-8) with its top-left corner at (x, y), on an opaque background in
    // the current brush colour, in the text colour, regular style.
    virtual void TextOut(int32_t x, int32_t y, const std::string& text) = 0;
    // The colour of the text drawn from now on; black until set.
    virtual void SetTextColor(Color color) = 0;
    // How far `text` would reach in the current face and size, in device units: the width of
    // the opaque box TextOut fills behind it.
    virtual int32_t TextWidth(const std::string& text) = 0;
    virtual void SetBrushColor(Color color) = 0;
    // Filled with the brush and outlined with the thin black pen; the right and bottom
    // coordinates are excluded, so the outline's right side lies on column x2 - 1.
    virtual void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
};

}  // namespace hakorune
