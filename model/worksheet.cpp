/*
 * Builds worksheets from settings and a problem list, and works out answers. AnswerOf and AnswerAt
 * both end in AnswerBy and differ in whose settings they pass: the sheet's own, or those
 * SlotSettings picks for the slot. The shared instance is made on the first TheWorksheet call.
 */
#include "model/worksheet.h"

#include <algorithm>

#include "model/three_term_kinds.h"

namespace hakorune {

Worksheet& TheWorksheet() {
    static Worksheet worksheet;
    return worksheet;
}

Worksheet SheetOf(const Settings& settings, const TProblem* problems, int32_t count,
                  int32_t number) {
    Worksheet sheet(settings);
    sheet.ProblemNumber = number;
    // Replaces the count copied from the settings: 25 becomes 20 and -1 becomes 0.
    sheet.ProblemCount = std::clamp(count, 0, ProblemSlots::kCount);
    for (int32_t slot = 1; slot <= sheet.ProblemCount; ++slot)
        sheet.Problems[slot] = problems[slot - 1];
    return sheet;
}

namespace {

int32_t AnswerBy(const Settings& settings, const TProblem& p) {
    if (settings.ThreeTermMode != 1) return p.Answer;
    return RowOf(SheetKindOf(settings.ThreeTermKind)).answer(p.First, p.Second, p.Third);
}

}  // namespace

int32_t AnswerOf(const Worksheet& sheet, const TProblem& p) { return AnswerBy(sheet, p); }

const Settings& SlotSettings(const Worksheet& sheet, int32_t slot) {
    if (sheet.PartCount <= 0) return sheet;
    assert(slot >= 1 && slot <= ProblemSlots::kCount);
    // Keeps the index inside the parts in use: with PartCount 2, a stored 5 gives part 1.
    const int32_t part = std::clamp(sheet.SlotParts[static_cast<std::size_t>(slot - 1)], 0,
                                    std::min(sheet.PartCount, kMaxParts) - 1);
    return sheet.PartSettings[static_cast<std::size_t>(part)];
}

int32_t AnswerAt(const Worksheet& sheet, int32_t slot) {
    return AnswerBy(SlotSettings(sheet, slot), sheet.Problems[slot]);
}

}  // namespace hakorune
