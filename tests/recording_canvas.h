// A canvas that keeps every call, for checking a layout call by call.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace hakorune::test {

class RecordingCanvas final : public Canvas {
public:
    // A drawn text with the face and size in force when it was drawn.
    struct Text {
        std::string face;
        int32_t size;
        int32_t x;
        int32_t y;
        std::string text;
        friend bool operator==(const Text&, const Text&) = default;
    };

    void SetFontName(const std::string& face) override {
        face_ = face;
        calls.push_back("font " + face);
    }
    void SetFontSize(int32_t points) override {
        size_ = points;
        calls.push_back("size " + std::to_string(points));
    }
    void TextOut(int32_t x, int32_t y, const std::string& text) override {
        texts.push_back({face_, size_, x, y, text});
        calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + text);
    }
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
    // "brush 255,255,255", "box 0,0,277,380".
    std::vector<std::string> calls;
    std::vector<Text> texts;
    std::vector<std::vector<int32_t>> rectangles;
    Color brush{};

private:
    std::string face_;
    int32_t size_ = 0;
};

inline std::ostream& operator<<(std::ostream& os, const RecordingCanvas::Text& t) {
    return os << "{" << t.face << ", " << t.size << ", (" << t.x << "," << t.y << "), \"" << t.text
              << "\"}";
}

}  // namespace hakorune::test
