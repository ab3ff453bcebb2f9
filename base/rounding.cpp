/*
 * Rounds by splitting the value into its floor and a fraction from 0 up to 1.
 */
#include "base/rounding.h"

#include <cmath>

namespace hakorune {

int32_t RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double rounded = floor;
    if (fraction > 0.5) {
        rounded = floor + 1.0;
    } else if (fraction == 0.5) {
        // For -2.5 the floor is -3, which is odd, so the result is -2.
        rounded = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
    }
    return static_cast<int32_t>(rounded);
}

}  // namespace hakorune
