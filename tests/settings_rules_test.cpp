// The settings window's coupling rules, without the window: each choice's complete effect on
// the other controls and the worksheet, and the clicks that set the window to a settings value.
#include "model/settings_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace hakorune {

// Kept outside the unnamed namespace so that GoogleTest finds it by the argument's namespace when
// it prints a mismatch. The boxes print as four digits, the two 0 boxes and then the two 00 boxes,
// first number before second: 0110 is SecondEndsIn0 with FirstEndsIn00.
std::ostream& operator<<(std::ostream& out, const WindowChoices& c) {
    return out << "{op " << c.Operation << ", carry " << c.CarryMode << ", count " << c.Count
               << ", kind " << c.ThreeTermKind << ", boxes " << c.Fixing.FirstEndsIn0
               << c.Fixing.SecondEndsIn0 << c.Fixing.FirstEndsIn00 << c.Fixing.SecondEndsIn00
               << ", ranges " << c.RangesEnabled << ", preview " << c.PreviewEnabled << "}";
}

namespace {

// The part of the worksheet these rules are checked on, with equality and printing so that one
// EXPECT_EQ covers all four fields. Others, such as ProblemNumber, are not compared.
struct Sheet {
    int32_t Operation, CarryMode, ThreeTermMode, ThreeTermKind;
    friend bool operator==(const Sheet&, const Sheet&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Sheet& s) {
        return out << "{" << s.Operation << ", " << s.CarryMode << ", " << s.ThreeTermMode << ", "
                   << s.ThreeTermKind << "}";
    }
};
Sheet Of(const Worksheet& w) {
    return {w.Operation, w.CarryMode, w.ThreeTermMode, w.ThreeTermKind};
}

// A click as the person makes it: a digit-fixing box toggles before its rule runs.
void Toggle(WindowChoices& c, Worksheet& w, int32_t box) {
    // The array order gives the box its index, 0 to 3, which DigitFixingClicked must number the
    // same way. The index is not checked, so callers have to stay in that range.
    bool* boxes[] = {&c.Fixing.FirstEndsIn0, &c.Fixing.SecondEndsIn0, &c.Fixing.FirstEndsIn00,
                     &c.Fixing.SecondEndsIn00};
    *boxes[box] = !*boxes[box];
    // The rule sees the box in its new state, which is how it can tell checking from unchecking.
    DigitFixingClicked(c, w, box);
}

TEST(SettingsRules, EachChoiceHasItsWholeEffect) {
    using Steps = std::function<void(WindowChoices&, Worksheet&)>;
    struct Case {
        const char* name;
        Steps steps;
        WindowChoices choices;
        Sheet sheet;
    };
    // Each row starts from default choices and a default worksheet, and a field left out of the
    // expected choices must still have its default.
    const Case cases[] = {
        {"subtraction opens the ranges",
         [](auto& c, auto& w) { OperationChosen(c, w, 1); },
         {.Operation = 1, .RangesEnabled = true},
         {1, 0, 0, 0}},
        {"an operation leaves three-number mode, the carry rule stays 混合",
         [](auto& c, auto& w) {
             // The worksheet keeps kind 2 after its mode returns to 0, so the kind alone does not
             // tell whether three-number mode is on.
             ThreeTermKindChosen(c, w, 2);
             OperationChosen(c, w, 0);
         },
         {.Operation = 0, .CarryMode = 2, .RangesEnabled = true},
         {0, 2, 0, 2}},
        {"a carry rule leaves three-number mode and keeps the operation unchosen",
         [](auto& c, auto& w) {
             // Choosing the kind clears the window's operation, and the carry rule does not bring
             // it back, though the worksheet still holds 1.
             OperationChosen(c, w, 1);
             ThreeTermKindChosen(c, w, 1);
             CarryChosen(c, w, 0);
         },
         {.CarryMode = 0, .RangesEnabled = true},
         {1, 0, 0, 1}},
        {"a count enables プレビュー and nothing else",
         [](auto& c, auto&) { CountChosen(c, 1); },
         {.Count = 1, .PreviewEnabled = true},
         {0, 0, 0, 0}},
        {"a three-number kind clears the operation (kept for the heading) and the boxes",
         [](auto& c, auto& w) {
             OperationChosen(c, w, 1);
             CarryChosen(c, w, 1);
             Toggle(c, w, 0);
             Toggle(c, w, 3);
             ThreeTermKindChosen(c, w, 1);
         },
         {.CarryMode = 2, .ThreeTermKind = 1, .RangesEnabled = true},
         {1, 2, 1, 1}},
        {"a box checked in three-number mode leaves it and shows 混合",
         [](auto& c, auto& w) {
             // No operation is chosen in this row, so the ranges stay disabled: a kind or a box
             // does not open them.
             ThreeTermKindChosen(c, w, 0);
             Toggle(c, w, 1);
         },
         {.CarryMode = 2, .Fixing = {.SecondEndsIn0 = true}},
         {0, 2, 0, 0}},
        {"ckb3 unchecks ckb1, ckb2 unchecks ckb4",
         [](auto& c, auto& w) {
             // Boxes 0 and 3 are on first; checking 2 then drops 0, and checking 1 drops 3. Box 1
             // and box 2 remain, one for each number, so the exclusion works within a number and
             // not across the two.
             Toggle(c, w, 0);
             Toggle(c, w, 3);
             Toggle(c, w, 2);
             Toggle(c, w, 1);
         },
         {.CarryMode = 2, .Fixing = {.SecondEndsIn0 = true, .FirstEndsIn00 = true}},
         {0, 2, 0, 0}},
        {"unchecking a box does nothing more",
         [](auto& c, auto& w) {
             // Checking the box moves the carry rule to 2, and the person then picks 1. The last
             // click must leave that 1 alone; running the checking rule again would put 2 back.
             Toggle(c, w, 0);
             CarryChosen(c, w, 1);
             Toggle(c, w, 0);
         },
         {.CarryMode = 1},
         {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowChoices choices;
        Worksheet sheet;
        c.steps(choices, sheet);
        EXPECT_EQ(choices, c.choices);
        EXPECT_EQ(Of(sheet), c.sheet);
    }
    EXPECT_EQ(OperatorSign(kAddition), "＋");
    EXPECT_EQ(OperatorSign(kSubtraction), "－");
}

// Every settings value the window can show, from the start state: the clicks give the
// choices that show it, stated here on their own.
TEST(SettingsRules, TheClicksForASettingsValueMakeTheWindowShowIt) {
    int values = 0;
    for (int32_t op : {0, 1}) {
        for (int32_t three : {0, 1}) {
            for (int32_t carry : {0, 1, 2}) {
                for (int32_t kind : {0, 1, 2}) {
                    // The bits follow the box order. 5 asks for both FirstEndsIn0 and
                    // FirstEndsIn00, which the window cannot show together, so only FirstEndsIn00
                    // is expected.
                    for (int32_t boxes = 0; boxes < 16; ++boxes) {
                        for (int32_t count : {10, 20}) {
                            Settings s;
                            s.Operation = op;
                            s.ThreeTermMode = three;
                            s.CarryMode = carry;
                            s.ThreeTermKind = kind;
                            s.Fixing = {(boxes & 1) != 0, (boxes & 2) != 0, (boxes & 4) != 0,
                                        (boxes & 8) != 0};
                            s.ProblemCount = count;
                            WindowChoices c;
                            Worksheet w;
                            // The clicks run in the order ClicksFor gives them, on a fresh window,
                            // because a later choice can undo an earlier one.
                            for (const ChoiceClick& click : ClicksFor(s)) Click(c, w, click);
                            ++values;

                            WindowChoices expected{.Count = count == 20 ? 1 : 0,
                                                   .RangesEnabled = true,
                                                   .PreviewEnabled = true};
                            // The operation reaches the worksheet even in three-number mode, where
                            // the window shows none chosen. Outside that mode the kind in the
                            // settings is not clicked, so the worksheet's stays 0. The carry rule
                            // of 2 is replaced below for the two-number case.
                            Sheet sheet{op, 2, three, three == 1 ? kind : 0};
                            if (three == 1) {
                                expected.CarryMode = 2;
                                expected.ThreeTermKind = kind;
                            } else {
                                expected.Operation = op;
                                // A 00 box wins over the 0 box of the same number.
                                expected.Fixing = {
                                    s.Fixing.FirstEndsIn0 && !s.Fixing.FirstEndsIn00,
                                    s.Fixing.SecondEndsIn0 && !s.Fixing.SecondEndsIn00,
                                    s.Fixing.FirstEndsIn00, s.Fixing.SecondEndsIn00};
                                // A checked box forces the mixed rule whatever the settings ask:
                                // carry 0 with boxes 2 is shown as 2, and only with no box is the
                                // carry kept.
                                expected.CarryMode = boxes != 0 ? 2 : carry;
                                sheet.CarryMode = expected.CarryMode;
                            }
                            ASSERT_EQ(c, expected) << op << three << carry << kind << boxes;
                            ASSERT_EQ(Of(w), sheet) << op << three << carry << kind << boxes;
                        }
                    }
                }
            }
        }
    }
    // Guards the loops themselves: all 1152 combinations must have been tried, so a shortened list
    // does not pass unnoticed.
    EXPECT_EQ(values, 2 * 2 * 3 * 3 * 16 * 2);
}

}  // namespace
}  // namespace hakorune
