// A canvas that keeps what is drawn on it so that it can be drawn again on another canvas.
// The printer draws its pages here first and opens a print job only once every page has
// been drawn: an error half-way through then leaves no half-printed page in the spooler.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "base/canvas.h"

namespace hakorune {

// The width of `text` in `face` at `points`, in the device units of the canvas the recording
// is meant for (the printer's, so that a layout that measures fits the paper).
using TextMeasure =
    std::function<int32_t(const std::string& face, int32_t points, const std::string& text)>;

class RecordedPage final : public Canvas {
public:
    // TextWidth answers with `measure`, for the face and size recorded last.
    explicit RecordedPage(TextMeasure measure);

    void SetFontName(const std::string& face) override;
    void SetFontSize(int32_t points) override;
    void TextOut(int32_t x, int32_t y, const std::string& text) override;
    void SetTextColor(Color color) override;
    int32_t TextWidth(const std::string& text) override;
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
    struct TextColor {
        Color color;
    };
    struct Brush {
        Color color;
    };
    struct Box {
        int32_t x1, y1, x2, y2;
    };
    std::vector<std::variant<FontName, FontSize, Text, TextColor, Brush, Box>> steps_;
    TextMeasure measure_;
    std::string face_;
    int32_t points_ = 0;
};

}  // namespace hakorune
