// The page's address fragment: the settings, the class set and the seed in the command line's
// option names, so that a shared address gives what `hakorune make` gives for the same options:
//   add&first=1..9&second=1..9&answer=2..10&carry=mixed&problems=20&number=5&sheets=30&answers=end&seed=7
// Parts are joined by "&"; "add", "sub", "score" (the score box) and "large" (large print) stand alone, "fix=" may
// repeat; "blank=first" places the blank; "grid=10" or "grid=5" makes a 百ます sheet, which reads
// no carry, fix, three, problems, blank or score part (none is written for it). What a part
// leaves out is the command line's default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sheet/settings_reading.h"

namespace hakorune {

// The settings, the class set and the seed, read part by part as the command line reads its
// options (ReadOption).
using SharedSet = SetOptions;

// The fragment, or the message the page shows for the first part it cannot read
// ("リンクの「carry=some」は読めません").
struct LinkReading {
    std::optional<SharedSet> set;
    std::string refusal;
};
LinkReading ReadLink(std::string_view fragment);

// The fragment for `set`: every part written out that its sheets read, the ranges as the
// settings hold them.
std::string LinkOf(const SharedSet& set);

}  // namespace hakorune
