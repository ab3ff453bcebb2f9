#include "texts/count_line.h"

#include <string_view>

#include "base/convert.h"
#include "model/grid.h"
#include "model/problem_space.h"
#include "model/rules.h"
#include "texts/class_set_info.h"
#include "texts/outcome_texts.h"

namespace hakorune {

namespace {

std::string Said(Outcome outcome, const OutcomeFacts& facts) {
    return OutcomeText(outcome, facts, Language::kJapanese);
}

bool LooksEmpty(std::string_view text) {
    return HalfWidth(text).find_first_not_of(' ') == std::string::npos;
}

// Why the field at `index` holding `text` gives no bound.
std::string WhyNoNumber(std::size_t index, std::string_view text) {
    if (LooksEmpty(text))
        return Said(Outcome::kRangeFieldEmpty, {.number = static_cast<int64_t>(index)});
    if (HalfWidth(text) != text && TryStrToInt(HalfWidth(text))) {
        return Said(Outcome::kFullWidthNumber, {.text = std::string(text)});
    }
    // A number past the 32-bit range is a number still: say which end it passes.
    if (const int past = PastInt32(text); past != 0) {
        return Said(past > 0 ? Outcome::kIntegerTooLarge : Outcome::kIntegerTooSmall,
                    {.text = std::string(text)});
    }
    return Said(Outcome::kNoNumber, {.text = std::string(text)});
}

}  // namespace

CountStatus DescribeCount(const CountQuery& query) {
    if (!query.chosen) return {};
    // Read as "プレビュー" reads them.
    const BoundsReading read = ReadBounds(query.fields, NumberRule::kWindow);
    if (read.bad) return {WhyNoNumber(*read.bad, query.fields[*read.bad]), false};
    Settings s = query.settings;
    SetBounds(s, read.bounds);
    if (IsGrid(s)) {
        // A grid the ranges fill: its pairs of heads, and that the carry rule and the
        // digit-fixing boxes, which stay in the window, make no difference to it.
        const SetTelling grid = GridTelling(s);
        if (grid.outcome != Outcome::kGridCount) return {Said(grid.outcome, grid.facts), true};
        return {Said(grid.outcome, grid.facts) + "（" +
                    Said(Outcome::kGridRulesUnread, {.number = s.Operation}) + "）",
                false};
    }
    const ProblemTally count = CountAdmissible(s);
    // A box that rounds numbers outside their range is said after the count.
    std::string fixes;
    for (const int32_t box : FixesLeavingRange(s)) {
        fixes += "（" + Said(Outcome::kFixLeavesRange, {.number = box}) + "）";
    }
    // Three numbers are drawn by their kind alone: the range fields stay as typed, unread.
    if (s.ThreeTermMode == 1) fixes += "（" + Said(Outcome::kThreeRangesUnread, {}) + "）";
    if (query.wanted > 0 && count < static_cast<ProblemTally>(query.wanted)) {
        return {Said(Outcome::kCountTooFew, {.admissible = count, .perSheet = query.wanted}) + fixes,
                true};
    }
    return {Said(Outcome::kCount, {.admissible = count}) + fixes, false};
}

}  // namespace hakorune
