#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <tuple>

#include "model/class_set.h"
#include "model/generator.h"
#include "model/problem_space.h"
#include "model/rules.h"
#include "support.h"

namespace hakorune {
namespace {

using test::ScriptedRandom;

Worksheet TwoNumbers(int32_t op, int32_t carry, int32_t f0, int32_t f1, int32_t s0, int32_t s1,
                     int32_t a0, int32_t a1, int32_t count) {
    Worksheet w(test::TwoNumberSettings(op, carry, f0, f1, s0, s1, a0, a1));
    w.ProblemCount = count;
    return w;
}

Worksheet ThreeNumbers(int32_t kind, int32_t count) {
    Worksheet w = TwoNumbers(kAddition, kMixedCarry, 0, 9, 0, 9, 0, 18, count);
    w.ThreeTermMode = 1;
    w.ThreeTermKind = kind;
    return w;
}

TEST(OrderPair, PutsTheSmallerFirst) {
    int32_t a = 9, b = 3;
    OrderPair(a, b);
    EXPECT_EQ(std::tie(a, b), std::make_tuple(3, 9));
    a = -1, b = 5;
    OrderPair(a, b);
    EXPECT_EQ(std::tie(a, b), std::make_tuple(-1, 5));
}

TEST(Generator, OrdersTheBoundsAndStoresThemBack) {
    Worksheet w = TwoNumbers(kAddition, kMixedCarry, 9, 3, 8, 1, 50, -5, 10);
    Mt64Random random(7);
    EXPECT_TRUE(GenerateProblems(w, random));
    EXPECT_EQ(std::tie(w.FirstMin, w.FirstMax, w.SecondMin, w.SecondMax, w.AnswerMin, w.AnswerMax),
              std::make_tuple(3, 9, 1, 8, -5, 50));
    EXPECT_EQ(w.ProblemCount, 10);
}

// One candidate with scripted draws; the bounds each draw was asked with are checked too.
struct ScriptedCase {
    const char* name;
    Worksheet sheet;
    DigitFixing fixing;
    std::vector<uint32_t> draws;
    std::vector<uint32_t> expectedBounds;
    TProblem expected;  // Answer is checked in two-number mode, Third in three-number mode
};

void PrintTo(const ScriptedCase& c, std::ostream* os) { *os << c.name; }

class OneCandidate : public testing::TestWithParam<ScriptedCase> {};

TEST_P(OneCandidate, DrawsInOrderAndBuildsTheProblem) {
    ScriptedCase c = GetParam();
    ScriptedRandom random(c.draws);
    c.sheet.Fixing = c.fixing;
    EXPECT_TRUE(GenerateProblems(c.sheet, random));
    ASSERT_EQ(c.sheet.ProblemCount, 1) << c.name;
    EXPECT_EQ(random.bounds, c.expectedBounds);
    const TProblem& p = c.sheet.Problems[1];
    EXPECT_EQ(p.First, c.expected.First);
    EXPECT_EQ(p.Second, c.expected.Second);
    if (c.sheet.ThreeTermMode == 1) {
        EXPECT_EQ(p.Third, c.expected.Third);
    } else {
        EXPECT_EQ(p.Answer, c.expected.Answer);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Generator, OneCandidate,
    testing::Values(
        // 3－8 is turned into 8－3 before the tests; its answer is 5.
        ScriptedCase{"subtraction_swaps",
                     TwoNumbers(kSubtraction, kMixedCarry, 0, 9, 0, 9, 0, 9, 1),
                     {},
                     {3, 8},
                     {10, 10},
                     {8, 3, 5, 0}},
        // Ranges 10..19 and 1..5: R(10), R(5) plus the lower bounds.
        ScriptedCase{"addition_from_ranges",
                     TwoNumbers(kAddition, kNoCarry, 10, 19, 1, 5, 0, 99, 1),
                     {},
                     {2, 4},
                     {10, 5},
                     {12, 5, 17, 0}},
        // Rounding toward zero: with ckb1 -37 becomes -30, with ckb4 237 becomes 200.
        ScriptedCase{"ends_in_0_and_00",
                     TwoNumbers(kAddition, kMixedCarry, -37, -37, 237, 237, -999, 999, 1),
                     {true, false, false, true},
                     {0, 0},
                     {1, 1},
                     {-30, 200, 170, 0}},
        // ckb3 rounds 45 to 0; the carry test sees the rounded number (0 + 8 does not carry).
        ScriptedCase{"tests_see_rounded_numbers",
                     TwoNumbers(kAddition, kNoCarry, 45, 45, 8, 8, 0, 99, 1),
                     {false, false, true, false},
                     {0, 0},
                     {1, 1},
                     {0, 8, 8, 0}},
        // ckb1 makes 37＋5 into 30＋5, which no longer carries.
        ScriptedCase{"rounded_before_carry_test",
                     TwoNumbers(kAddition, kNoCarry, 37, 37, 5, 5, 0, 99, 1),
                     {true, false, false, false},
                     {0, 0},
                     {1, 1},
                     {30, 5, 35, 0}},
        // Kind 0: a = R(9)+1, b = R(10-a)+1, c = R(9)+1, after the two range draws.
        ScriptedCase{"kind0",
                     ThreeNumbers(kAddAdd, 1),
                     {},
                     {0, 0, 3, 5, 8},
                     {10, 10, 9, 6, 9},
                     {4, 6, 0, 9}},
        // Kind 1, the one draw R(17)+3 gives 13 > 10: b = a - 10, c = R(9)+1.
        ScriptedCase{"kind1_over_ten",
                     ThreeNumbers(kSubSub, 1),
                     {},
                     {0, 0, 10, 2},
                     {10, 10, 17, 9},
                     {13, 3, 0, 3}},
        // Kind 1, the same draw gives 7: b = R(5)+1 = 3, c = R(7-3-1)+1 = 3.
        ScriptedCase{"kind1_up_to_ten",
                     ThreeNumbers(kSubSub, 1),
                     {},
                     {0, 0, 4, 2, 2},
                     {10, 10, 17, 5, 3},
                     {7, 3, 0, 3}},
        // Kind 2 with b = 1: c = R(0)+1 = 1.
        ScriptedCase{"kind2_b_is_1",
                     ThreeNumbers(kSubAdd, 1),
                     {},
                     {0, 0, 5, 0, 0},
                     {10, 10, 8, 7, 0},
                     {8, 1, 0, 1}}),
    [](const testing::TestParamInfo<ScriptedCase>& info) { return info.param.name; });

TEST(Generator, ThreeNumberModeIgnoresTheTwoNumberSettings) {
    // Contradictory two-number settings: an answer range nothing reaches, all must carry.
    Worksheet w = TwoNumbers(kSubtraction, kAllCarry, 0, 0, 0, 0, 500, 600, 20);
    w.ThreeTermMode = 1;
    w.ThreeTermKind = kSubAdd;
    Mt64Random random(11);
    w.Fixing = {true, true, false, false};
    EXPECT_TRUE(GenerateProblems(w, random));
    EXPECT_EQ(w.ProblemCount, 20);
}

// The limit counts the consecutive rejections of one slot. Slot 1 takes 1＋1 at once; slot 2
// is offered 1＋1 (a duplicate) 9999 times, then 2＋2 on its 10000th candidate, which resets
// the counter; slot 3 is offered 1＋1 forever and gives up on its 10001st candidate, which
// is drawn but not tested.
TEST(Generator, EachSlotGetsItsOwnTenThousandCandidates) {
    Worksheet w = TwoNumbers(kAddition, kMixedCarry, 0, 9, 0, 9, 0, 18, 3);
    const std::size_t slot2Last = 2 * (1 + 9999);  // first draw of slot 2's 10000th candidate
    ScriptedRandom random([&](std::size_t call, uint32_t) -> uint32_t {
        return call == slot2Last || call == slot2Last + 1 ? 2 : 1;
    });
    EXPECT_FALSE(GenerateProblems(w, random));
    EXPECT_EQ(w.ProblemCount, 2);
    EXPECT_EQ(w.Problems[2], (TProblem{2, 2, 4, 0}));
    EXPECT_EQ(random.bounds.size(), 2u * (1 + MaxTries + MaxTries + 1));
}

struct FailureCase {
    const char* name;
    Worksheet sheet;
    int32_t expectedCount;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class TooFewProblems : public testing::TestWithParam<FailureCase> {};

TEST_P(TooFewProblems, KeepsWhatItFoundAndSaysSo) {
    FailureCase c = GetParam();
    Mt64Random random(1234);
    EXPECT_FALSE(GenerateProblems(c.sheet, random));
    EXPECT_EQ(c.sheet.ProblemCount, c.expectedCount);
    std::set<std::pair<int32_t, int32_t>> seen;
    for (int32_t k = 1; k <= c.sheet.ProblemCount; ++k) {
        seen.emplace(c.sheet.Problems[k].First, c.sheet.Problems[k].Second);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.expectedCount));
}

INSTANTIATE_TEST_SUITE_P(
    Generator, TooFewProblems,
    testing::Values(
        // All bounds 0: only 0＋0 exists.
        FailureCase{"all_zero", TwoNumbers(kAddition, kNoCarry, 0, 0, 0, 0, 0, 0, 20), 1},
        // No pair reaches the answer range.
        FailureCase{"answer_out_of_reach",
                    TwoNumbers(kAddition, kMixedCarry, 1, 9, 1, 9, 100, 200, 10), 0},
        // Every problem must carry, but no pair of these can.
        FailureCase{"cannot_carry", TwoNumbers(kAddition, kAllCarry, 1, 4, 1, 4, 0, 99, 10), 0},
        // 3 × 4 = 12 distinct pairs, 20 asked.
        FailureCase{"twelve_of_twenty", TwoNumbers(kAddition, kMixedCarry, 1, 3, 1, 4, 0, 99, 20),
                    12}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(Generator, AllZeroGivesTheSingleProblemZeroPlusZero) {
    Worksheet w = TwoNumbers(kAddition, kNoCarry, 0, 0, 0, 0, 0, 0, 20);
    Mt64Random random(5);
    EXPECT_FALSE(GenerateProblems(w, random));
    ASSERT_EQ(w.ProblemCount, 1);
    EXPECT_EQ(w.Problems[1], (TProblem{0, 0, 0, 0}));
}

// The whole int32 range is 2^32 numbers wide, past what one R(n) draws: each number is drawn
// as two 16-bit halves, the high one first, over the whole width. Its minimum twice makes
// -2^32, which no answer range holds: the slot gives up rather than take a wrapped sum.
TEST(Generator, FullWidthRangeDrawsOverTheWholeWidth) {
    // 0x8000'0005 and 0x8000'0003 above INT32_MIN: 5 and 3.
    Worksheet one = TwoNumbers(kAddition, kMixedCarry, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX,
                               INT32_MIN, INT32_MAX, 1);
    ScriptedRandom halves(std::vector<uint32_t>{0x8000, 0x0005, 0x8000, 0x0003});
    EXPECT_TRUE(GenerateProblems(one, halves));
    EXPECT_EQ(halves.bounds, (std::vector<uint32_t>{65536, 65536, 65536, 65536}));
    ASSERT_EQ(one.ProblemCount, 1);
    EXPECT_EQ(one.Problems[1], (TProblem{5, 3, 8, 0}));
    // From a real source: numbers from all over the range, both signs, far from the minimum.
    Worksheet many =
        TwoNumbers(kAddition, kMixedCarry, INT32_MIN, INT32_MAX, 0, 0, INT32_MIN, INT32_MAX, 20);
    Mt64Random random(11);
    EXPECT_TRUE(GenerateProblems(many, random));
    ASSERT_EQ(many.ProblemCount, 20);
    int32_t lowest = INT32_MAX, highest = INT32_MIN;
    for (int32_t k = 1; k <= 20; ++k) {
        lowest = std::min(lowest, many.Problems[k].First);
        highest = std::max(highest, many.Problems[k].First);
    }
    EXPECT_LT(lowest, -(1 << 28));
    EXPECT_GT(highest, 1 << 28);
    // A class set, dealt from the space's index once candidates fail: full sheets of the 99.
    Settings narrow = TwoNumbers(kAddition, kMixedCarry, INT32_MIN, INT32_MAX, 1, 9, 0, 10, 20);
    EXPECT_EQ(ToDecimal(CountAdmissible(narrow)), "99");
    const ClassSet set = DrawClassSet(narrow, 20, 2, random);
    for (const auto& sheet : set.sheets) {
        ASSERT_EQ(sheet.size(), 20u);
        for (const TProblem& p : sheet) {
            EXPECT_TRUE(p.First >= -9 && p.First <= 10 && p.Answer >= 0 && p.Answer <= 10);
        }
    }
    Worksheet w = TwoNumbers(kAddition, kMixedCarry, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX,
                             INT32_MIN, INT32_MAX, 10);
    ScriptedRandom random1(std::vector<uint32_t>{});
    EXPECT_FALSE(GenerateProblems(w, random1));
    EXPECT_EQ(random1.bounds.front(), 65536u);
    EXPECT_EQ(w.ProblemCount, 0);
    // INT32_MAX - INT32_MIN is 2^32 - 1, past every answer range.
    Worksheet s = TwoNumbers(kSubtraction, kMixedCarry, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX,
                             INT32_MIN, INT32_MAX, 10);
    ScriptedRandom random2(std::vector<uint32_t>{});
    EXPECT_FALSE(GenerateProblems(s, random2));
    EXPECT_EQ(s.ProblemCount, 0);
    // INT32_MIN + INT32_MAX is -1 exactly.
    Worksheet m = TwoNumbers(kAddition, kMixedCarry, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX,
                             INT32_MIN, INT32_MAX, 10);
    ScriptedRandom random3(std::vector<uint32_t>{});
    EXPECT_FALSE(GenerateProblems(m, random3));
    ASSERT_EQ(m.ProblemCount, 1);
    EXPECT_EQ(m.Problems[1], (TProblem{INT32_MIN, INT32_MAX, -1, 0}));
}

// The ones-digit rule worked out by hand: only the ones digits are compared, and a negative
// number's ones digit is negative (C++ %). An addition carries when the two digits make more
// than 9; a subtraction borrows when the first digit is below the second.
TEST(CarryRule, HandCheckedCases) {
    const struct {
        int32_t operation, first, second;
        bool carries;
    } cases[] = {
        {kAddition, 9, 1, true},           // 9 + 1 = 10
        {kAddition, 5, 4, false},          // 9
        {kAddition, 5, 5, true},           // 10
        {kAddition, 0, 0, false},          //
        {kAddition, 0, 9, false},          // 9
        {kAddition, 19, 1, true},          // 9 + 1: the tens play no part
        {kAddition, 90, 10, false},        // 0 + 0
        {kAddition, 48, 37, true},         // 8 + 7 = 15
        {kAddition, -3, -8, false},        // -3 + -8 = -11
        {kAddition, -7, 9, false},         // -7 + 9 = 2
        {kAddition, 9, -7, false},         // 9 + -7 = 2
        {kAddition, -1, -9, false},        // -10
        {kAddition, -10, 9, false},        // 0 + 9
        {kAddition, INT32_MAX, 3, true},   // ...7 + 3 = 10
        {kAddition, INT32_MIN, 9, false},  // -8 + 9 = 1
        {kSubtraction, 10, 1, true},       // 0 < 1
        {kSubtraction, 11, 2, true},       // 1 < 2
        {kSubtraction, 20, 0, false},      // 0 < 0 is false
        {kSubtraction, 13, 3, false},      // 3 < 3 is false
        {kSubtraction, 12, 9, true},       // 2 < 9
        {kSubtraction, 9, 2, false},       // 9 < 2 is false
        {kSubtraction, 0, 0, false},       //
        {kSubtraction, 0, 9, true},        // 0 < 9
        {kSubtraction, -13, 5, true},      // -3 < 5
        {kSubtraction, 5, -3, false},      // 5 < -3 is false
        {kSubtraction, -3, -8, false},     // -3 < -8 is false
        {kSubtraction, -8, -3, true},      // -8 < -3
        {kSubtraction, 0, -9, false},      // 0 < -9 is false
        {kSubtraction, -10, 1, true},      // 0 < 1
        {kSubtraction, -21, -20, true},    // -1 < 0
        {2, 10, 1, true},                  // a code that is no operation tests as a subtraction
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.operation == kAddition ? "add " : "sub ") << c.first << " " << c.second);
        EXPECT_EQ(Carries(c.operation, c.first, c.second), c.carries);
        // No carry admits exactly the problems that do not carry, all carry the others, and
        // the mixed mode (and a code that is no mode) every problem.
        EXPECT_EQ(PassesCarryMode(kNoCarry, Carries(c.operation, c.first, c.second)), !c.carries);
        EXPECT_EQ(PassesCarryMode(kAllCarry, Carries(c.operation, c.first, c.second)), c.carries);
        EXPECT_TRUE(PassesCarryMode(kMixedCarry, Carries(c.operation, c.first, c.second)));
        EXPECT_TRUE(PassesCarryMode(3, Carries(c.operation, c.first, c.second)));
    }
}

// The answer test takes the exact sum or difference: one that passes the ends of int32 is
// admitted only by an answer range that holds it, which no int32 range does.
TEST(CandidateRules, AdmitOnlyExactAnswersInTheRange) {
    const struct {
        int32_t operation, first, second, answerMin, answerMax;
        bool passes;
        int32_t answer;  // when it passes
    } cases[] = {
        {kAddition, INT32_MAX, 0, INT32_MIN, INT32_MAX, true, INT32_MAX},
        {kAddition, INT32_MAX, 1, INT32_MIN, INT32_MAX, false, 0},   // 2^31
        {kAddition, INT32_MAX, 1, INT32_MIN, INT32_MIN, false, 0},   // wraps onto INT32_MIN
        {kAddition, INT32_MIN, -1, INT32_MIN, INT32_MAX, false, 0},  // -2^31 - 1
        {kAddition, INT32_MIN, -1, INT32_MAX, INT32_MAX, false, 0},  // wraps onto INT32_MAX
        {kAddition, -2147483647, -2147483641, INT32_MIN, INT32_MAX, false, 0},  // wraps to 8
        {kAddition, INT32_MIN, INT32_MAX, -1, -1, true, -1},
        {kAddition, 1073741824, 1073741823, 0, INT32_MAX, true, INT32_MAX},
        {kSubtraction, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX, false, 0},  // 2^32 - 1
        {kSubtraction, INT32_MAX, INT32_MIN, -1, -1, false, 0},                // wraps onto -1
        {kSubtraction, 0, INT32_MIN, INT32_MIN, INT32_MAX, false, 0},          // 2^31
        {kSubtraction, -1, INT32_MIN, INT32_MIN, INT32_MAX, true, INT32_MAX},
        {kSubtraction, INT32_MIN, 1, INT32_MIN, INT32_MAX, false,
         0},  // a difference left unordered
        {kSubtraction, INT32_MIN, 0, INT32_MIN, INT32_MIN, true, INT32_MIN},
        {kSubtraction, 7, 2, 6, 9, false, 0},  // in range only in its own right: 5 is below 6
        {kAddition, 7, 2, 6, 9, true, 9},
    };
    for (const auto& c : cases) {
        CandidateRules rules;
        rules.Operation = c.operation;
        rules.AnswerMin = c.answerMin, rules.AnswerMax = c.answerMax;
        TProblem p{c.first, c.second, 12345, 0};
        SCOPED_TRACE(testing::Message()
                     << c.first << (c.operation == kAddition ? " + " : " - ") << c.second << " in "
                     << c.answerMin << ".." << c.answerMax);
        EXPECT_EQ(rules.Passes(p), c.passes);
        if (c.passes) EXPECT_EQ(p.Answer, c.answer);
    }
}

// Property checks over many seeded runs, where the exact draws do not matter.
struct PropertyCase {
    const char* name;
    Worksheet sheet;
    DigitFixing fixing;
};

void PrintTo(const PropertyCase& c, std::ostream* os) { *os << c.name; }

class Properties : public testing::TestWithParam<PropertyCase> {};

bool Carries(const Worksheet& w, const TProblem& p) {
    return w.Operation == kAddition ? p.First % 10 + p.Second % 10 > 9
                                    : p.First % 10 < p.Second % 10;
}

TEST_P(Properties, EveryProblemObeysTheSettings) {
    const PropertyCase& c = GetParam();
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Worksheet w = c.sheet;
        w.Fixing = c.fixing;
        Mt64Random random(seed);
        ASSERT_TRUE(GenerateProblems(w, random)) << c.name << " seed " << seed;
        ASSERT_EQ(w.ProblemCount, c.sheet.ProblemCount);
        std::set<std::tuple<int32_t, int32_t, int32_t>> distinct;
        for (int32_t k = 1; k <= w.ProblemCount; ++k) {
            const TProblem& p = w.Problems[k];
            SCOPED_TRACE(testing::Message() << c.name << " seed " << seed << " slot " << k << ": "
                                            << p.First << "," << p.Second << "," << p.Third);
            if (w.ThreeTermMode == 1) {
                distinct.emplace(p.First, p.Second, p.Third);
                const int32_t a = p.First, b = p.Second, t = p.Third;
                switch (w.ThreeTermKind) {
                    case kAddAdd:
                        EXPECT_TRUE(a >= 1 && a <= 9 && b >= 1 && a + b <= 10 && t >= 1 && t <= 9);
                        break;
                    case kSubSub:
                        EXPECT_TRUE(a >= 3 && a <= 19 && b >= 1 && t >= 1 && a - b - t >= 0);
                        EXPECT_TRUE(a > 10 ? a - b == 10 : a - b - t >= 1);
                        break;
                    case kSubAdd:
                        EXPECT_TRUE(a >= 3 && a <= 10 && b >= 1 && b < a && t >= 1);
                        EXPECT_TRUE(b == 1 ? t == 1 : t < b);
                        break;
                }
                continue;
            }
            distinct.emplace(p.First, p.Second, 0);
            int32_t first = p.First, second = p.Second;
            if (w.Operation == kSubtraction) {
                EXPECT_GE(first, second);
            }
            // Each number comes from its range (in either order after a subtraction swap).
            auto inFirst = [&](int32_t v) { return v >= w.FirstMin && v <= w.FirstMax; };
            auto inSecond = [&](int32_t v) { return v >= w.SecondMin && v <= w.SecondMax; };
            EXPECT_TRUE((inFirst(first) && inSecond(second)) ||
                        (w.Operation == kSubtraction && inFirst(second) && inSecond(first)));
            if (c.fixing.FirstEndsIn0 || c.fixing.SecondEndsIn0) {
                EXPECT_TRUE(!c.fixing.FirstEndsIn0 || w.Operation == kSubtraction ||
                            first % 10 == 0);
                EXPECT_TRUE(!c.fixing.SecondEndsIn0 || w.Operation == kSubtraction ||
                            second % 10 == 0);
            }
            if (c.fixing.FirstEndsIn00) EXPECT_EQ(first % 100, 0);
            const int64_t answer =
                w.Operation == kAddition ? int64_t{first} + second : int64_t{first} - second;
            EXPECT_EQ(p.Answer, answer);
            EXPECT_TRUE(answer >= w.AnswerMin && answer <= w.AnswerMax);
            if (w.CarryMode == kNoCarry) EXPECT_FALSE(Carries(w, p));
            if (w.CarryMode == kAllCarry) EXPECT_TRUE(Carries(w, p));
        }
        EXPECT_EQ(distinct.size(), static_cast<std::size_t>(w.ProblemCount));
    }
}

Worksheet WithKind(int32_t kind) { return ThreeNumbers(kind, 20); }

INSTANTIATE_TEST_SUITE_P(
    Generator, Properties,
    testing::Values(
        PropertyCase{"add_no_carry", TwoNumbers(kAddition, kNoCarry, 1, 9, 1, 9, 2, 10, 10), {}},
        PropertyCase{"add_all_carry", TwoNumbers(kAddition, kAllCarry, 1, 9, 1, 9, 0, 18, 20), {}},
        PropertyCase{
            "sub_borrow", TwoNumbers(kSubtraction, kAllCarry, 10, 19, 1, 9, 1, 18, 20), {}},
        PropertyCase{
            "sub_no_borrow", TwoNumbers(kSubtraction, kNoCarry, 0, 20, 0, 20, 0, 20, 20), {}},
        PropertyCase{
            "mixed_negative", TwoNumbers(kAddition, kMixedCarry, -20, 20, -5, 5, -3, 3, 20), {}},
        PropertyCase{"tens",
                     TwoNumbers(kAddition, kMixedCarry, 10, 99, 10, 99, 0, 200, 20),
                     {true, true, false, false}},
        PropertyCase{"hundreds",
                     TwoNumbers(kAddition, kMixedCarry, 100, 999, 1, 9, 0, 2000, 20),
                     {false, false, true, false}},
        // Sums and differences that pass the ends of int32 for some draws.
        PropertyCase{"add_top_edge",
                     TwoNumbers(kAddition, kMixedCarry, INT32_MAX - 30, INT32_MAX, 0, 30, INT32_MIN,
                                INT32_MAX, 20),
                     {}},
        PropertyCase{"add_bottom_edge",
                     TwoNumbers(kAddition, kNoCarry, INT32_MIN, INT32_MIN + 30, -30, 0, INT32_MIN,
                                INT32_MAX, 20),
                     {}},
        PropertyCase{"sub_edges",
                     TwoNumbers(kSubtraction, kMixedCarry, INT32_MIN, INT32_MIN + 30, -30, 30,
                                INT32_MIN, INT32_MAX, 20),
                     {}},
        PropertyCase{"kind0", WithKind(kAddAdd), {}}, PropertyCase{"kind1", WithKind(kSubSub), {}},
        PropertyCase{"kind2", WithKind(kSubAdd), {}}),
    [](const testing::TestParamInfo<PropertyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace hakorune
