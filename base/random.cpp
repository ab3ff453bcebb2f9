/*
 * Seeds generators, from the system clock or from another source.
 */
#include "base/random.h"

#include <chrono>

namespace hakorune {

Mt64Random Mt64Random::FromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return Mt64Random(
        static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

uint64_t DrawSeed(RandomSource& random) {
    uint64_t seed = 0;
    // Each draw is below 65536 and fills the 16 bits just cleared by the shift.
    for (int k = 0; k < 4; ++k) seed = (seed << 16) | random.R(1U << 16);
    return seed;
}

}  // namespace hakorune
