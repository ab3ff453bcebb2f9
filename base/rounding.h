#pragma once

#include <cstdint>

namespace hakorune {

// Rounds to the nearest integer, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// The value must lie within the int32_t range.
int32_t RoundHalfEven(double value);

}  // namespace hakorune
