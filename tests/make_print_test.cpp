#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/blank.h"
#include "recording_canvas.h"
#include "sheet/make_print.h"
#include "sheet/number_marks.h"
#include "sheet/pdf_page.h"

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

// Large print sets the heading and the sheet number 1.5 times as large as the usual size does
// (18 and 15 points for 12 and 10; a third of that in the preview), on every page and key of
// problem sheets, mixed ones and grids, in the same place; the number follows the heading with
// room between, clear of the score box, and the heading stays above the line under it. The
// usual size keeps its heading as it is.
TEST(MakePrint, LargePrintSetsTheHeadingOneAndAHalfTimesAsLarge) {
    Worksheet plain = Sheet(20);
    plain.ScoreBox = true;
    plain.ProblemNumber = 10000;
    Worksheet mixed = plain;
    mixed.PartCount = 2;
    mixed.PartSettings[0].Operation = kAddition;
    mixed.PartSettings[1].Operation = kSubtraction;
    for (int32_t slot = 1; slot <= 20; ++slot) mixed.SlotParts[slot - 1] = slot % 2;
    Worksheet grid10 = plain;
    grid10.GridSize = 10;
    Worksheet grid5 = plain;
    grid5.GridSize = 5;
    const struct {
        const char* name;
        const Worksheet& sheet;
        const char* heading;
    } cases[] = {{"plain", plain, "たしざん"},
                 {"mixed", mixed, "たしざん・ひきざん"},
                 {"grid 10", grid10, "たしざん　百ます計算"},
                 {"grid 5", grid5, "たしざん　25ます計算"}};
    const int32_t W = kPdfPrintableArea.width;
    const int32_t H = kPdfPrintableArea.height;
    const SheetScale s(W, H);
    const auto round = [](double v) { return static_cast<int32_t>(v + 0.5); };
    for (const auto& c : cases) {
        for (const int32_t divisor : {1, 3}) {
            for (const bool key : {false, true}) {
                for (int32_t page = 0; page < (c.sheet.GridSize == 0 ? 2 : 1); ++page) {
                    SCOPED_TRACE(std::string(c.name) + (key ? " key" : " sheet") + " page " +
                                 std::to_string(page) + " divisor " + std::to_string(divisor));
                    const auto draw = [&](bool large) {
                        Worksheet w = c.sheet;
                        w.Large = large;
                        RecordingCanvas canvas(kPdfResolution);
                        (key ? MakeAnswerKey : MakePrint)(w, canvas, W, H, divisor, page);
                        return canvas.texts;
                    };
                    const std::vector<Text> usual = draw(false);
                    const std::vector<Text> large = draw(true);
                    ASSERT_GE(usual.size(), 3u);
                    ASSERT_GE(large.size(), 3u);
                    // The usual heading as it always was.
                    EXPECT_EQ(usual[0].text, c.heading);
                    EXPECT_EQ(usual[0].size, round(12.0 / divisor));
                    EXPECT_EQ(usual[1].text, "問題No.10000");
                    EXPECT_EQ(usual[1].size, round(10.0 / divisor));
                    // Large: 1.5 times, at the same top and left.
                    EXPECT_EQ(large[0].text, c.heading);
                    EXPECT_EQ(large[0].size, round(18.0 / divisor));
                    EXPECT_EQ(large[1].text, "問題No.10000");
                    EXPECT_EQ(large[1].size, round(15.0 / divisor));
                    EXPECT_EQ(large[0].x, usual[0].x);
                    EXPECT_EQ(large[0].y, usual[0].y);
                    EXPECT_EQ(large[1].y, usual[1].y);
                    if (divisor != 1) continue;  // the printed sizes measure the page
                    RecordingCanvas measure(kPdfResolution);
                    const int32_t headingEnd = large[0].x + measure.WidthAt(large[0].size, large[0].text);
                    EXPECT_GE(large[1].x, headingEnd + s.Scaled(4)) << "room after the heading";
                    const int32_t numberEnd = large[1].x + measure.WidthAt(large[1].size, large[1].text);
                    EXPECT_LT(numberEnd, s.Scaled(kScoreBoxLeft)) << "clear of the score box";
                    // The heading's em ends above the next line's top.
                    EXPECT_LT(large[0].y + measure.WidthAt(large[0].size, "＝"), large[2].y) << large[2].text;
                }
            }
        }
    }
}

