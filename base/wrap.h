// 32-bit two's-complement arithmetic that wraps on overflow instead of being undefined:
// sums, differences and range widths in the generator rely on the wrap.
#pragma once

#include <cstdint>

namespace hakorune {

inline int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace hakorune
