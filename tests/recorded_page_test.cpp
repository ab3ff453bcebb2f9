#include "platform/recorded_page.h"

#include <gtest/gtest.h>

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
    c.TextOut(-5, 70000, "");
}

TEST(RecordedPage, PlaysBackEveryCallInOrderAndCanPlayTwice) {
    RecordingCanvas direct;
    DrawSample(direct);

    RecordedPage page;
    EXPECT_TRUE(page.empty());
    DrawSample(page);
    EXPECT_FALSE(page.empty());

    RecordingCanvas first, second;
    page.PlayOn(first);
    page.PlayOn(second);
    EXPECT_EQ(first.calls, direct.calls);
    EXPECT_EQ(second.calls, direct.calls);
}

}  // namespace
}  // namespace hakorune