// In large print the widest lines of first-grade sheets stop at least an em short of the next
// column's circled number, so that a line never reads on into the next problem: everything a
// left-column line draws (its texts as far as they reach, its boxes) ends an em (the width of
// its full-width signs) before the right column begins, on the sheet and on the key alike.
TEST(MakePrint, LargeLinesStopAnEmShortOfTheNextColumn) {
    const auto sheetOf = [](int32_t operation, int32_t blank, const std::vector<TProblem>& problems) {
        Worksheet w;
        w.Large = true;
        w.Operation = operation;
        w.BlankPlace = blank;
        w.ProblemNumber = 1;
        w.ProblemCount = 10;
        for (int32_t k = 1; k <= 10; ++k) {
            w.Problems[k] = problems[static_cast<std::size_t>(k - 1) % problems.size()];
            w.SlotBlanks[k] = (k - 1) % 3;  // read only when the places are mixed
        }
        return w;
    };
    Worksheet addAdd = sheetOf(kAddition, kBlankAtAnswer, {{1, 9, 19, 9}, {9, 9, 19, 1}});
    addAdd.ThreeTermMode = 1;
    addAdd.ThreeTermKind = 0;  // ＋＋
    Worksheet subSub = sheetOf(kSubtraction, kBlankAtAnswer, {{19, 9, 5, 5}, {18, 9, 0, 9}});
    subSub.ThreeTermMode = 1;
    subSub.ThreeTermKind = 1;  // －－
    const struct {
        const char* name;
        Worksheet sheet;
    } cases[] = {
        {"making ten, 10＋□＝10", sheetOf(kAddition, kBlankAtSecond, {{10, 0, 10, 0}, {3, 7, 10, 0}})},
        {"□ first, □－9＝9", sheetOf(kSubtraction, kBlankAtFirst, {{18, 9, 9, 0}})},
        {"□ second, 18－□＝9", sheetOf(kSubtraction, kBlankAtSecond, {{18, 9, 9, 0}})},
        {"mixed places", sheetOf(kAddition, kBlankMixed, {{10, 9, 19, 0}, {9, 10, 19, 0}})},
        {"answer, 99－10＝89", sheetOf(kSubtraction, kBlankAtAnswer, {{99, 10, 89, 0}})},
        {"three ＋＋", addAdd},
        {"three －－", subSub},
    };
    const int32_t W = kPdfPrintableArea.width;
    const int32_t H = kPdfPrintableArea.height;
    for (const auto& c : cases) {
        for (const bool key : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (key ? " key" : " sheet"));
            RecordingCanvas canvas(kPdfResolution);
            (key ? MakeAnswerKey : MakePrint)(c.sheet, canvas, W, H, 1, 0);
            // The rows by their top: where the right column's number stands, and how far the
            // left column's drawing reaches.
            std::map<int32_t, int32_t> rightStart;
            std::map<int32_t, int32_t> leftEnd;
            int32_t em = 0;
            for (const Text& t : canvas.texts) {
                for (int32_t k = 6; k <= 10; ++k) {
                    if (t.text.starts_with(NumberMarks[k])) rightStart[t.y] = t.x;
                }
                if (t.text.starts_with(NumberMarks[1])) em = canvas.WidthAt(t.size, "＝");
            }
            ASSERT_EQ(rightStart.size(), 5u);
            ASSERT_GT(em, 0);
            const int32_t column = rightStart.begin()->second;
            for (const Text& t : canvas.texts) {
                if (rightStart.contains(t.y) && t.x < column) {
                    leftEnd[t.y] = std::max(leftEnd[t.y], t.x + canvas.WidthAt(t.size, t.text));
                }
            }
            for (const auto& r : canvas.rectangles) {
                if (rightStart.contains(r[1]) && r[0] < column) leftEnd[r[1]] = std::max(leftEnd[r[1]], r[2]);
            }
            ASSERT_EQ(leftEnd.size(), 5u);
            int32_t closest = column;
            for (const auto& [y, end] : leftEnd) closest = std::min(closest, rightStart.at(y) - end);
            EXPECT_GE(closest, em) << "the em is " << em;
        }
    }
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

