#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <tuple>

#include "model/generator.h"
#include "support.h"

namespace hakorune {
namespace {

using test::RecordingSink;
using test::ScriptedRandom;

Worksheet TwoNumbers(int32_t op, int32_t carry, int32_t f0, int32_t f1, int32_t s0, int32_t s1,
                     int32_t a0, int32_t a1, int32_t count) {
    Worksheet w;
    w.Operation = op;
    w.CarryMode = carry;
    w.FirstMin = f0;
    w.FirstMax = f1;
    w.SecondMin = s0;
    w.SecondMax = s1;
    w.AnswerMin = a0;
    w.AnswerMax = a1;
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
    RecordingSink sink;
    Mt64Random random(7);
    GenerateProblems(w, {}, random, sink);
    EXPECT_EQ(std::tie(w.FirstMin, w.FirstMax, w.SecondMin, w.SecondMax, w.AnswerMin, w.AnswerMax),
              std::make_tuple(3, 9, 1, 8, -5, 50));
    EXPECT_EQ(w.ProblemCount, 10);
    EXPECT_TRUE(sink.shown.empty());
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
    RecordingSink sink;
    ScriptedRandom random(c.draws);
    GenerateProblems(c.sheet, c.fixing, random, sink);
    ASSERT_EQ(c.sheet.ProblemCount, 1) << c.name;
    EXPECT_TRUE(sink.shown.empty());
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
    RecordingSink sink;
    Mt64Random random(11);
    GenerateProblems(w, {true, true, false, false}, random, sink);
    EXPECT_EQ(w.ProblemCount, 20);
    EXPECT_TRUE(sink.shown.empty());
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
    RecordingSink sink;
    GenerateProblems(w, {}, random, sink);
    EXPECT_EQ(w.ProblemCount, 2);
    EXPECT_EQ(w.Problems[2], (TProblem{2, 2, 4, 0}));
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0], SettingsErrorMessage());
    EXPECT_EQ(random.bounds.size(), 2u * (1 + MaxTries + MaxTries + 1));
}

TEST(Generator, FailureMessageText) {
    const Message m = SettingsErrorMessage();
    EXPECT_EQ(m.caption, "設定エラー");
    EXPECT_EQ(m.text, "問題数に見合った適当な組み合わせがあり得ません。\r\r設定を変えて下さい。");
    EXPECT_EQ(m.icon, MessageIcon::kNone);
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
    RecordingSink sink;
    Mt64Random random(1234);
    GenerateProblems(c.sheet, {}, random, sink);
    EXPECT_EQ(c.sheet.ProblemCount, c.expectedCount);
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0], SettingsErrorMessage());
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
    RecordingSink sink;
    Mt64Random random(5);
    GenerateProblems(w, {}, random, sink);
    ASSERT_EQ(w.ProblemCount, 1);
    EXPECT_EQ(w.Problems[1], (TProblem{0, 0, 0, 0}));
}

// The widest range wraps to a width of 0, so every draw is R(0) = 0; the sum wraps too.
TEST(Generator, FullWidthRangeWrapsWithoutOverflow) {
    Worksheet w = TwoNumbers(kAddition, kMixedCarry, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX,
                             INT32_MIN, INT32_MAX, 10);
    RecordingSink sink;
    ScriptedRandom random(std::vector<uint32_t>{});
    GenerateProblems(w, {}, random, sink);
    EXPECT_EQ(random.bounds.front(), 0u);
    EXPECT_EQ(w.ProblemCount, 1);
    EXPECT_EQ(w.Problems[1], (TProblem{INT32_MIN, INT32_MIN, 0, 0}));
    // Subtraction of the extremes wraps as well: INT32_MAX - INT32_MIN is -1.
    Worksheet s = TwoNumbers(kSubtraction, kMixedCarry, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX,
                             INT32_MIN, INT32_MAX, 10);
    ScriptedRandom random2(std::vector<uint32_t>{});
    GenerateProblems(s, {}, random2, sink);
    EXPECT_EQ(s.Problems[1], (TProblem{INT32_MAX, INT32_MIN, -1, 0}));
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
        RecordingSink sink;
        Mt64Random random(seed);
        GenerateProblems(w, c.fixing, random, sink);
        ASSERT_TRUE(sink.shown.empty()) << c.name << " seed " << seed;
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
            if (c.fixing.ckb1 || c.fixing.ckb2) {
                EXPECT_TRUE(!c.fixing.ckb1 || w.Operation == kSubtraction || first % 10 == 0);
                EXPECT_TRUE(!c.fixing.ckb2 || w.Operation == kSubtraction || second % 10 == 0);
            }
            if (c.fixing.ckb3) EXPECT_EQ(first % 100, 0);
            const int32_t answer = w.Operation == kAddition ? first + second : first - second;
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
        PropertyCase{"kind0", WithKind(kAddAdd), {}}, PropertyCase{"kind1", WithKind(kSubSub), {}},
        PropertyCase{"kind2", WithKind(kSubAdd), {}}),
    [](const testing::TestParamInfo<PropertyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace hakorune
