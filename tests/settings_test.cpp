/*
 * Checks that a worksheet is a Settings with problem slots and a page size added, and that either
 * part can change without the other. Sheets are then built from a plain array of problems, whose
 * index 0 lands in slot 1. Last, the answer of a problem is taken by the sheet's kind of
 * calculation, up to the ends of int32.
 */
#include <gtest/gtest.h>

#include <climits>

#include "model/settings.h"
#include "model/worksheet.h"

namespace hakorune {
namespace {

TEST(Settings, RoundTripThroughAWorksheet) {
    Settings s;
    s.Operation = kSubtraction;
    s.CarryMode = kAllCarry;
    s.ThreeTermMode = 1;
    s.ThreeTermKind = kSubAdd;
    s.FirstMin = -3, s.FirstMax = 99, s.SecondMin = 7, s.SecondMax = 2;
    // Bounds in falling order must come back as they were set; a copy that sorted them would fail
    // the comparison.
    s.AnswerMin = 40, s.AnswerMax = -40;
    s.Fixing = {true, false, false, true};
    s.ProblemCount = 10;
    s.ProblemNumber = 12;
    Worksheet w;
    w.Problems[3] = TProblem{1, 2, 3, 4};
    w.PageWidth = 4960, w.PageHeight = 7016;
    // The cast selects the base class's assignment, so only the Settings part of the worksheet is
    // written.
    static_cast<Settings&>(w) = s;
    EXPECT_EQ(Settings(w), s);
    // Problems and page stay as they were.
    EXPECT_EQ(w.Problems[3], (TProblem{1, 2, 3, 4}));
    EXPECT_EQ(w.PageWidth, 4960);
    EXPECT_EQ(w.PageHeight, 7016);
}

TEST(Settings, SheetOfHoldsTheProblemsNumbered) {
    Settings s;
    s.Operation = kSubtraction;
    s.ProblemNumber = 4;
    // Five more than a sheet takes, so asking for 25 below stays inside the array.
    TProblem problems[25];
    for (int k = 0; k < 25; ++k) problems[k] = TProblem{k, k + 1, k + 2, k + 3};
    const Worksheet w = SheetOf(s, problems, 3, 9);
    EXPECT_EQ(w.ProblemNumber, 9);
    EXPECT_EQ(w.Operation, kSubtraction);
    EXPECT_EQ(w.ProblemCount, 3);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(w.Problems[slot], problems[slot - 1]);
    EXPECT_EQ(w.Problems[4], TProblem{});
    EXPECT_EQ(SheetOf(s, problems, 25, 1).ProblemCount, 20);  // never past the slots
    EXPECT_EQ(SheetOf(s, problems, -1, 1).ProblemCount, 0);
}

TEST(Settings, AnswerOfEachKind) {
    Worksheet w;
    const TProblem p{7, 3, 55, 2};
    EXPECT_EQ(AnswerOf(w, p), 55);  // two numbers: the stored answer
    w.ThreeTermMode = 1;
    // The last three rows leave int32 and wrap: INT32_MAX + 1 + 1 gives INT32_MIN + 1.
    const struct {
        int32_t kind;
        TProblem p;
        int32_t answer;
    } cases[] = {
        {kAddAdd, p, 12},
        {kSubSub, p, 2},
        {kSubAdd, p, 6},
        {kAddAdd, TProblem{INT32_MAX, 1, 0, 1}, INT32_MIN + 1},
        {kSubSub, TProblem{INT32_MIN, 1, 0, 1}, INT32_MAX - 1},
        {kSubAdd, TProblem{INT32_MIN, 1, 0, 0}, INT32_MAX},
    };
    for (const auto& c : cases) {
        w.ThreeTermKind = c.kind;
        EXPECT_EQ(AnswerOf(w, c.p), c.answer) << c.kind;
    }
}

}  // namespace
}  // namespace hakorune
