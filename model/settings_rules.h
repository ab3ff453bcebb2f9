// The settings window's coupling rules, apart from the window: which choice clears or sets
// which other control, and what it writes into the worksheet. The window's handlers call
// them on what its controls show; anything that sets the window up as a teacher clicking it
// would (a preset, stored settings) goes through the same rules.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/settings.h"
#include "model/worksheet.h"

namespace hakorune {

// What the settings window's choice controls show.
struct WindowChoices {
    int32_t Operation = -1;       // item chosen in "たしざん"/"ひきざん"; -1: none
    int32_t CarryMode = -1;       // item chosen in "繰り上がり・下がり"; -1: none
    int32_t Count = -1;           // item chosen in "問題数"; -1: none
    int32_t ThreeTermKind = -1;   // item chosen in "3つの数の計算"; -1: none
    DigitFixing Fixing;           // the digit-fixing boxes
    bool RangesEnabled = false;   // the three range groups
    bool PreviewEnabled = false;  // "プレビュー"

    friend bool operator==(const WindowChoices&, const WindowChoices&) = default;
};

// The operator sign shown between the first two ranges for operation `k`.
std::string_view OperatorSign(int32_t k);

// An operation chosen: the three-number choice is cleared and the ranges open.
void OperationChosen(WindowChoices& choices, Worksheet& sheet, int32_t k);
// A carry rule chosen: the three-number choice is cleared.
void CarryChosen(WindowChoices& choices, Worksheet& sheet, int32_t k);
// A count chosen: "プレビュー" is enabled; the count itself is read at Preview time.
void CountChosen(WindowChoices& choices, int32_t k);
// A three-number kind chosen: the operation is cleared (the worksheet keeps it, for the
// heading), the carry rule shows "混合" and the digit-fixing boxes are cleared.
void ThreeTermKindChosen(WindowChoices& choices, Worksheet& sheet, int32_t k);
// Digit-fixing box `box` (0 to 3 for ckb1 to ckb4) clicked; `choices.Fixing` already shows the
// click. Only a box now checked has effects: the three-number choice is cleared, the carry
// rule shows "混合", and the other box of the same number is unchecked.
void DigitFixingClicked(WindowChoices& choices, Worksheet& sheet, int32_t box);

// The clicks that set the window to `settings`, as a teacher would make them, in this order:
// the operation, the carry rule (three-number mode: the kind instead; the carry rule then
// shows "混合"), the checked digit-fixing boxes, the count. Applied to the window's start
// state, the rules above give choices that show `settings`.
struct ChoiceClick {
    enum Control { kOperation, kCarry, kThreeTermKind, kDigitFixing, kCount } control;
    int32_t item;  // the item chosen, or the box checked
};
std::vector<ChoiceClick> ClicksFor(const Settings& settings);

// Runs one click through the rules; a digit-fixing click checks its box first.
void Click(WindowChoices& choices, Worksheet& sheet, const ChoiceClick& click);

}  // namespace hakorune
