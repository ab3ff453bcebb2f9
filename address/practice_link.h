// A practice link: a page address (address/share_link.h) with the word "practice", which opens
// the set's sheet for the pupil to do on the page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "address/settings_reading.h"
#include "address/share_link.h"

namespace hakorune {

// The address a practice of `set` is recorded with: the set's link, without "practice", that
// says the grid when it is one.
std::string PracticeAddressOf(const SetOptions& set);
// The practice link of sheet `sheet` (from 0) of `set`: its address with the sheet's 問題No.
// ("sheet=7") and the word "practice".
std::string PracticeLinkOf(const SetOptions& set, int32_t sheet);
// The same of a set of mixed sheets: its address (MixedLinkOf), and that with the sheet's 問題No.
// and "practice".
std::string MixedPracticeAddressOf(const MixedSet& set);
std::string MixedPracticeLinkOf(const MixedSet& set, int32_t sheet);

// The address a にがて practice is recorded with: not the sheet it came from, whose problems
// it does not hold, but what it is, the にがて of that form: the settings practised (or the
// mixed sheet's parts), one sheet, the にがて's own seed, and the word "weak":
//   add&first=1..9&…&sheets=1&answers=none&seed=123&weak
std::string WeakAddressOf(const Settings& settings, uint64_t seed);
std::string WeakAddressOf(const MixedSettings& mixed, uint64_t seed);
// Whether an address is a にがて's (it reads, with the word "weak").
bool IsWeakAddress(std::string_view address);

// The settings a practice's address (or a record's) says its problems are of: the one
// setting's alone, or each part's of a mixed sheet, in order; nothing when it does not read.
std::optional<std::vector<Settings>> PracticeSettingsOf(std::string_view address);

}  // namespace hakorune
