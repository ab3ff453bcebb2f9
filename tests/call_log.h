// A canvas that writes every call down as one line of text, so that tests can compare what
// two drawings did.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace hakorune::test {

class CallLog final : public Canvas {
public:
    void SetFontName(const std::string& face) override { calls.push_back("font " + face); }
    void SetFontSize(int32_t points) override { calls.push_back("size " + std::to_string(points)); }
    void TextOut(int32_t x, int32_t y, const std::string& text) override {
        calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + text);
    }
    void SetBrushColor(Color c) override {
        calls.push_back("brush " + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                        std::to_string(c.b));
    }
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        calls.push_back("box " + std::to_string(x1) + "," + std::to_string(y1) + "," +
                        std::to_string(x2) + "," + std::to_string(y2));
    }
    std::vector<std::string> calls;
};

}  // namespace hakorune::test
