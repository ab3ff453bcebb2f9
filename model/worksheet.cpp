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
    sheet.ProblemCount = std::clamp(count, 0, ProblemSlots::kCount);
    for (int32_t slot = 1; slot <= sheet.ProblemCount; ++slot)
        sheet.Problems[slot] = problems[slot - 1];
    return sheet;
}

int32_t AnswerOf(const Worksheet& sheet, const TProblem& p) {
    if (sheet.ThreeTermMode != 1) return p.Answer;
    return RowOf(SheetKindOf(sheet.ThreeTermKind)).answer(p.First, p.Second, p.Third);
}

}  // namespace hakorune
