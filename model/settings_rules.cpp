/*
 * Keeps the window's choices and the worksheet in step when a control is clicked. Two-number and
 * three-number mode exclude each other, so a handler that enters one clears the other's choice in
 * WindowChoices and sets ThreeTermMode on the sheet. ClicksFor turns stored settings into a list
 * of clicks, and Click passes them one by one to the same handlers, so the order of that list
 * matters.
 */
#include "model/settings_rules.h"

#include "model/field_reading.h"

namespace hakorune {

std::string_view OperatorSign(int32_t k) { return k == kAddition ? "＋" : "－"; }

void OperationChosen(WindowChoices& choices, Worksheet& sheet, int32_t k) {
    choices.Operation = k;
    sheet.Operation = k;
    choices.ThreeTermKind = -1;
    sheet.ThreeTermMode = 0;
    choices.RangesEnabled = true;  // and they stay enabled
}

void CarryChosen(WindowChoices& choices, Worksheet& sheet, int32_t k) {
    choices.CarryMode = k;
    sheet.ThreeTermMode = 0;
    choices.ThreeTermKind = -1;
    sheet.CarryMode = k;
}

void CountChosen(WindowChoices& choices, int32_t k) {
    choices.Count = k;
    choices.PreviewEnabled = true;  // and it stays enabled
}

void ThreeTermKindChosen(WindowChoices& choices, Worksheet& sheet, int32_t k) {
    // Only the window's choice is cleared; sheet.Operation stays for the heading.
    choices.Operation = -1;
    choices.CarryMode = kMixedCarry;
    sheet.CarryMode = kMixedCarry;
    choices.Fixing = DigitFixing{};
    sheet.ThreeTermMode = 1;
    sheet.ThreeTermKind = k;
    choices.ThreeTermKind = k;
}

void DigitFixingClicked(WindowChoices& choices, Worksheet& sheet, int32_t box) {
    // An unchecked box changes nothing, so three-number mode and the carry rule survive it.
    if (!BoxOf(choices.Fixing, box)) return;
    sheet.ThreeTermMode = 0;
    choices.CarryMode = kMixedCarry;
    sheet.CarryMode = kMixedCarry;
    choices.ThreeTermKind = -1;
    BoxOf(choices.Fixing, TwinOf(box)) = false;
}

std::vector<ChoiceClick> ClicksFor(const Settings& settings) {
    std::vector<ChoiceClick> out;
    auto add = [&out](ChoiceClick::Control control, int32_t item) {
        out.push_back(ChoiceClick{control, item});
    };
    // Has to come before the kind: OperationChosen resets ThreeTermMode to 0 and would undo a kind
    // clicked earlier. It also opens the ranges and leaves the heading's operation on the sheet.
    add(ChoiceClick::kOperation, settings.Operation);
    if (settings.ThreeTermMode == 1) {
        add(ChoiceClick::kThreeTermKind, settings.ThreeTermKind);
    } else {
        add(ChoiceClick::kCarry, settings.CarryMode);
        const DigitFixing& f = settings.Fixing;
        // Twins exclude each other: the 00 box wins, as the later click.
        const bool boxes[4] = {f.FirstEndsIn0 && !f.FirstEndsIn00,
                               f.SecondEndsIn0 && !f.SecondEndsIn00, f.FirstEndsIn00,
                               f.SecondEndsIn00};
        for (int32_t box = 0; box < 4; ++box) {
            if (boxes[box]) add(ChoiceClick::kDigitFixing, box);
        }
    }
    // An item index, not the count itself: 20 gives item 1, anything else item 0.
    add(ChoiceClick::kCount, settings.ProblemCount == 20 ? 1 : 0);
    return out;
}

void Click(WindowChoices& choices, Worksheet& sheet, const ChoiceClick& click) {
    switch (click.control) {
        case ChoiceClick::kOperation: OperationChosen(choices, sheet, click.item); break;
        case ChoiceClick::kCarry: CarryChosen(choices, sheet, click.item); break;
        case ChoiceClick::kThreeTermKind: ThreeTermKindChosen(choices, sheet, click.item); break;
        case ChoiceClick::kDigitFixing:
            // Checked first, because DigitFixingClicked returns at once on a box that is not
            // checked.
            BoxOf(choices.Fixing, click.item) = true;
            DigitFixingClicked(choices, sheet, click.item);
            break;
        case ChoiceClick::kCount: CountChosen(choices, click.item); break;
    }
}

}  // namespace hakorune
