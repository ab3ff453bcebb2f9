/*
 * Checks that a recorded page replays drawing calls as if they had been made directly on the
 * target, and that it answers width queries through the measuring function passed to it. The first
 * test compares logs from direct drawing and from playback; the second logs the measure's
 * arguments.
 */
#include "base/recorded_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_canvas.h"

namespace hakorune {
namespace {

using test::RecordingCanvas;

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
    c.SetTextColor(Color{255, 0, 0});
    // Negative x, y past 16 bits (70000 would wrap to 4464) and empty text must all survive
    // recording.
    c.TextOut(-5, 70000, "");
    c.SetTextColor(kBlack);
}

// Measures as a 600-dpi recording canvas does.
int32_t Measure(const std::string&, int32_t points, const std::string& text) {
    // The face is ignored, so widths alone cannot reveal a wrong one.
    return RecordingCanvas(600).WidthAt(points, text);
}

TEST(RecordedPage, PlaysBackEveryCallInOrderAndCanPlayTwice) {
    RecordingCanvas direct;
    DrawSample(direct);

    RecordedPage page(Measure);
    EXPECT_TRUE(page.empty());
    DrawSample(page);
    EXPECT_FALSE(page.empty());

    RecordingCanvas first, second;
    page.PlayOn(first);
    page.PlayOn(second);
    EXPECT_EQ(first.calls, direct.calls);
    EXPECT_EQ(second.calls, direct.calls);
    EXPECT_EQ(first.texts, direct.texts);
    // The last text was drawn in red before the final switch to black, so playback must keep that
    // order.
    EXPECT_EQ(first.texts.back().color, (Color{255, 0, 0}));
}

// Widths come from the measure, for the face and size set last.
TEST(RecordedPage, MeasuresInTheFaceAndSizeSetLast) {
    std::vector<std::string> asked;
    RecordedPage page([&](const std::string& face, int32_t points, const std::string& text) {
        asked.push_back(face + " " + std::to_string(points) + " " + text);
        return Measure(face, points, text);
    });
    page.SetFontName("ＭＳ 明朝");
    page.SetFontSize(28);
    EXPECT_EQ(page.TextWidth("① 1＋2"), RecordingCanvas(600).WidthAt(28, "① 1＋2"));
    // Size comes before face this time; changing the face must keep size 10.
    page.SetFontSize(10);
    page.SetFontName("ＭＳ ゴシック");
    EXPECT_EQ(page.TextWidth("ab"), RecordingCanvas(600).WidthAt(10, "ab"));
    // Exact equality also proves one measure call per query.
    EXPECT_EQ(asked, (std::vector<std::string>{"ＭＳ 明朝 28 ① 1＋2", "ＭＳ ゴシック 10 ab"}));
    // Measuring draws nothing.
    RecordingCanvas played;
    page.PlayOn(played);
    EXPECT_TRUE(played.texts.empty());
}

}  // namespace
}  // namespace hakorune
