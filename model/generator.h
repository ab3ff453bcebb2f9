// The problem generator: fills the problem set with distinct random problems that obey
// the settings, or gives up after too many consecutive rejections and tells its caller.
#pragma once

#include <cstdint>

#include "base/random.h"
#include "model/worksheet.h"

namespace hakorune {

// Consecutive rejected candidates a slot may have before the generator gives up.
inline constexpr int32_t MaxTries = 10000;

// Exchanges a and b when b < a, so that afterwards a <= b.
void OrderPair(int32_t& a, int32_t& b);

// Orders the three bounds of `sheet` (stored back), then fills Problems[1 .. ProblemCount]
// (ProblemCount is 10 or 20 on entry) under its settings, digit fixing included. When a slot
// sees its MaxTries+1st consecutive candidate, ProblemCount becomes the number of problems
// accepted so far and the answer is false (the window then says so: SettingsErrorMessage in
// texts/outcome_texts.h). Then, on a mixed sheet (model/blank.h), each problem's place of the
// blank is drawn from the same `random`, so the problems stay what the settings and the random
// answers give whatever the blank's place.
bool GenerateProblems(Worksheet& sheet, RandomSource& random);

}  // namespace hakorune
