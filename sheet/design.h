// The sheet's design space: the preview's drawing area as designed. The layout's positions
// are in its units, and the preview draws the sheet at scale 1 in it.
#pragma once

#include <cstdint>

namespace hakorune {

inline constexpr int32_t kSheetDesignWidth = 277;
inline constexpr int32_t kSheetDesignHeight = 380;

}  // namespace hakorune
