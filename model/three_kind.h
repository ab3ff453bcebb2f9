// The kinds of three-number problem. A kind's value is its stored code in
// Worksheet::ThreeTermKind and Settings::ThreeTermKind, which is also its item index in the
// settings window's 「3つの数の計算」 group; everything else about a kind is its row in
// model/three_term_kinds.h.
#pragma once

#include <cstdint>

namespace hakorune {

enum class ThreeKind : int32_t {
    kAddAdd = 0,  // a＋b＋c
    kSubSub = 1,  // a－b－c
    kSubAdd = 2,  // a－b＋c
};

constexpr int32_t CodeOf(ThreeKind kind) { return static_cast<int32_t>(kind); }

}  // namespace hakorune