// A sheet and its key on the same A4 page: the key keeps the heading, the sheet number and
// every problem where the sheet has them, drops the name field, reads "こたえ", and follows
// each problem with its answer in red, right after the problem's text.
TEST(MakeAnswerKey, LinesUpWithItsSheet) {
    Worksheet w = Sheet(20);
    for (int32_t k = 1; k <= 20; ++k) w.Problems[k].Answer = 2 * k + 1;
    RecordingCanvas sheet, key;
    MakePrint(w, sheet, 4800, 6800, 1);
    MakeAnswerKey(w, key, 4800, 6800, 1);

    const std::vector<std::string> heading = {
        "font ＭＳ ゴシック",     "size 12", "text 485,364 たしざん", "font ＭＳ 明朝", "size 10",
        "text 1178,364 問題No.3", "size 18", "text 485,849 こたえ",   "size 28",
    };
    ASSERT_GT(key.calls.size(), heading.size());
    EXPECT_EQ(std::vector<std::string>(key.calls.begin(), key.calls.begin() + heading.size()),
              heading);

    // After the three heading texts, each problem as on the sheet, then its answer in red.
    ASSERT_EQ(key.texts.size(), 3u + 2 * 20);
    for (int32_t i = 0; i < 20; ++i) {
        const Text& onSheet = sheet.texts[4 + i];
        const Text& problem = key.texts[3 + 2 * i];
        const Text& answer = key.texts[4 + 2 * i];
        EXPECT_EQ(problem, onSheet);
        EXPECT_EQ(problem.color, kBlack);
        EXPECT_EQ(answer.color, kAnswerColor);
        EXPECT_EQ(answer.y, problem.y);
        EXPECT_EQ(answer.x, problem.x + key.WidthAt(28, problem.text));
        const int32_t slot = (i % 2 == 0 ? 1 : 11) + i / 2;  // row by row, left then right
        EXPECT_EQ(answer.text, "＝" + std::to_string(2 * slot + 1)) << problem;
    }
    EXPECT_EQ(key.texts.back().text, "＝41");  // ⑳ 20＋21
}

// The answer of each kind of problem: the stored one for two numbers, computed for three.
TEST(MakeAnswerKey, AnswersByKind) {
    const struct {
        int32_t operation;
        int32_t threeTerms;
        int32_t kind;
        TProblem problem;
        const char* line;
    } cases[] = {
        {kAddition, 0, kAddAdd, {12, 5, 17, 0}, "③ 12＋5＝17"},
        {kSubtraction, 0, kAddAdd, {8, 3, 5, 0}, "③ 8－3＝5"},
        {kAddition, 0, kAddAdd, {-3, 5, 2, 0}, "③ -3＋5＝2"},
        {kAddition, 1, kAddAdd, {4, 6, 0, 9}, "③ 4＋6＋9＝19"},
        {kSubtraction, 1, kSubSub, {13, 3, 0, 6}, "③ 13－3－6＝4"},
        {kAddition, 1, kSubAdd, {4, 3, 0, 2}, "③ 4－3＋2＝3"},
    };
    for (const auto& c : cases) {
        Worksheet w = Sheet(3);
        w.Operation = c.operation;
        w.ThreeTermMode = c.threeTerms;
        w.ThreeTermKind = c.kind;
        w.Problems[3] = c.problem;
        RecordingCanvas key;
        MakeAnswerKey(w, key, 277, 380, 3);
        ASSERT_GE(key.texts.size(), 2u);
        const Text& problem = key.texts[key.texts.size() - 2];
        const Text& answer = key.texts.back();
        EXPECT_EQ(problem.text + answer.text, c.line);
        EXPECT_EQ(answer.color, kAnswerColor) << c.line;
    }
    // No problems: the heading alone, no name field.
    RecordingCanvas empty;
    MakeAnswerKey(Sheet(0), empty, 277, 380, 3);
    ASSERT_EQ(empty.texts.size(), 3u);
    EXPECT_EQ(empty.texts[2].text, "こたえ");
}

// Long numbers: where each problem line of a drawn page ends, by a canvas that measures.
struct LineEnd {
    int32_t x;    // where the line starts
    int32_t end;  // where its last piece ends
    int32_t size;
};

