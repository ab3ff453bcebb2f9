// The units of the first-grade course, in teaching order: settings the window is set to in
// one go, as a teacher clicking its controls would. The last settings are set the same way.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/blank.h"
#include "model/grid.h"
#include "model/settings.h"
#include "model/three_term_kinds.h"

namespace hakorune {

// Settings to set the window to, and which of them are set: the operation (or the kind), the
// carry rule and the digit-fixing boxes always; the rest as the flags say.
struct Preset {
    Settings settings;
    bool setsRanges = true;  // the six range fields; otherwise they stay as they are
    bool setsCount = true;   // the count; otherwise "20問" only when no count is chosen yet
    bool setsNumber = true;  // the sheet number; otherwise it stays
    // The blank's place is always set; the score box and the print's size (Large), which are
    // the teacher's own, only as this says.
    bool setsScoreBoxAndLarge = true;

    friend bool operator==(const Preset&, const Preset&) = default;
};

struct Unit {
    std::string_view caption;  // the menu entry
    // The operation, carry rule, ranges and boxes; or the operation (the heading) and a kind.
    Settings settings;
    // The count it sets (10) when its problems fill no larger sheet; 0 leaves the teacher's.
    int32_t count = 0;
};

namespace unit_detail {

constexpr Settings TwoNumbers(int32_t operation, int32_t carry, int32_t firstMin, int32_t firstMax,
                              int32_t secondMin, int32_t secondMax, int32_t answerMin,
                              int32_t answerMax, DigitFixing fixing = {}) {
    Settings s;
    s.Operation = operation;
    s.CarryMode = carry;
    s.FirstMin = firstMin;
    s.FirstMax = firstMax;
    s.SecondMin = secondMin;
    s.SecondMax = secondMax;
    s.AnswerMin = answerMin;
    s.AnswerMax = answerMax;
    s.Fixing = fixing;
    return s;
}

constexpr Settings ThreeNumbers(int32_t operation, int32_t kind) {
    Settings s;
    s.Operation = operation;
    s.ThreeTermMode = 1;
    s.ThreeTermKind = kind;
    return s;
}

// The 単元 entry of a kind's row.
constexpr Unit ThreeNumbersUnit(ThreeKind kind) {
    const ThreeKindRow row = RowOf(kind);
    return {row.unit, ThreeNumbers(row.unitOperation, CodeOf(kind))};
}

// The same settings with the blank at `place` (model/blank.h).
constexpr Settings WithBlank(Settings s, int32_t place) {
    s.BlankPlace = place;
    return s;
}

// The same settings on a grid of `rows` rows (model/grid.h).
constexpr Settings OnGrid(Settings s, int32_t rows) {
    s.GridSize = rows;
    return s;
}

inline constexpr DigitFixing kTens{.FirstEndsIn0 = true, .SecondEndsIn0 = true};

}  // namespace unit_detail

// In teaching order; each admits at least 20 distinct problems but making ten, which has
// its 11 (0＋□＝10 to 10＋□＝10) and so sets 10問. A unit sets the blank's place too: the
// answer's, unless its problems are shown with a □. The carry test looks at the
// ones digits only (9＋1 carries, 10－3 borrows), so the units within 10 take 混合 and let
// the answer range do the work. The 百ます units come last, as practice of the sums and
// differences within 20 once all are taught; they set the grid, every other unit sets none.
// Their answer ranges hold every cell the heads give (0＋0 to 9＋9, 10－9 to 19－0).
// clang-format off
inline constexpr Unit kUnits[] = {
    {"10までのたしざん", unit_detail::TwoNumbers(kAddition, kMixedCarry, 1, 9, 1, 9, 2, 10)},
    {"10までのひきざん", unit_detail::TwoNumbers(kSubtraction, kMixedCarry, 2, 10, 1, 9, 1, 9)},
    {"10をつくるたしざん（3＋□＝10）", unit_detail::WithBlank(unit_detail::TwoNumbers(kAddition, kMixedCarry, 0, 10, 0, 10, 10, 10), kBlankAtSecond), 10},
    {"□をもとめるたしざん（10まで）", unit_detail::WithBlank(unit_detail::TwoNumbers(kAddition, kMixedCarry, 1, 9, 1, 9, 2, 10), kBlankMixed)},
    {"□をもとめるひきざん（10まで）", unit_detail::WithBlank(unit_detail::TwoNumbers(kSubtraction, kMixedCarry, 2, 10, 1, 9, 1, 9), kBlankMixed)},
    {"20までのたしざん（10といくつ）", unit_detail::TwoNumbers(kAddition, kNoCarry, 10, 19, 1, 9, 11, 19)},
    {"20までのひきざん（10といくつ）", unit_detail::TwoNumbers(kSubtraction, kNoCarry, 11, 19, 1, 9, 10, 18)},
    unit_detail::ThreeNumbersUnit(ThreeKind::kAddAdd),
    unit_detail::ThreeNumbersUnit(ThreeKind::kSubSub),
    unit_detail::ThreeNumbersUnit(ThreeKind::kSubAdd),
    {"くりあがりのあるたしざん", unit_detail::TwoNumbers(kAddition, kAllCarry, 2, 9, 2, 9, 11, 18)},
    {"くりさがりのあるひきざん", unit_detail::TwoNumbers(kSubtraction, kAllCarry, 11, 18, 2, 9, 2, 9)},
    {"なんじゅうのたしざん", unit_detail::TwoNumbers(kAddition, kMixedCarry, 10, 90, 10, 90, 20, 100, unit_detail::kTens)},
    {"なんじゅうのひきざん", unit_detail::TwoNumbers(kSubtraction, kMixedCarry, 10, 90, 10, 90, 10, 80, unit_detail::kTens)},
    {"2けた＋1けた（くりあがりなし）", unit_detail::TwoNumbers(kAddition, kNoCarry, 10, 98, 1, 9, 11, 99)},
    {"2けた－1けた（くりさがりなし）", unit_detail::TwoNumbers(kSubtraction, kNoCarry, 11, 99, 1, 9, 10, 98)},
    {"百ますたしざん", unit_detail::OnGrid(unit_detail::TwoNumbers(kAddition, kMixedCarry, 0, 9, 0, 9, 0, 18), kGrid10)},
    {"百ますひきざん", unit_detail::OnGrid(unit_detail::TwoNumbers(kSubtraction, kMixedCarry, 10, 19, 0, 9, 1, 19), kGrid10)},
};
// clang-format on

// A unit sets its choices and, for two numbers, its ranges; the count when it has one, else
// "20問" only when none is chosen; never the sheet number.
Preset PresetOf(const Unit& unit);

// The last settings: everything, the count and the sheet number included.
Preset PresetOf(const Settings& last);

// A unit as a part of a mixed sheet (model/mixed.h): its settings with its count, or with
// kUnitPartCount, half a sheet of 20, when it sets none.
inline constexpr int32_t kUnitPartCount = 10;
Settings PartOfUnit(const Unit& unit);

}  // namespace hakorune
