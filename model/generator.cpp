/*
 * Fills the slots by rejection: each is redrawn in place until its problem passes the rules and
 * matches no earlier slot. The bounds must be in order before the rules are built from the sheet.
 */
#include "model/generator.h"

#include "model/blank.h"
#include "model/rules.h"

namespace hakorune {

namespace {

bool IsDuplicate(const Worksheet& sheet, const CandidateRules& rules, int32_t slot) {
    const TProblem& candidate = sheet.Problems[slot];
    for (int32_t k = 1; k < slot; ++k) {
        if (rules.Same(sheet.Problems[k], candidate)) return true;
    }
    return false;
}

}  // namespace

void OrderPair(int32_t& a, int32_t& b) {
    if (b < a) {
        const int32_t t = a;
        a = b;
        b = t;
    }
}

namespace {

bool FillSlots(Worksheet& sheet, RandomSource& random) {
    OrderPair(sheet.FirstMin, sheet.FirstMax);
    OrderPair(sheet.SecondMin, sheet.SecondMax);
    OrderPair(sheet.AnswerMin, sheet.AnswerMax);

    const CandidateRules rules = CandidateRules::Of(sheet);
    int32_t slot = 1;
    int32_t tries = 0;
    while (slot <= sheet.ProblemCount) {
        TProblem& p = sheet.Problems[slot];
        rules.Draw(p, random);

        ++tries;
        // Tested before the candidate is judged, so at most 10000 are judged for a slot.
        if (tries > MaxTries) {
            // This slot's candidate was never accepted: giving up at slot 8 leaves 7 problems, at
            // slot 1 none.
            sheet.ProblemCount = slot - 1;
            return false;
        }
        if (!rules.Passes(p)) continue;
        if (IsDuplicate(sheet, rules, slot)) continue;
        ++slot;
        tries = 0;
    }
    return true;
}

}  // namespace

bool GenerateProblems(Worksheet& sheet, RandomSource& random) {
    const bool filled = FillSlots(sheet, random);
    DrawSheetBlanks(sheet, random);
    return filled;
}

}  // namespace hakorune
