// The problem generator: fills the problem set with distinct random problems that obey
// the settings, or gives up after too many consecutive rejections and says so.
#pragma once

#include <cstdint>

#include "base/message.h"
#include "base/random.h"
#include "model/worksheet.h"

namespace hakorune {

// Consecutive rejected candidates a slot may have before the generator gives up.
inline constexpr int32_t MaxTries = 10000;

// Exchanges a and b when b < a, so that afterwards a <= b.
void OrderPair(int32_t& a, int32_t& b);

// The box shown when the settings admit too few distinct problems.
Message SettingsErrorMessage();

// Orders the three bounds of `sheet` (stored back), then fills Problems[1 .. ProblemCount]
// (ProblemCount is 10 or 20 on entry) under its settings, digit fixing included. When a slot
// sees its MaxTries+1st consecutive candidate, the failure message goes to `messages` and
// ProblemCount becomes the number of problems accepted so far. Then, on a mixed sheet
// (model/blank.h), each problem's place of the blank is drawn from the same `random`, so the
// problems stay what the settings and the random answers give whatever the blank's place.
void GenerateProblems(Worksheet& sheet, RandomSource& random, MessageSink& messages);

}  // namespace hakorune