// The problem lines of a page drawn on `canvas`: texts after the heading, a key's answer
// joined to the problem before it.
std::vector<LineEnd> ProblemLines(const RecordingCanvas& canvas, std::size_t headingTexts) {
    std::vector<LineEnd> lines;
    for (std::size_t i = headingTexts; i < canvas.texts.size(); ++i) {
        const Text& t = canvas.texts[i];
        const int32_t end = t.x + canvas.WidthAt(t.size, t.text);
        if (t.color == kAnswerColor) {
            lines.back().end = end;
        } else {
            lines.push_back({t.x, end, t.size});
        }
    }
    return lines;
}

// 20 problems of the widest numbers in these ranges, with their answers.
Worksheet WideSheet(int32_t digits) {
    Worksheet w = Sheet(20);
    int32_t base = 1;
    for (int32_t d = 1; d < digits; ++d) base *= 10;
    for (int32_t k = 1; k <= 20; ++k) {
        const int32_t first = base * 10 - k, second = base * 9 + k;
        w.Problems[k] = {first, second, first + second, 0};
    }
    return w;
}

TEST(MakePrint, WideNumbersShrinkToFitTheirColumns) {
    const struct {
        const char* name;
        bool key;
        int32_t digits;
        int32_t W, H, divisor, dpi;
        bool shrinks;
    } cases[] = {
        // Two-digit sheets and keys keep the designed 28 points on paper and 9 on screen.
        {"paper sheet, 2 digits", false, 2, 4800, 6800, 1, 600, false},
        {"paper key, 2 digits", true, 2, 4800, 6800, 1, 600, false},
        {"screen sheet, 2 digits", false, 2, 277, 380, 3, 96, false},
        {"screen key, 2 digits", true, 2, 277, 380, 3, 96, false},
        // Seven digits overrun the left column on paper.
        {"paper sheet, 7 digits", false, 7, 4800, 6800, 1, 600, true},
        {"paper key, 7 digits", true, 7, 4800, 6800, 1, 600, true},
        {"paper sheet at 1200 dpi, 7 digits", false, 7, 9600, 13600, 1, 1200, true},
        {"screen key, 7 digits", true, 7, 277, 380, 3, 96, true},
        {"landscape key, 9 digits", true, 9, 6800, 4800, 1, 600, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas(c.dpi);
        const Worksheet w = WideSheet(c.digits);
        if (c.key) {
            MakeAnswerKey(w, canvas, c.W, c.H, c.divisor);
        } else {
            MakePrint(w, canvas, c.W, c.H, c.divisor);
        }
        const std::vector<LineEnd> lines = ProblemLines(canvas, c.key ? 3 : 4);
        ASSERT_EQ(lines.size(), 20u);
        const SheetScale s(c.W, c.H);
        const int32_t designed = c.divisor == 1 ? 28 : 9;
        const int32_t size = lines[0].size;
        EXPECT_EQ(size < designed, c.shrinks) << size;
        for (const LineEnd& line : lines) {
            EXPECT_EQ(line.size, size);  // one size for every line of the page
            const bool left = line.x == s.Scaled(23);
            EXPECT_LE(line.end, left ? s.Scaled(148) : c.W) << line.x;
        }
        // The largest size that fits: one point more and some line would overrun.
        if (size < designed) {
            bool overruns = false;
            for (std::size_t i = c.key ? 3 : 4; i < canvas.texts.size(); ++i) {
                const Text& t = canvas.texts[i];
                if (t.color == kAnswerColor) continue;
                int32_t end = t.x + canvas.WidthAt(size + 1, t.text);
                if (c.key) end += canvas.WidthAt(size + 1, canvas.texts[i + 1].text);
                overruns = overruns || end > (t.x == s.Scaled(23) ? s.Scaled(148) : c.W);
            }
            EXPECT_TRUE(overruns);
        }
        // The heading keeps its sizes.
        EXPECT_EQ(canvas.texts[0].size, c.divisor == 1 ? 12 : 4);
    }
}

// Without the smaller size a seven-digit right-column line starts inside its left
// neighbour's box: the fault the shrinking mends, measured the same way.
TEST(MakePrint, SevenDigitLinesOverrunAtTheDesignedSize) {
    RecordingCanvas canvas(600);
    const Worksheet w = WideSheet(7);
    const std::string widest = ProblemText(w, 1);
    EXPECT_GT(SheetScale(4800, 6800).Scaled(23) + canvas.WidthAt(28, widest),
              SheetScale(4800, 6800).Scaled(148));
}

}  // namespace
}  // namespace hakorune
