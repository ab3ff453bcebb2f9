/*
 * Carries the chosen settings between a Settings value and a Worksheet, and gives the answer to
 * show for a problem. The two copying functions work field by field, so a field that both types
 * hold has to be named in both directions or it is silently dropped. SheetOf builds on
 * ApplySettings and then fills in the problems.
 */
#include "model/settings.h"

#include <algorithm>

#include "model/three_term_kinds.h"
#include "base/wrap.h"

namespace hakorune {

// GridSize and Large are not set here, so they keep their defaults, 0 and false.
Settings SettingsOf(const Worksheet& sheet, const DigitFixing& fixing) {
    Settings s;
    s.Operation = sheet.Operation;
    s.CarryMode = sheet.CarryMode;
    s.ThreeTermMode = sheet.ThreeTermMode;
    s.ThreeTermKind = sheet.ThreeTermKind;
    s.FirstMin = sheet.FirstMin;
    s.FirstMax = sheet.FirstMax;
    s.SecondMin = sheet.SecondMin;
    s.SecondMax = sheet.SecondMax;
    s.AnswerMin = sheet.AnswerMin;
    s.AnswerMax = sheet.AnswerMax;
    s.Fixing = fixing;
    s.ProblemCount = sheet.ProblemCount;
    s.ProblemNumber = sheet.ProblemNumber;
    s.BlankPlace = sheet.BlankPlace;
    s.ScoreBox = sheet.ScoreBox;
    return s;
}

void ApplySettings(const Settings& settings, Worksheet& sheet) {
    sheet.Operation = settings.Operation;
    sheet.CarryMode = settings.CarryMode;
    sheet.ThreeTermMode = settings.ThreeTermMode;
    sheet.ThreeTermKind = settings.ThreeTermKind;
    sheet.FirstMin = settings.FirstMin;
    sheet.FirstMax = settings.FirstMax;
    sheet.SecondMin = settings.SecondMin;
    sheet.SecondMax = settings.SecondMax;
    sheet.AnswerMin = settings.AnswerMin;
    sheet.AnswerMax = settings.AnswerMax;
    sheet.ProblemCount = settings.ProblemCount;
    sheet.ProblemNumber = settings.ProblemNumber;
    sheet.BlankPlace = settings.BlankPlace;
    sheet.ScoreBox = settings.ScoreBox;
}

Worksheet SheetOf(const Settings& settings, const TProblem* problems, int32_t count,
                  int32_t number) {
    Worksheet sheet;
    ApplySettings(settings, sheet);
    // Must follow ApplySettings, which has just written the settings' own number and count.
    sheet.ProblemNumber = number;
    // Bounds the copy below. Slots count from 1 and `problems` from 0: a count of 3 fills slots 1
    // to 3 from problems[0] to problems[2], and a count of 0 or less reads nothing.
    sheet.ProblemCount = std::clamp(count, 0, ProblemSlots::kCount);
    for (int32_t slot = 1; slot <= sheet.ProblemCount; ++slot) sheet.Problems[slot] = problems[slot - 1];
    return sheet;
}

int32_t AnswerOf(const Worksheet& sheet, const TProblem& p) {
    if (sheet.ThreeTermMode != 1) return p.Answer;
    // Computed from the three numbers, since the listed problems leave Answer 0: 5－3＋1 gives 3.
    return RowOf(SheetKindOf(sheet.ThreeTermKind)).answer(p.First, p.Second, p.Third);
}

}  // namespace hakorune
