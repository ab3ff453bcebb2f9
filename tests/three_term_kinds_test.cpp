// Each kind's row against what its draw gives, walked call by call.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "base/convert.h"
#include "base/random.h"
#include "model/problem_space.h"
#include "model/settings.h"
#include "model/three_term_kinds.h"
#include "model/units.h"
#include "sheet/make_print.h"
#include "sheet/number_marks.h"

namespace hakorune {
namespace {

// Answers R() with every outcome in turn: one pass of a draw per path through its tree.
class DrawTreeWalk final : public RandomSource {
public:
    // Replays the choice recorded for this depth, or opens a new depth at outcome 0 when the path
    // is used up. The bound is kept beside the choice, because Next needs it to know when a depth
    // has run out of outcomes.
    uint32_t R(uint32_t n) override {
        EXPECT_LE(n, 100U) << "a three-number draw asks for a small range";
        if (depth_ == path_.size()) {
            path_.push_back(0);
            bounds_.push_back(n);
        }
        EXPECT_EQ(bounds_[depth_], n) << "the same choices lead to the same calls";
        return path_[depth_++];
    }
    // The next path; false once every path has been walked.
    bool Next() {
        // Moves the deepest choice that still has an outcome left and drops the exhausted ones
        // below it. For a draw asking R(2) and then R(3), the path 0,2 becomes 1, and the next
        // pass adds a 0 behind it: 1,0. A bound of 0 or 1 has the single outcome 0.
        depth_ = 0;
        while (!path_.empty()) {
            if (path_.back() + 1 < bounds_.back()) {
                ++path_.back();
                return true;
            }
            path_.pop_back();
            bounds_.pop_back();
        }
        return false;
    }

private:
    std::vector<uint32_t> path_;
    // Runs in step with path_: both are pushed and popped together, so bounds_[k] is the bound
    // that was asked for path_[k].
    std::vector<uint32_t> bounds_;
    std::size_t depth_ = 0;
};

std::tuple<int32_t, int32_t, int32_t> Key(const TProblem& p) {
    return {p.First, p.Second, p.Third};
}

std::vector<std::tuple<int32_t, int32_t, int32_t>> Drawable(ThreeKind kind) {
    std::vector<std::tuple<int32_t, int32_t, int32_t>> out;
    DrawTreeWalk walk;
    // The body runs before the first Next, because the walk starts with an empty path that the
    // first draw fills.
    do {
        TProblem p;
        RowOf(kind).draw(p, walk);
        out.push_back(Key(p));
    } while (walk.Next());
    // Different paths can end in the same problem, so the keys are sorted to bring equal ones
    // together, and unique leaves one of each.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Works in 64 bits with the sign as it is printed, apart from the row's own answer function, so
// the two can be held against each other.
int64_t Apply(std::string_view sign, int64_t x, int64_t y) {
    EXPECT_TRUE(sign == "＋" || sign == "－") << sign;
    return sign == "＋" ? x + y : x - y;
}

Settings ThreeSettings(ThreeKind kind) {
    Settings s;
    s.Operation = RowOf(kind).unitOperation;
    s.ThreeTermMode = 1;
    s.ThreeTermKind = CodeOf(kind);
    return s;
}

class Kinds : public testing::TestWithParam<ThreeKind> {};

TEST_P(Kinds, ListAndCountAreWhatTheDrawGives) {
    const ThreeKindRow row = RowOf(GetParam());
    std::vector<TProblem> listed;
    row.list(listed);
    std::vector<std::tuple<int32_t, int32_t, int32_t>> keys;
    for (const TProblem& p : listed) keys.push_back(Key(p));
    std::sort(keys.begin(), keys.end());
    // Drawable has already lost its repeats, so a problem listed twice is looked for here first
    // and gets a message of its own.
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "listed twice";
    EXPECT_EQ(keys, Drawable(GetParam()));
    EXPECT_EQ(row.count, static_cast<int64_t>(listed.size()));

    // The count line and the class sets read the same row.
    const Settings s = ThreeSettings(GetParam());
    EXPECT_EQ(CountAdmissible(s), static_cast<ProblemTally>(row.count));
    std::vector<TProblem> admissible;
    ASSERT_TRUE(ListAdmissible(s, admissible));
    // Compares the vectors as they stand, unsorted, so the order of the list counts too.
    EXPECT_EQ(admissible, listed);
}

TEST_P(Kinds, AnswersAndTextFollowTheSigns) {
    const ThreeKindRow row = RowOf(GetParam());
    Worksheet sheet;
    sheet.ThreeTermMode = 1;
    sheet.ThreeTermKind = CodeOf(GetParam());
    std::vector<TProblem> listed;
    row.list(listed);
    for (const TProblem& p : listed) {
        // Taken from left to right: 9－4＋2 is 5 and then 7, not 9 less 6.
        const int64_t expected =
            Apply(row.secondSign, Apply(row.firstSign, p.First, p.Second), p.Third);
        EXPECT_EQ(row.answer(p.First, p.Second, p.Third), expected);
        EXPECT_EQ(AnswerOf(sheet, p), expected);
        EXPECT_GE(expected, 0) << "a first-grade answer is never negative";
        sheet.Problems[3] = p;
        EXPECT_EQ(ProblemText(sheet, 3), std::string(NumberMarks[3]) + " " + IntToStr(p.First) +
                                             std::string(row.firstSign) + IntToStr(p.Second) +
                                             std::string(row.secondSign) + IntToStr(p.Third));
    }
}

TEST_P(Kinds, HeadingNamesTheSignsAndChoosesTheKind) {
    const ThreeKindRow row = RowOf(GetParam());
    const std::string signs =
        "（" + std::string(row.firstSign) + std::string(row.secondSign) + "）";
    // Counts the matches, since a kind whose unit is missing from the course would otherwise pass
    // without one check in the loop.
    int found = 0;
    for (const Unit& unit : kUnits) {
        if (unit.caption != row.unit) continue;
        ++found;
        EXPECT_NE(unit.caption.find(signs), std::string_view::npos) << unit.caption;
        EXPECT_EQ(unit.settings.ThreeTermMode, 1);
        EXPECT_EQ(unit.settings.ThreeTermKind, CodeOf(GetParam()));
        EXPECT_EQ(unit.settings.Operation, row.unitOperation);
    }
    EXPECT_EQ(found, 1) << row.unit;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, Kinds, testing::ValuesIn(kThreeKinds),
                         [](const testing::TestParamInfo<ThreeKind>& info) {
                             std::string name(RowOf(info.param).word);
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name, so a word like sub-add loses its hyphen.
                             std::erase(name, '-');
                             return name;
                         });

TEST(ThreeKindCodes, OnlyTheStoredCodesNameAKind) {
    // The codes just outside 0 to 2 on both sides, and two far away, must give no kind.
    for (int32_t code : {-1, 3, 1000, INT32_MIN}) EXPECT_FALSE(ThreeKindOf(code)) << code;
    for (ThreeKind kind : kThreeKinds) EXPECT_EQ(ThreeKindOf(CodeOf(kind)), kind);
    // Stored values and radio indices are fixed by the files and the window.
    EXPECT_EQ(CodeOf(ThreeKind::kAddAdd), 0);
    EXPECT_EQ(CodeOf(ThreeKind::kSubSub), 1);
    EXPECT_EQ(CodeOf(ThreeKind::kSubAdd), 2);
}

}  // namespace
}  // namespace hakorune
