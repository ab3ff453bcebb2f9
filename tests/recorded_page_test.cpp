#include "platform/recorded_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hakorune {
namespace {

// Writes every call down as one line.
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

// Every kind of call, with settings changed between texts so that their order matters.
void DrawSample(Canvas& c) {
    c.SetBrushColor(kWhite);
    c.Rectangle(0, 0, 276, 379);
    c.SetFontName("ＭＳ ゴシック");
    c.SetFontSize(4);
    c.TextOut(28, 21, "たしざん");
    c.SetFontName("ＭＳ 明朝");
    c.SetFontSize(9);
    c.TextOut(23, 81, "① 4＋3");
    c.SetBrushColor(Color{1, 2, 3});
    c.TextOut(-5, 70000, "");
}

TEST(RecordedPage, PlaysBackEveryCallInOrderAndCanPlayTwice) {
    CallLog direct;
    DrawSample(direct);

    RecordedPage page;
    EXPECT_TRUE(page.empty());
    DrawSample(page);
    EXPECT_FALSE(page.empty());

    CallLog first, second;
    page.PlayOn(first);
    page.PlayOn(second);
    EXPECT_EQ(first.calls, direct.calls);
    EXPECT_EQ(second.calls, direct.calls);
}

}  // namespace
}  // namespace hakorune
