// A canvas that keeps what is drawn on it so that it can be drawn again on another canvas.
// The printer draws a sheet here first and opens a print job only once the whole sheet has
// been drawn: an error half-way through then leaves no half-printed page in the spooler.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/canvas.h"

namespace hakorune {

class RecordedPage final : public Canvas {
public:
    void SetFontName(const std::string& face) override;
    void SetFontSize(int32_t points) override;
    void TextOut(int32_t x, int32_t y, const std::string& text) override;
    void SetBrushColor(Color color) override;
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;

    // Draws everything recorded so far onto `target`, in the order it was drawn here.
    void PlayOn(Canvas& target) const;
    bool empty() const { return steps_.empty(); }

private:
    struct FontName {
        std::string face;
    };
    struct FontSize {
        int32_t points;
    };
    struct Text {
        int32_t x, y;
        std::string text;
    };
    struct Brush {
        Color color;
    };
    struct Box {
        int32_t x1, y1, x2, y2;
    };
    std::vector<std::variant<FontName, FontSize, Text, Brush, Box>> steps_;
};

}  // namespace hakorune
