// One row per kind of three-number problem: everything the window, the sheet, the counts and
// the command line know about a kind. A new kind is an enumerator in model/three_kind.h, an
// entry in kThreeKinds and a case in RowOf; the core builds with -Werror=switch, so every
// switch over ThreeKind that misses it is an error.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/three_kind.h"
#include "model/worksheet.h"

namespace hakorune {

class RandomSource;

struct ThreeKindRow {
    std::string_view firstSign;   // between a and b: "＋" or "－"
    std::string_view secondSign;  // between b and c
    std::string_view item;        // the settings window's radio item
    std::string_view word;        // the command line's and the share link's word
    std::string_view unit;        // the 単元 menu's entry that chooses it
    int32_t unitOperation;        // the operation that entry leaves chosen
    int64_t count;                // distinct problems `draw` gives, each `list`ed once
    // a b c wrapping in 32 bits, as the sheet's answer shows it.
    int32_t (*answer)(int32_t a, int32_t b, int32_t c);
    // Sets First, Second and Third; the R() calls are the kind's draw tree, in order.
    void (*draw)(TProblem& p, RandomSource& random);
    // Appends every problem `draw` can give, Answer left 0, in draw-tree order.
    void (*list)(std::vector<TProblem>& out);
};

namespace three_kind_detail {
int32_t AnswerAddAdd(int32_t a, int32_t b, int32_t c);
int32_t AnswerSubSub(int32_t a, int32_t b, int32_t c);
int32_t AnswerSubAdd(int32_t a, int32_t b, int32_t c);
void DrawAddAdd(TProblem& p, RandomSource& random);
void DrawSubSub(TProblem& p, RandomSource& random);
void DrawSubAdd(TProblem& p, RandomSource& random);
void ListAddAdd(std::vector<TProblem>& out);
void ListSubSub(std::vector<TProblem>& out);
void ListSubAdd(std::vector<TProblem>& out);
inline constexpr std::string_view kPlus = "＋";
inline constexpr std::string_view kMinus = "－";
}  // namespace three_kind_detail

// Every kind, in code order (kThreeKinds[i] has code i).
inline constexpr std::array kThreeKinds{ThreeKind::kAddAdd, ThreeKind::kSubSub, ThreeKind::kSubAdd};

// clang-format off
constexpr ThreeKindRow RowOf(ThreeKind kind) {
    using namespace three_kind_detail;
    switch (kind) {
        case ThreeKind::kAddAdd:
            return {kPlus, kPlus, "加法", "add-add", "3つのかずのけいさん（＋＋）", kAddition, 405,
                    AnswerAddAdd, DrawAddAdd, ListAddAdd};
        case ThreeKind::kSubSub:
            return {kMinus, kMinus, "減法", "sub-sub", "3つのかずのけいさん（－－）", kSubtraction, 201,
                    AnswerSubSub, DrawSubSub, ListSubSub};
        case ThreeKind::kSubAdd:
            return {kMinus, kPlus, "加減混合", "sub-add", "3つのかずのけいさん（－＋）", kSubtraction, 128,
                    AnswerSubAdd, DrawSubAdd, ListSubAdd};
    }
    return RowOf(ThreeKind::kSubAdd);  // not reached: every enumerator has its case
}
// clang-format on

// The one reading of a stored code: no kind for a code that names none (-1: no item chosen).
constexpr std::optional<ThreeKind> ThreeKindOf(int32_t code) {
    for (ThreeKind kind : kThreeKinds) {
        if (CodeOf(kind) == code) return kind;
    }
    return std::nullopt;
}

// The kind a sheet's signs and answers show for a code: one naming no kind shows as a－b＋c,
// as the sheet always has.
constexpr ThreeKind SheetKindOf(int32_t code) {
    return ThreeKindOf(code).value_or(ThreeKind::kSubAdd);
}

// The rows' words, in code order: the command line's and the share link's choices.
inline constexpr std::array<std::string_view, kThreeKinds.size()> kThreeKindWords = [] {
    std::array<std::string_view, kThreeKinds.size()> words{};
    for (std::size_t i = 0; i < kThreeKinds.size(); ++i) words[i] = RowOf(kThreeKinds[i]).word;
    return words;
}();

// The rows' items, one a line in code order: the settings window's radio group.
inline constexpr std::string_view kThreeKindItems = "加法\n減法\n加減混合";

}  // namespace hakorune
