// A practice link: a page address (address/share_link.h) with the word "practice", which opens
// the set's sheet for the pupil to do on the page.
#pragma once

#include <cstdint>
#include <string>

#include "address/settings_reading.h"

namespace hakorune {

// The address a practice of `set` is recorded with: the set's link, without "practice", that
// says the grid when it is one.
std::string PracticeAddressOf(const SetOptions& set);
// The practice link of sheet `sheet` (from 0) of `set`: its address with the sheet's 問題No.
// ("sheet=7") and the word "practice".
std::string PracticeLinkOf(const SetOptions& set, int32_t sheet);

}  // namespace hakorune
