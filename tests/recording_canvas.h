// A canvas that keeps every call, for checking a layout call by call. It measures text as a
// fixed-pitch Japanese face does: an ASCII character is half an em wide, any other a whole em,
// and an em is the font size in points at `dotsPerInch` device units per inch.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "base/canvas.h"

namespace hakorune::test {

class RecordingCanvas final : public Canvas {
public:
    // A drawn text with the face, size and colour in force when it was drawn.
    struct Text {
        std::string face;
        int32_t size;
        int32_t x;
        int32_t y;
        std::string text;
        Color color{};
        friend bool operator==(const Text&, const Text&) = default;
    };

    explicit RecordingCanvas(int32_t dotsPerInch = 96) : dotsPerInch_(dotsPerInch) {}

    // The width of `text` at `points` on this canvas.
    int32_t WidthAt(int32_t points, const std::string& text) const {
        int32_t halfEms = 0;
        for (unsigned char c : text) {
            if (c < 0x80) {
                halfEms += 1;
            } else if (c >= 0xC0) {
                halfEms += 2;  // the lead byte of a UTF-8 sequence; continuation bytes add nothing
            }
        }
        // points/72 inch per em
        return static_cast<int32_t>(int64_t{halfEms} * points * dotsPerInch_ / (2 * 72));
    }

    void SetFontName(const std::string& face) override {
        face_ = face;
        calls.push_back("font " + face);
    }
    void SetFontSize(int32_t points) override {
        size_ = points;
        calls.push_back("size " + std::to_string(points));
    }
    void TextOut(int32_t x, int32_t y, const std::string& text) override {
        texts.push_back({face_, size_, x, y, text, color_});
        calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + text);
    }
    void SetTextColor(Color color) override {
        color_ = color;
        calls.push_back("color " + std::to_string(color.r) + "," + std::to_string(color.g) + "," +
                        std::to_string(color.b));
    }
    // A question, not a drawing: it does not enter `calls`.
    int32_t TextWidth(const std::string& text) override { return WidthAt(size_, text); }
    void SetBrushColor(Color color) override {
        brush = color;
        calls.push_back("brush " + std::to_string(color.r) + "," + std::to_string(color.g) + "," +
                        std::to_string(color.b));
    }
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        rectangles.push_back({x1, y1, x2, y2});
        calls.push_back("box " + std::to_string(x1) + "," + std::to_string(y1) + "," +
                        std::to_string(x2) + "," + std::to_string(y2));
    }

    // Every call in order, one line each: "font ＭＳ 明朝", "size 28", "text 399,1403 ① 1＋2",
    // "color 255,0,0", "brush 255,255,255", "box 0,0,277,380".
    std::vector<std::string> calls;
    std::vector<Text> texts;
    std::vector<std::vector<int32_t>> rectangles;
    Color brush{};

private:
    int32_t dotsPerInch_;
    std::string face_;
    int32_t size_ = 0;
    Color color_ = kBlack;
};

inline std::ostream& operator<<(std::ostream& os, const RecordingCanvas::Text& t) {
    return os << "{" << t.face << ", " << t.size << ", (" << t.x << "," << t.y << "), \"" << t.text
              << "\", #" << int{t.color.r} << "," << int{t.color.g} << "," << int{t.color.b} << "}";
}

}  // namespace hakorune::test
