/*
 * Supplies the functions that the rows of RowOf point to: for a kind, its answer, a random draw
 * and the full list of what that draw can give. A draw and its list must keep the same bounds, and
 * the row's count must equal the list's length; changing one means changing all three. The
 * static_asserts stop the build when the kind tables disagree.
 */
#include "model/three_term_kinds.h"

#include <algorithm>

#include "base/random.h"
#include "base/wrap.h"

namespace hakorune {

namespace {

constexpr bool CodesAreIndices() {
    for (std::size_t i = 0; i < kThreeKinds.size(); ++i) {
        if (CodeOf(kThreeKinds[i]) != static_cast<int32_t>(i)) return false;
    }
    return true;
}
static_assert(CodesAreIndices(), "kThreeKinds lists every kind once, in code order");

constexpr bool ItemsAreTheRows() {
    std::string_view rest = kThreeKindItems;
    for (ThreeKind kind : kThreeKinds) {
        // The last item has no newline after it; find then gives npos, and min cuts it to the end
        // of the text.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        if (rest.substr(0, end) != RowOf(kind).item) return false;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return rest.empty();
}
static_assert(ItemsAreTheRows(), "kThreeKindItems is the rows' items, one a line");

// R(n) for a signed count, taken as its unsigned 32-bit pattern.
int32_t DrawBelow(RandomSource& random, int32_t n) {
    return static_cast<int32_t>(random.R(static_cast<uint32_t>(n)));
}

}  // namespace

namespace three_kind_detail {

int32_t AnswerAddAdd(int32_t a, int32_t b, int32_t c) { return WrapAdd(WrapAdd(a, b), c); }
int32_t AnswerSubSub(int32_t a, int32_t b, int32_t c) { return WrapSub(WrapSub(a, b), c); }
int32_t AnswerSubAdd(int32_t a, int32_t b, int32_t c) { return WrapAdd(WrapSub(a, b), c); }

// a in 1..9, b in 1..10-a, c in 1..9
void DrawAddAdd(TProblem& p, RandomSource& random) {
    // First is drawn before Second, whose bound depends on it: a = 4 leaves b in 1..6, so a＋b
    // stays within 10.
    p.First = DrawBelow(random, 9) + 1;
    p.Second = DrawBelow(random, 10 - p.First) + 1;
    p.Third = DrawBelow(random, 9) + 1;
}

// One draw decides: a - b = 10, or a in 3..10 with a - b - c >= 1.
void DrawSubSub(TProblem& p, RandomSource& random) {
    // Gives 3..19. For 14, b is 4 and c is 1..9, leaving 1..9; for 3, b and c can only be 1,
    // leaving 1.
    p.First = DrawBelow(random, 17) + 3;
    if (p.First > 10) {
        p.Second = p.First - 10;
        p.Third = DrawBelow(random, 9) + 1;
    } else {
        p.Second = DrawBelow(random, p.First - 2) + 1;
        p.Third = DrawBelow(random, p.First - p.Second - 1) + 1;
    }
}

// a in 3..10, b in 1..a-1, c in 1..b-1 (R(0) = 0 gives c = 1 for b = 1)
void DrawSubAdd(TProblem& p, RandomSource& random) {
    p.First = DrawBelow(random, 8) + 3;
    p.Second = DrawBelow(random, p.First - 1) + 1;
    p.Third = DrawBelow(random, p.Second - 1) + 1;
}

namespace {
void Add(std::vector<TProblem>& out, int32_t a, int32_t b, int32_t c) {
    // The third member is Answer, so c goes last.
    out.push_back(TProblem{a, b, 0, c});
}
}  // namespace

// The pairs number 9＋8＋…＋1 = 45, times 9 values of c: the row's 405.
void ListAddAdd(std::vector<TProblem>& out) {
    for (int32_t a = 1; a <= 9; ++a)
        for (int32_t b = 1; b <= 10 - a; ++b)
            for (int32_t c = 1; c <= 9; ++c) Add(out, a, b, c);
}

void ListSubSub(std::vector<TProblem>& out) {
    for (int32_t a = 3; a <= 19; ++a) {
        if (a > 10) {
            for (int32_t c = 1; c <= 9; ++c) Add(out, a, a - 10, c);
        } else {
            for (int32_t b = 1; b <= a - 2; ++b)
                for (int32_t c = 1; c <= a - b - 1; ++c) Add(out, a, b, c);
        }
    }
}

void ListSubAdd(std::vector<TProblem>& out) {
    for (int32_t a = 3; a <= 10; ++a)
        for (int32_t b = 1; b <= a - 1; ++b)
            for (int32_t c = 1; c <= std::max(b - 1, 1); ++c) Add(out, a, b, c);
}

}  // namespace three_kind_detail

}  // namespace hakorune
