#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <random>
#include <set>

#include "model/class_set.h"
#include "model/problem_space.h"
#include "model/rules.h"
#include "space_enumerator.h"
#include "support.h"

namespace hakorune {
namespace {

using test::EnumerateAdmissible;
using test::ProblemKey;

using test::TwoNumberSettings;

Settings ThreeNumbers(int32_t kind) {
    Settings s = TwoNumberSettings(kAddition, kMixedCarry, 0, 0, 0, 0, 0, 0);
    s.ThreeTermMode = 1;
    s.ThreeTermKind = kind;
    return s;
}

std::set<ProblemKey> KeysOf(const std::vector<TProblem>& list, bool threeTerms) {
    std::set<ProblemKey> keys;
    for (const TProblem& p : list) keys.emplace(p.First, p.Second, threeTerms ? p.Third : 0);
    return keys;
}

std::string Describe(const Settings& s) {
    return "op " + std::to_string(s.Operation) + " carry " + std::to_string(s.CarryMode) +
           " first " + std::to_string(s.FirstMin) + ".." + std::to_string(s.FirstMax) + " second " +
           std::to_string(s.SecondMin) + ".." + std::to_string(s.SecondMax) + " answer " +
           std::to_string(s.AnswerMin) + ".." + std::to_string(s.AnswerMax) + " fixing " +
           std::to_string(s.Fixing.FirstEndsIn0) + std::to_string(s.Fixing.SecondEndsIn0) +
           std::to_string(s.Fixing.FirstEndsIn00) + std::to_string(s.Fixing.SecondEndsIn00) +
           " three " + std::to_string(s.ThreeTermMode) + "/" + std::to_string(s.ThreeTermKind);
}

TEST(ToDecimal, PrintsEveryDigit) {
    EXPECT_EQ(ToDecimal(0), "0");
    EXPECT_EQ(ToDecimal(45), "45");
    EXPECT_EQ(ToDecimal(static_cast<ProblemTally>(1) << 64), "18446744073709551616");
    EXPECT_EQ(ToDecimal(~static_cast<ProblemTally>(0)), "340282366920938463463374607431768211455");
}

// Pairs (x, y), x in x0 .. x1 and y in y0 .. y1, with x + y in low .. high: the triangles
// u + v <= k of u, v >= 0, less those past either range's end (inclusion and exclusion).
ProblemTally PairsWithSumIn(int64_t x0, int64_t x1, int64_t y0, int64_t y1, int64_t low,
                            int64_t high) {
    auto triangle = [](__int128 k) -> __int128 { return k < 0 ? 0 : (k + 1) * (k + 2) / 2; };
    const __int128 nx = x1 - x0 + 1, ny = y1 - y0 + 1;
    auto under = [&](int64_t sum) {
        const __int128 k = __int128{sum} - x0 - y0;
        return triangle(k) - triangle(k - nx) - triangle(k - ny) + triangle(k - nx - ny);
    };
    return static_cast<ProblemTally>(under(high) - under(low - 1));
}

// Every third digit from the right gets a ",": checked by hand on the group boundaries, and on
// each power of ten and its neighbours against the plain digits.
TEST(ToGroupedDecimal, PartsTheDigitsByThrees) {
    const struct {
        ProblemTally n;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {45'045, "45,045"},
        {100'000, "100,000"},
        {1'000'000, "1,000,000"},
        {3'645'000'000'000, "3,645,000,000,000"},
        {18'446'744'065'119'617'025u, "18,446,744,065,119,617,025"},
        {~static_cast<ProblemTally>(0), "340,282,366,920,938,463,463,374,607,431,768,211,455"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToGroupedDecimal(c.n), c.text);

    ProblemTally power = 1;
    for (int exponent = 0; exponent <= 38; ++exponent, power *= 10) {
        for (const ProblemTally n : {power - 1, power, power + 1}) {
            const std::string grouped = ToGroupedDecimal(n);
            std::string digits;
            std::size_t run = 0;
            for (std::size_t i = grouped.size(); i-- > 0;) {
                if (grouped[i] == ',') {
                    EXPECT_EQ(run, 3u) << grouped;
                    run = 0;
                } else {
                    digits.insert(digits.begin(), grouped[i]);
                    ++run;
                }
            }
            EXPECT_GE(run, 1u) << grouped;
            EXPECT_LE(run, 3u) << grouped;
            EXPECT_EQ(digits, ToDecimal(n));
        }
    }
}

TEST(CountAdmissible, HandCountedCases) {
    const int64_t most = INT32_MAX;
    const struct {
        const char* name;
        Settings settings;
        ProblemTally count;
    } cases[] = {
        {"1-9 + 1-9, answers 2-10, no test",
         TwoNumberSettings(kAddition, kMixedCarry, 1, 9, 1, 9, 2, 10), 45},
        {"the same, none may carry", TwoNumberSettings(kAddition, kNoCarry, 1, 9, 1, 9, 2, 10), 36},
        {"bounds in reverse order", TwoNumberSettings(kAddition, kNoCarry, 9, 1, 9, 1, 10, 2), 36},
        {"2-9 + 2-9, answers 11-18, all carry",
         TwoNumberSettings(kAddition, kAllCarry, 2, 9, 2, 9, 11, 18), 36},
        {"2-10 - 1-9, answers 1-9: overlapping ranges, each pair once",
         TwoNumberSettings(kSubtraction, kMixedCarry, 2, 10, 1, 9, 1, 9), 45},
        {"the whole range twice, any answer: 3 × 2^62 pairs whose sum stays inside int32",
         TwoNumberSettings(kAddition, kMixedCarry, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX,
                           INT32_MIN, INT32_MAX),
         PairsWithSumIn(INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX)},
        {"the whole range plus 1..9, answers 0..10: as many as one short of it",
         TwoNumberSettings(kAddition, kMixedCarry, INT32_MIN, INT32_MAX, 1, 9, 0, 10), 99},
        {"the whole range minus itself, answers 0..9: 2^32 - d pairs for each difference d",
         TwoNumberSettings(kSubtraction, kMixedCarry, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, 0,
                           9),
         ProblemTally{10} * (ProblemTally{1} << 32) - 45},
        {"12 numbers at the bottom twice: every sum is below INT32_MIN",
         TwoNumberSettings(kAddition, kMixedCarry, INT32_MIN, -2147483637, INT32_MIN, -2147483637,
                           INT32_MIN, INT32_MAX),
         0},
        {"all but one number, any answer: the sums that stay inside int32",
         TwoNumberSettings(kAddition, kMixedCarry, INT32_MIN, INT32_MAX - 1, INT32_MIN,
                           INT32_MAX - 1, INT32_MIN, INT32_MAX),
         PairsWithSumIn(INT32_MIN, most - 1, INT32_MIN, most - 1, INT32_MIN, most)},
        {"-(2^31 - 1) .. 2^31 - 1 three times, addition",
         TwoNumberSettings(kAddition, kMixedCarry, -INT32_MAX, INT32_MAX, -INT32_MAX, INT32_MAX,
                           -INT32_MAX, INT32_MAX),
         PairsWithSumIn(-most, most, -most, most, -most, most)},
        {"-(2^31 - 1) .. 2^31 - 1 three times, subtraction: x >= y, x - y up to 2^31 - 1",
         TwoNumberSettings(kSubtraction, kMixedCarry, -INT32_MAX, INT32_MAX, -INT32_MAX, INT32_MAX,
                           -INT32_MAX, INT32_MAX),
         PairsWithSumIn(-most, most, -most, most, 0, most)},
        {"2^31 - 1 + 1 wraps onto INT32_MIN, but is 2^31",
         TwoNumberSettings(kAddition, kMixedCarry, 0, INT32_MAX, 1, 1, INT32_MIN, INT32_MIN), 0},
        {"0 .. 2^31 - 1 plus 1, any answer: all but the last",
         TwoNumberSettings(kAddition, kMixedCarry, 0, INT32_MAX, 1, 1, INT32_MIN, INT32_MAX), most},
        {"a billion + a billion, one answer",
         TwoNumberSettings(kAddition, kMixedCarry, 0, 1000000000, 0, 1000000000, 1000000000,
                           1000000000),
         1000000001},
        {"kind a+b+c", ThreeNumbers(kAddAdd), 405},
        {"kind a-b-c", ThreeNumbers(kSubSub), 201},
        {"kind a-b+c", ThreeNumbers(kSubAdd), 128},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToDecimal(CountAdmissible(c.settings)), ToDecimal(c.count)) << c.name;
    }
    // The triangle formula itself, on ranges small enough to count pair by pair.
    for (const auto& [x0, x1, y0, y1, low, high] : {std::array<int64_t, 6>{1, 9, 1, 9, 2, 10},
                                                    {-5, 7, 3, 4, -100, 100},
                                                    {0, 9, 0, 19, 5, 12}}) {
        ProblemTally pairs = 0;
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y) pairs += x + y >= low && x + y <= high;
        EXPECT_EQ(PairsWithSumIn(x0, x1, y0, y1, low, high), pairs);
    }
}

TEST(CountAdmissible, ThreeNumberKindsMatchTheirDrawTrees) {
    for (int32_t kind : {kAddAdd, kSubSub, kSubAdd}) {
        const Settings s = ThreeNumbers(kind);
        const std::set<ProblemKey> drawn = EnumerateAdmissible(s);
        EXPECT_EQ(CountAdmissible(s), drawn.size()) << kind;
        std::vector<TProblem> listed;
        ASSERT_TRUE(ListAdmissible(s, listed));
        EXPECT_EQ(KeysOf(listed, true), drawn) << kind;
        // The ranges play no part in three-number mode.
        Settings wide = s;
        wide.FirstMin = -5000, wide.FirstMax = 77777, wide.Fixing.FirstEndsIn0 = true;
        EXPECT_EQ(CountAdmissible(wide), drawn.size()) << kind;
    }
}

// Small ranges placed anywhere in the int32 range, with every mode and flag.
Settings RandomSmallSetting(std::mt19937_64& rng) {
    auto pick = [&](int64_t lo, int64_t hi) {
        return std::uniform_int_distribution<int64_t>(lo, hi)(rng);
    };
    Settings s;
    auto place = [&]() -> int64_t {
        switch (pick(0, 4)) {
            case 0: return pick(-40, 40);
            case 1: return pick(INT32_MIN, INT32_MIN + 300);
            case 2: return pick(INT32_MAX - 300, INT32_MAX);
            case 3: return pick(-1000, 1000);
            default: return pick(INT32_MIN, INT32_MAX);
        }
    };
    // Rounded numbers get wider ranges, to reach a few multiples of 10 or 100.
    const int64_t flags = pick(0, 15);
    s.Fixing = {(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0, (flags & 8) != 0};
    auto range = [&](int32_t& a, int32_t& b, int32_t unit, int64_t start) {
        const int64_t width = pick(0, unit == 100 ? 320 : unit == 10 ? 45 : 24);
        a = static_cast<int32_t>(std::clamp<int64_t>(start, INT32_MIN, INT32_MAX));
        b = static_cast<int32_t>(std::clamp<int64_t>(start + width, INT32_MIN, INT32_MAX));
        if (pick(0, 1)) std::swap(a, b);
    };
    // Now and then codes the window never sets: an operation that is neither (a difference
    // left unordered) and a carry mode that tests nothing.
    s.Operation = static_cast<int32_t>(pick(0, 12) == 0 ? 2 : pick(0, 1));
    s.CarryMode = static_cast<int32_t>(pick(0, 12) == 0 ? 3 : pick(0, 2));
    range(s.FirstMin, s.FirstMax, FirstUnit(s.Fixing), place());
    // Overlapping ranges, where a subtraction meets the same pair from both sides.
    const int64_t near = std::min<int64_t>(s.FirstMin, s.FirstMax) + pick(-30, 30);
    range(s.SecondMin, s.SecondMax, SecondUnit(s.Fixing), pick(0, 2) ? place() : near);
    // The answer band: near the sums and differences the numbers make (held inside int32, or
    // where they land when wrapped at 32 bits, which must admit nothing they do not reach),
    // or anywhere.
    int64_t centre = s.Operation == kAddition ? int64_t{s.FirstMin} + s.SecondMin
                                              : int64_t{s.FirstMin} - s.SecondMin;
    if (s.Operation == kSubtraction && pick(0, 1)) centre = -centre;
    const int64_t offset = centre + pick(-300, 300);
    const int64_t around = pick(0, 2) ? std::clamp<int64_t>(offset, INT32_MIN, INT32_MAX)
                                      : static_cast<int32_t>(static_cast<uint32_t>(offset));
    const int64_t a0 = pick(0, 5) == 0 ? place() : around;
    const int64_t a1 = pick(0, 5) == 0 ? place() : a0 + pick(0, 400);
    s.AnswerMin = static_cast<int32_t>(std::clamp<int64_t>(a0, INT32_MIN, INT32_MAX));
    s.AnswerMax = static_cast<int32_t>(std::clamp<int64_t>(a1, INT32_MIN, INT32_MAX));
    if (pick(0, 1)) std::swap(s.AnswerMin, s.AnswerMax);
    if (pick(0, 30) == 0) {  // the ranges are drawn from, then overwritten: keep them narrow
        // Two numbers at most, never the whole range that INT32_MAX + 1 would wrap to.
        s.FirstMax = s.FirstMin;
        s.SecondMax = s.SecondMin == INT32_MAX ? INT32_MAX - 1 : s.SecondMin + 1;
        s.ThreeTermMode = 1;
        s.ThreeTermKind = static_cast<int32_t>(pick(0, 3));
    }
    return s;
}

TEST(CountAdmissible, AgreesWithTheEnumeratorOnSmallRangesAnywhere) {
    std::mt19937_64 rng(20261216);
    int nonEmpty = 0;
    for (int n = 0; n < 3000; ++n) {
        const Settings s = RandomSmallSetting(rng);
        const std::set<ProblemKey> drawn = EnumerateAdmissible(s);
        ASSERT_EQ(ToDecimal(CountAdmissible(s)), ToDecimal(drawn.size())) << Describe(s);
        std::vector<TProblem> listed;
        ASSERT_TRUE(ListAdmissible(s, listed));
        ASSERT_EQ(listed.size(), drawn.size()) << Describe(s);  // no problem listed twice
        ASSERT_EQ(KeysOf(listed, s.ThreeTermMode == 1), drawn) << Describe(s);
        if (s.ThreeTermMode != 1) {
            const CandidateRules rules = CandidateRules::Of(s);
            for (TProblem p : listed) {
                const int32_t answer = p.Answer;
                ASSERT_EQ(answer, s.Operation == kAddition ? int64_t{p.First} + p.Second
                                                           : int64_t{p.First} - p.Second);
                ASSERT_TRUE(rules.Passes(p));
                ASSERT_EQ(p.Answer, answer);
            }
        }
        nonEmpty += !drawn.empty();
    }
    EXPECT_GT(nonEmpty, 600);  // the settings reach into the space, not only past it
}

// Every index against the brute-force enumeration: each holds a distinct admissible problem
// (or, for a subtraction, is the second index of a pair both orders hold) and every
// admissible problem is reached.
TEST(AdmissibleIndex, EveryIndexIsADistinctAdmissibleProblemAndAllAreReached) {
    std::vector<Settings> settings = {
        TwoNumberSettings(kAddition, kNoCarry, -30, 40, -25, 35, -20, 50),
        TwoNumberSettings(kSubtraction, kAllCarry, -30, 40, -25, 35, -20, 50),
        TwoNumberSettings(kSubtraction, kNoCarry, 0, 99, 50, 150, 0, 60,
                          {true, false, false, false}),
        TwoNumberSettings(kSubtraction, kMixedCarry, -300, 500, -450, 200, -100, 400,
                          {false, true, true, false}),
        TwoNumberSettings(kAddition, kAllCarry, INT32_MAX - 40, INT32_MAX, 0, 40, INT32_MIN,
                          INT32_MAX),
        TwoNumberSettings(kSubtraction, kMixedCarry, INT32_MIN, INT32_MIN + 40, -40, 40, INT32_MIN,
                          INT32_MAX),
        ThreeNumbers(kSubSub),
    };
    Settings untested = TwoNumberSettings(kAddition, kMixedCarry, -3, 4, 10, 12, 0, 0);  // no kind
    untested.ThreeTermMode = 1, untested.ThreeTermKind = 3;
    settings.push_back(untested);
    std::mt19937_64 rng(77);
    for (int n = 0; n < 150; ++n) settings.push_back(RandomSmallSetting(rng));
    int secondIndices = 0;
    for (const Settings& s : settings) {
        SCOPED_TRACE(Describe(s));
        const AdmissibleIndex index(s);
        const std::set<ProblemKey> drawn = EnumerateAdmissible(s);
        const CandidateRules rules = CandidateRules::Of(s);
        ASSERT_LE(index.Size(), 2 * drawn.size());
        std::set<ProblemKey> reached;
        ProblemTally empty = 0;
        for (ProblemTally k = 0; k < index.Size(); ++k) {
            TProblem p;
            if (!index.At(k, p)) {
                ++empty;
                continue;
            }
            ASSERT_TRUE(reached.emplace(p.First, p.Second, rules.ThreeTerms ? p.Third : 0).second)
                << "index " << ToDecimal(k) << " repeats " << p.First << " " << p.Second;
            ASSERT_TRUE(drawn.count({p.First, p.Second, rules.ThreeTerms ? p.Third : 0}))
                << "index " << ToDecimal(k) << " holds " << p.First << " " << p.Second;
            if (!rules.ThreeTerms) {
                ASSERT_EQ(p.Answer, ExactAnswer(s.Operation, p.First, p.Second));
            }
        }
        ASSERT_EQ(reached, drawn);
        if (s.Operation != kSubtraction || rules.ThreeTerms) ASSERT_EQ(empty, 0u);
        secondIndices += empty > 0;
    }
    EXPECT_GT(secondIndices, 5);  // overlapping subtraction ranges were among them
}

// Direct draws give every problem alike: 45 problems (a subtraction whose ranges overlap, so
// some indices hold none), 400 draws each expected.
TEST(AdmissibleIndex, DrawsEveryProblemAlike) {
    const Settings s = TwoNumberSettings(kSubtraction, kMixedCarry, 2, 10, 1, 9, 1, 9);
    const AdmissibleIndex index(s);
    ASSERT_GT(index.Size(), CountAdmissible(s));
    Mt64Random random(4);
    std::map<ProblemKey, int> times;
    for (int n = 0; n < 45 * 400; ++n) {
        const TProblem p = index.Draw(random);
        ++times[{p.First, p.Second, 0}];
    }
    EXPECT_EQ(times.size(), 45u);
    for (const auto& [key, count] : times) {
        EXPECT_GT(count, 300);
        EXPECT_LT(count, 500);
    }
}

TEST(ListAdmissible, InAFixedOrder) {
    const Settings s = TwoNumberSettings(kSubtraction, kNoCarry, 0, 20, 0, 20, 0, 20);
    std::vector<TProblem> a, b;
    ASSERT_TRUE(ListAdmissible(s, a));
    ASSERT_TRUE(ListAdmissible(s, b));
    EXPECT_EQ(a, b);
    EXPECT_TRUE(std::is_sorted(a.begin(), a.end(), [](const TProblem& x, const TProblem& y) {
        return std::tie(x.First, x.Second) < std::tie(y.First, y.Second);
    }));
}

TEST(ListAdmissible, WideRangesNarrowAnswerListTheirHandful) {
    // A billion numbers each, answers 1000000000 .. 1000000002: three sums per first number
    // would be a billion problems; with the second number below 3 only nine remain.
    Settings s =
        TwoNumberSettings(kAddition, kMixedCarry, 0, 1000000000, 0, 2, 1000000000, 1000000002);
    std::vector<TProblem> listed;
    ASSERT_TRUE(ListAdmissible(s, listed));
    EXPECT_EQ(listed.size(), 6u);
    for (const TProblem& p : listed) {
        EXPECT_GE(p.First, 999999998);
        EXPECT_EQ(p.Answer, p.First + p.Second);
    }
    // Subtraction of two billion-wide ranges, differences near the top of both.
    s = TwoNumberSettings(kSubtraction, kNoCarry, 1000000000, 0, -1000000000, 0, 1999999998,
                          1999999999);
    ASSERT_TRUE(ListAdmissible(s, listed));
    EXPECT_EQ(listed.size(), 5u);
    for (TProblem p : listed) {
        EXPECT_TRUE(CandidateRules::Of(s).Passes(p));
        EXPECT_GE(p.Answer, 1999999998);
    }
}

TEST(ListAdmissible, RefusesAboveTheLimit) {
    Settings s = TwoNumberSettings(kAddition, kMixedCarry, 0, 999, 0, 1000, INT32_MIN, INT32_MAX);
    std::vector<TProblem> listed(3);
    EXPECT_EQ(CountAdmissible(s), 1001000u);
    EXPECT_FALSE(ListAdmissible(s, listed));
    EXPECT_TRUE(listed.empty());
    s.SecondMax = 999;  // exactly the limit
    EXPECT_TRUE(ListAdmissible(s, listed));
    EXPECT_EQ(listed.size(), kListLimit);
}

// How often each problem appears across a class set, and checks that every sheet obeys the
// settings and repeats nothing.
std::map<ProblemKey, int> Appearances(const Settings& s, const ClassSet& set) {
    const CandidateRules rules = CandidateRules::Of(s);
    std::map<ProblemKey, int> seen;
    for (const auto& sheet : set.sheets) {
        std::set<ProblemKey> inSheet;
        for (TProblem p : sheet) {
            const ProblemKey key{p.First, p.Second, rules.ThreeTerms ? p.Third : 0};
            EXPECT_TRUE(inSheet.insert(key).second) << "repeated inside a sheet";
            const int32_t answer = p.Answer;
            EXPECT_TRUE(rules.Passes(p)) << p.First << " " << p.Second;
            if (!rules.ThreeTerms) EXPECT_EQ(p.Answer, answer);
            ++seen[key];
        }
    }
    return seen;
}

TEST(DrawClassSet, NoRepeatWhileTheSpaceAllows) {
    const Settings s = TwoNumberSettings(kAddition, kMixedCarry, 0, 30, 0, 30, 0, 60);  // 961
    Mt64Random random(3);
    const ClassSet set = DrawClassSet(s, 20, 48, random);
    ASSERT_EQ(set.sheets.size(), 48u);
    EXPECT_EQ(set.admissible, 961u);
    EXPECT_FALSE(set.shortSheets);
    const auto seen = Appearances(s, set);
    EXPECT_EQ(seen.size(), 960u);
    for (const auto& sheet : set.sheets) EXPECT_EQ(sheet.size(), 20u);
}

TEST(DrawClassSet, FewerProblemsThanTheSetNeedsAppearEvenly) {
    // 45 problems in sheets of 20: decks end inside sheets again and again.
    const Settings s = TwoNumberSettings(kAddition, kMixedCarry, 1, 9, 1, 9, 2, 10);
    for (int32_t sheets : {1, 3, 7, 9, 50}) {
        Mt64Random random(sheets);
        const ClassSet set = DrawClassSet(s, 20, sheets, random);
        ASSERT_EQ(set.sheets.size(), static_cast<std::size_t>(sheets));
        const auto seen = Appearances(s, set);
        int least = INT_MAX, most = 0;
        for (const auto& [key, times] : seen) {
            least = std::min(least, times), most = std::max(most, times);
        }
        if (sheets * 20 >= 45) {
            EXPECT_EQ(seen.size(), 45u) << sheets;  // every problem before any again
            EXPECT_LE(most - least, 1) << sheets;
        } else {
            EXPECT_EQ(most, 1) << sheets;
        }
        for (const auto& sheet : set.sheets) EXPECT_EQ(sheet.size(), 20u);
    }
    // Sheets of 44 from 45: almost every deck boundary meets a full sheet.
    Mt64Random random(11);
    const ClassSet set = DrawClassSet(s, 44, 40, random);
    const auto seen = Appearances(s, set);
    ASSERT_EQ(seen.size(), 45u);
    const auto [low, high] = std::minmax_element(
        seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LE(high->second - low->second, 1);
}

TEST(DrawClassSet, ShortSheetsHoldEveryProblem) {
    const Settings s = TwoNumberSettings(kAddition, kNoCarry, 1, 3, 1, 3, 0, 100);  // 9 problems
    Mt64Random random(5);
    const ClassSet set = DrawClassSet(s, 20, 6, random);
    EXPECT_TRUE(set.shortSheets);
    ASSERT_EQ(set.sheets.size(), 6u);
    const auto seen = Appearances(s, set);
    EXPECT_EQ(seen.size(), 9u);
    for (const auto& [key, times] : seen) EXPECT_EQ(times, 6);
    EXPECT_NE(set.sheets[0], set.sheets[1]);  // each sheet in its own order
}

TEST(DrawClassSet, SameSeedSameSet) {
    for (const Settings& s : {TwoNumberSettings(kSubtraction, kAllCarry, 10, 99, 1, 9, 1, 98),
                              TwoNumberSettings(kAddition, kMixedCarry, INT32_MIN, INT32_MAX, 0,
                                                1000000, INT32_MIN, INT32_MAX),
                              TwoNumberSettings(kSubtraction, kMixedCarry, 0, 1 << 30, 0, 1 << 30,
                                                (1 << 30) - 5, (1 << 30) - 1),
                              ThreeNumbers(kSubSub)}) {
        Mt64Random first(99), second(99);
        const ClassSet a = DrawClassSet(s, 20, 30, first);
        const ClassSet b = DrawClassSet(s, 20, 30, second);
        EXPECT_EQ(a.sheets, b.sheets) << Describe(s);
    }
}

TEST(DrawClassSet, UnlistableSpaceObeysTheSettingsWithoutRepeats) {
    const Settings s =
        TwoNumberSettings(kAddition, kNoCarry, -100000, 100000, 0, 100000, -50000, 50000, {});
    ASSERT_GT(CountAdmissible(s), kListLimit);
    Mt64Random random(8);
    const ClassSet set = DrawClassSet(s, 20, 200, random);
    ASSERT_EQ(set.sheets.size(), 200u);
    const auto seen = Appearances(s, set);
    EXPECT_EQ(seen.size(), 4000u);
}

// Just above the listing limit the set is drawn, not dealt, and a full class set takes a fifth
// of the space: 199,980 problems from 1,001,000, among which chance alone would repeat about
// 20,000 (n^2 / 2N). Not one may repeat.
TEST(DrawClassSet, JustAboveTheListingLimitAWholeClassSetRepeatsNothing) {
    const Settings s =
        TwoNumberSettings(kAddition, kMixedCarry, 0, 999, 0, 1000, INT32_MIN, INT32_MAX);
    ASSERT_EQ(CountAdmissible(s), kListLimit + 1000);
    std::vector<TProblem> listed;
    ASSERT_FALSE(ListAdmissible(s, listed)) << "a space the set is drawn from";
    Mt64Random random(21);
    const ClassSet set = DrawClassSet(s, 20, kMaxClassSetSheets, random);
    ASSERT_EQ(set.sheets.size(), static_cast<std::size_t>(kMaxClassSetSheets));
    for (const auto& sheet : set.sheets) ASSERT_EQ(sheet.size(), 20u);
    const auto seen = Appearances(s, set);
    EXPECT_EQ(seen.size(), 20u * kMaxClassSetSheets) << "problems repeated across the set";
}

// 2^60 pairs, of which 11 * 2^30 + 11 (far above the listing limit) sum into the band of 11
// answers: practically every draw is rejected, and the sheets are drawn from the admissible
// problems themselves.
TEST(DrawClassSet, FillsEverySheetWhenAlmostEveryDrawIsRejected) {
    const Settings s =
        TwoNumberSettings(kAddition, kMixedCarry, 0, 1 << 30, 0, 1 << 30, 1 << 30, (1 << 30) + 10);
    ASSERT_EQ(CountAdmissible(s), 11 * ((uint64_t{1} << 30) + 1) - 55);
    for (int32_t perSheet : {10, 20}) {
        Mt64Random random(1);
        const ClassSet set = DrawClassSet(s, perSheet, 12, random);
        ASSERT_EQ(set.sheets.size(), 12u);
        for (const auto& sheet : set.sheets) EXPECT_EQ(sheet.size(), std::size_t(perSheet));
        const auto seen = Appearances(s, set);   // each admissible, none twice in a sheet
        EXPECT_EQ(seen.size(), 12u * perSheet);  // none twice in the set
        int32_t lowest = INT32_MAX, highest = 0;
        for (const auto& [key, times] : seen) {
            const auto [first, second, third] = key;
            EXPECT_GE(int64_t{first} + second, 1 << 30);
            EXPECT_LE(int64_t{first} + second, (1 << 30) + 10);
            lowest = std::min(lowest, first), highest = std::max(highest, first);
        }
        // Spread over the whole range of first numbers, not a corner of it.
        EXPECT_GT(highest - lowest, 1 << 29);
    }
}

}  // namespace
}  // namespace hakorune
