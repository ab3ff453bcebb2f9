// A canvas that keeps every call, for checking a layout call by call.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace hakorune::test {

class RecordingCanvas final : public Canvas {
public:
    struct Text {
        std::string face;
        int32_t size;
        int32_t x;
        int32_t y;
        std::string text;
        friend bool operator==(const Text&, const Text&) = default;
    };

    void SetFontName(const std::string& face) override { face_ = face; }
    void SetFontSize(int32_t points) override { size_ = points; }
    void TextOut(int32_t x, int32_t y, const std::string& text) override {
        texts.push_back({face_, size_, x, y, text});
    }
    void SetBrushColor(Color color) override { brush = color; }
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        rectangles.push_back({x1, y1, x2, y2});
    }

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
