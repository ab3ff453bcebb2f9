#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "recording_canvas.h"
#include "sheet/make_print.h"
#include "sheet/number_marks.h"

namespace hakorune {
namespace {

using test::RecordingCanvas;
using Text = RecordingCanvas::Text;

// Problems k＋(k+1) in every slot, so each slot's text is told apart.
Worksheet Sheet(int32_t count) {
    Worksheet w;
    w.ProblemCount = count;
    w.ProblemNumber = 3;
    for (int32_t k = 1; k <= ProblemSlots::kCount; ++k) w.Problems[k] = {k, k + 1, 0, 0};
    return w;
}

std::vector<Text> Draw(const Worksheet& w, int32_t W, int32_t H, int32_t divisor) {
    RecordingCanvas canvas;
    MakePrint(w, canvas, W, H, divisor);
    return canvas.texts;
}

// A printer page of 4800 × 6800 device units, every call checked in order: the smaller
// ratio is the width's, the faces change twice, the brush is left alone.
TEST(MakePrint, WorkedExampleOnA4Page) {
    EXPECT_EQ(SheetScale(4800, 6800).scale(), static_cast<float>(4800.0 / 277.0));
    EXPECT_NEAR(SheetScale(4800, 6800).scale(), 17.32852, 1e-5);

    RecordingCanvas canvas;
    MakePrint(Sheet(20), canvas, 4800, 6800, 1);
    // Rows stand at Scaled(31 × i) + Scaled(50): row 1 at 537 + 866 = 1403, where one
    // rounding of 81 × scale would give 1404 (likewise rows 2, 6, 7 and 8).
    const std::vector<std::string> expected = {
        "font ＭＳ ゴシック",
        "size 12",
        "text 485,364 たしざん",
        "font ＭＳ 明朝",
        "size 10",
        "text 1178,364 問題No.3",
        "size 20",
        "text 2079,606 なまえ（　　　　　　　　）",
        "size 18",
        "text 485,849 けいさんしましょう",
        "size 28",
        "text 399,1403 ① 1＋2",
        "text 2565,1403 ⑪ 11＋12",
        "text 399,1940 ② 2＋3",
        "text 2565,1940 ⑫ 12＋13",
        "text 399,2478 ③ 3＋4",
        "text 2565,2478 ⑬ 13＋14",
        "text 399,3015 ④ 4＋5",
        "text 2565,3015 ⑭ 14＋15",
        "text 399,3552 ⑤ 5＋6",
        "text 2565,3552 ⑮ 15＋16",
        "text 399,4089 ⑥ 6＋7",
        "text 2565,4089 ⑯ 16＋17",
        "text 399,4626 ⑦ 7＋8",
        "text 2565,4626 ⑰ 17＋18",
        "text 399,5163 ⑧ 8＋9",
        "text 2565,5163 ⑱ 18＋19",
        "text 399,5701 ⑨ 9＋10",
        "text 2565,5701 ⑲ 19＋20",
        "text 399,6238 ⑩ 10＋11",
        "text 2565,6238 ⑳ 20＋21",
    };
    EXPECT_EQ(canvas.calls, expected);
}

TEST(MakePrint, PreviewDrawsAtScaleOneWithSmallerFonts) {
    const std::vector<Text> texts = Draw(Sheet(20), 277, 380, 3);
    ASSERT_EQ(texts.size(), 24u);
    const int32_t sizes[] = {4, 3, 7, 6, 9};
    const int32_t xs[] = {28, 68, 120, 28, 23};
    const int32_t ys[] = {21, 21, 35, 49, 81};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(texts[i].size, sizes[i]) << i;
        EXPECT_EQ(texts[i].x, xs[i]) << i;
        EXPECT_EQ(texts[i].y, ys[i]) << i;
    }
    // Rows are 31 units apart; the right column stands at 148.
    for (int32_t row = 1; row <= 10; ++row) {
        const Text& left = texts[4 + 2 * (row - 1)];
        const Text& right = texts[5 + 2 * (row - 1)];
        EXPECT_EQ(left.y, 31 * row + 50);
        EXPECT_EQ(right.y, left.y);
        EXPECT_EQ(left.x, 23);
        EXPECT_EQ(right.x, 148);
        EXPECT_EQ(left.text.substr(0, 3), NumberMarks[row]);
        EXPECT_EQ(right.text.substr(0, 3), NumberMarks[row + 10]);
    }
}

// How many problem lines each count gives, and where the right column stops.
TEST(MakePrint, RowsFollowTheProblemCount) {
    const struct {
        int32_t count;
        std::size_t lines;
    } cases[] = {{0, 0}, {1, 1}, {10, 10}, {12, 12}, {20, 20}, {-5, 0}, {25, 20}};
    for (const auto& c : cases) {
        const std::vector<Text> texts = Draw(Sheet(c.count), 277, 380, 3);
        ASSERT_EQ(texts.size(), 4 + c.lines) << "count " << c.count;
        for (std::size_t i = 4; i < texts.size(); ++i) {
            // The right column only ever holds slots 11..20, never a repeated left line.
            if (texts[i].x == 148)
                EXPECT_EQ(texts[i].text.substr(0, 3), NumberMarks[texts[i].y / 31 - 1 + 10]);
        }
    }
    // 12 problems: rows 1 and 2 hold ⑪ and ⑫, rows 3-10 have nothing on the right.
    const std::vector<Text> twelve = Draw(Sheet(12), 277, 380, 3);
    EXPECT_EQ(twelve[5].text, "⑪ 11＋12");
    EXPECT_EQ(twelve[7].text, "⑫ 12＋13");
    for (std::size_t i = 8; i < twelve.size(); ++i) EXPECT_EQ(twelve[i].x, 23) << i;
}

TEST(MakePrint, HeadingAndNumbers) {
    Worksheet w = Sheet(1);
    w.ProblemNumber = 0;
    w.Problems[1] = {-3, 5, 0, 0};
    std::vector<Text> texts = Draw(w, 277, 380, 3);
    EXPECT_EQ(texts[0].text, "たしざん");
    EXPECT_EQ(texts[1].text, "問題No.0");
    EXPECT_EQ(texts[4].text, "① -3＋5");

    w.Operation = kSubtraction;
    w.ProblemNumber = -12;
    w.Problems[1] = {8, 3, 5, 0};
    texts = Draw(w, 277, 380, 3);
    EXPECT_EQ(texts[0].text, "ひきざん");
    EXPECT_EQ(texts[1].text, "問題No.-12");
    EXPECT_EQ(texts[4].text, "① 8－3");
}

// Three-number texts by kind; the heading still follows the operation.
TEST(MakePrint, ThreeNumberTexts) {
    const struct {
        int32_t operation;
        int32_t kind;
        const char* heading;
        const char* text;
    } cases[] = {
        {kAddition, kAddAdd, "たしざん", "⑦ 4＋6＋9"},
        {kSubtraction, kSubSub, "ひきざん", "⑦ 4－6－9"},
        {kAddition, kSubAdd, "たしざん", "⑦ 4－6＋9"},
    };
    for (const auto& c : cases) {
        Worksheet w = Sheet(7);
        w.Operation = c.operation;
        w.ThreeTermMode = 1;
        w.ThreeTermKind = c.kind;
        w.Problems[7] = {4, 6, 10, 9};  // Answer is never printed
        const std::vector<Text> texts = Draw(w, 277, 380, 3);
        EXPECT_EQ(texts[0].text, c.heading);
        EXPECT_EQ(texts.back().text, c.text);
    }
}

// A target with no width (or no height) draws at scale 1 instead of collapsing or
// dividing by zero.
TEST(MakePrint, EmptyTargetDrawsAtScaleOne) {
    for (auto [w, h] :
         {std::pair{0, 6800}, std::pair{-10, 100}, std::pair{4800, 0}, std::pair{0, 0}}) {
        EXPECT_EQ(SheetScale(w, h).scale(), 1.0F);
        const std::vector<Text> texts = Draw(Sheet(10), w, h, 1);
        EXPECT_EQ(texts[0].x, 28);
        EXPECT_EQ(texts.back().y, 31 * 10 + 50);
    }
    // The smaller ratio wins: a wide page is limited by its height.
    EXPECT_FLOAT_EQ(SheetScale(10000, 760).scale(), 2.0F);
}

}  // namespace
}  // namespace hakorune
