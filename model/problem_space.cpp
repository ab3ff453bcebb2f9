#include "model/problem_space.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <memory>
#include <optional>

#include "model/generator.h"
#include "model/rules.h"
#include "model/three_term_kinds.h"

namespace hakorune {

namespace {

using Wide = __int128;

template <int64_t B>
int64_t FloorDivBy(int64_t a) {
    const int64_t q = a / B;
    return (a % B != 0 && a < 0) ? q - 1 : q;
}

// Floor division, b > 0. The steps are 1, 10 or 100, and their ratios too: those divisors
// are constants the compiler turns into multiplications.
int64_t FloorDiv(int64_t a, int64_t b) {
    switch (b) {
        case 1: return a;
        case 10: return FloorDivBy<10>(a);
        case 100: return FloorDivBy<100>(a);
        default: {
            const int64_t q = a / b;
            return (a % b != 0 && a < 0) ? q - 1 : q;
        }
    }
}
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// An arithmetic progression start, start + step, ..., count values.
struct Progression {
    int64_t start = 0;
    int64_t step = 1;
    int64_t count = 0;

    int64_t At(int64_t k) const { return start + step * k; }
    int64_t Last() const { return At(count - 1); }
    bool Holds(int64_t v) const {
        return count > 0 && v >= start && v <= Last() && (v - start) % step == 0;
    }
    Progression Negated() const { return {-Last(), step, count}; }
};

// The multiples of `unit` from `low` to `high` (`unit` divides neither necessarily).
Progression Multiples(int64_t low, int64_t high, int64_t unit) {
    const int64_t first = CeilDiv(low, unit) * unit;
    const int64_t last = FloorDiv(high, unit) * unit;
    if (first > last) return {first, unit, 0};
    return {first, unit, (last - first) / unit + 1};
}

// The values a number takes: drawn from its ordered range and rounded toward zero to
// `unit`. The whole int32 range is drawn over its whole width like any other.
Progression Produced(int32_t min, int32_t max, int32_t unit) {
    const int64_t a = Truncate(min, unit);
    const int64_t b = Truncate(max, unit);
    return {a, unit, (b - a) / unit + 1};
}

// The values of `s` whose signed ones digit is `digit` (s's step is 1 here).
Progression WithDigit(const Progression& s, int32_t digit) {
    int64_t low = s.start, high = s.Last();
    if (digit > 0) low = std::max<int64_t>(low, 1);
    if (digit < 0) high = std::min<int64_t>(high, -1);
    if (low > high) return {0, 10, 0};
    const int64_t first = low + (((digit - low) % 10) + 10) % 10;
    if (first > high) return {0, 10, 0};
    return {first, 10, (high - first) / 10 + 1};
}

// A number's values split by their ones digit (digit 0 holds all multiples of 10).
struct Piece {
    int32_t digit;
    Progression values;
};

// With `split` false, one piece holding everything (its digit is not used).
int SplitByDigit(const Progression& s, bool split, Piece* out) {
    if (s.count == 0) return 0;
    if (!split || s.step % 10 == 0) {
        out[0] = {0, s};
        return 1;
    }
    int n = 0;
    for (int32_t d = -9; d <= 9; ++d) {
        const Progression p = WithDigit(s, d);
        if (p.count > 0) out[n++] = {d, p};
    }
    return n;
}

// Points (i, j) with 0 <= i < ni, 0 <= j < nj and a*i + j <= k.
Wide CountUnder(int64_t ni, int64_t nj, int64_t a, int64_t k) {
    if (k < 0 || ni <= 0 || nj <= 0) return 0;
    const int64_t full = std::clamp<int64_t>(FloorDiv(k + 1 - nj, a) + 1, 0, ni);
    const int64_t positive = std::min<int64_t>(ni, FloorDiv(k, a) + 1);
    const int64_t m = positive - full;
    Wide total = static_cast<Wide>(full) * nj;
    if (m > 0) {
        total += static_cast<Wide>(m) * (k + 1) -
                 static_cast<Wide>(a) * (static_cast<Wide>(full + positive - 1) * m / 2);
    }
    return total;
}

// The sums p + q, p from `p` and q from `q`, that fall in low .. high: as a count, or each
// handed to visit(i, j) with p = p.At(i), q = q.At(j).
struct SumBand {
    const Progression& p;
    const Progression& q;
    int64_t low, high;

    // a*i + j within l .. h, with (i, j) in the order of the larger step first.
    bool Normalise(bool& swapped, int64_t& a, int64_t& l, int64_t& h, int64_t& ni,
                   int64_t& nj) const {
        if (p.count == 0 || q.count == 0) return false;
        const int64_t base = p.start + q.start;
        if (base > high || p.Last() + q.Last() < low) return false;
        swapped = p.step < q.step;
        const int64_t small = swapped ? p.step : q.step;
        const int64_t big = swapped ? q.step : p.step;
        a = big / small;
        ni = swapped ? q.count : p.count;
        nj = swapped ? p.count : q.count;
        l = CeilDiv(low - base, small);
        h = FloorDiv(high - base, small);
        return l <= h;
    }

    Wide Count() const {
        bool swapped;
        int64_t a, l, h, ni, nj;
        if (!Normalise(swapped, a, l, h, ni, nj)) return 0;
        return CountUnder(ni, nj, a, h) - CountUnder(ni, nj, a, l - 1);
    }

    // The pair Each would visit k-th (k below Count()), as indices into p and q: the row by
    // a binary search on the pairs in the rows before it, the column directly.
    void Nth(Wide k, int64_t& pi, int64_t& qi) const {
        // k is below Count(), so the band holds pairs and Normalise sets every value; the
        // compiler cannot see that, and without these starting values it warns that they may
        // be read unset.
        bool swapped = false;
        int64_t a = 1, l = 0, h = 0, ni = 0, nj = 0;
        [[maybe_unused]] const bool holds = Normalise(swapped, a, l, h, ni, nj);
        assert(holds);
        auto before = [&](int64_t rows) {
            return CountUnder(rows, nj, a, h) - CountUnder(rows, nj, a, l - 1);
        };
        int64_t row = 0, last = ni - 1;  // the first row r with before(r + 1) > k
        while (row < last) {
            const int64_t mid = row + (last - row) / 2;
            if (before(mid + 1) > k) {
                last = mid;
            } else {
                row = mid + 1;
            }
        }
        const int64_t column =
            std::max<int64_t>(0, l - a * row) + static_cast<int64_t>(k - before(row));
        pi = swapped ? column : row;
        qi = swapped ? row : column;
    }

    template <class Visit>
    void Each(Visit&& visit) const {
        bool swapped;
        int64_t a, l, h, ni, nj;
        if (!Normalise(swapped, a, l, h, ni, nj)) return;
        const int64_t iFirst = std::max<int64_t>(0, CeilDiv(l - (nj - 1), a));
        const int64_t iLast = std::min<int64_t>(ni - 1, FloorDiv(h, a));
        for (int64_t i = iFirst; i <= iLast; ++i) {
            const int64_t jFirst = std::max<int64_t>(0, l - a * i);
            const int64_t jLast = std::min<int64_t>(nj - 1, h - a * i);
            for (int64_t j = jFirst; j <= jLast; ++j) {
                if (swapped) {
                    visit(j, i);
                } else {
                    visit(i, j);
                }
            }
        }
    }
};

// How the two numbers make the answer.
enum class Combine { kSum, kDifference, kOrderedDifference /* First >= Second */ };

// The band of sums or differences that pass the answer test: the answer range, and for an
// ordered difference no less than 0. False when it is empty.
bool Band(const CandidateRules& rules, Combine combine, int64_t& low, int64_t& high) {
    low = rules.AnswerMin;
    high = rules.AnswerMax;
    if (combine == Combine::kOrderedDifference) low = std::max<int64_t>(low, 0);
    return low <= high;
}

// Only a carry mode that tests needs the numbers split by their ones digits.
bool SplitsByDigit(const CandidateRules& rules) {
    return rules.CarryMode == kNoCarry || rules.CarryMode == kAllCarry;
}

// The pairs (x, y), x from `xs` and y from `ys`, that pass the answer and carry tests, x + y
// or x - y tested (an ordered difference only where x >= y). visit(x, y) gets each; the count
// returned.
template <class Visit>
Wide PairsPassing(const CandidateRules& rules, Combine combine, const Progression& xs,
                  const Progression& ys, bool list, Visit&& visit) {
    Piece xp[19], yp[19];
    const bool split = SplitsByDigit(rules);
    const int nx = SplitByDigit(xs, split, xp);
    const int ny = SplitByDigit(ys, split, yp);
    int64_t low, high;
    if (!Band(rules, combine, low, high)) return 0;
    const bool difference = combine != Combine::kSum;
    auto pairs = [&](const Progression& p, const Progression& ys) -> Wide {
        const Progression q = difference ? ys.Negated() : ys;
        const SumBand band{p, q, low, high};
        if (!list) return band.Count();
        band.Each([&](int64_t i, int64_t j) { visit(p.At(i), difference ? -q.At(j) : q.At(j)); });
        return 0;
    };
    if (!split) return pairs(xs, ys);
    bool passes[19][19];
    int passing = 0;
    for (int ix = 0; ix < nx; ++ix) {
        for (int iy = 0; iy < ny; ++iy) {
            passes[ix][iy] = PassesCarryMode(rules.CarryMode,
                                             Carries(rules.Operation, xp[ix].digit, yp[iy].digit));
            passing += passes[ix][iy];
        }
    }
    // A count needs fewer pieces the other way round when most pairs of digits pass: all
    // pairs less those that fail.
    const bool complement = !list && passing > nx * ny - passing;
    Wide total = complement ? pairs(xs, ys) : 0;
    for (int ix = 0; ix < nx; ++ix) {
        for (int iy = 0; iy < ny; ++iy) {
            if (passes[ix][iy] == complement) continue;
            const Wide count = pairs(xp[ix].values, yp[iy].values);
            total = complement ? total - count : total + count;
        }
    }
    return total;
}

struct TwoNumberSpace {
    CandidateRules rules;
    Progression first, second, both;  // both: the values the two numbers share
    bool threeTermsWithoutKind;       // three-number mode without a kind: ranges untested
};

TwoNumberSpace SpaceOf(const CandidateRules& rules) {
    TwoNumberSpace s{rules, {}, {}, {}, rules.ThreeTerms};
    s.first = Produced(rules.FirstMin, rules.FirstMax, FirstUnit(rules.Fixing));
    s.second = Produced(rules.SecondMin, rules.SecondMax, SecondUnit(rules.Fixing));
    s.both =
        Multiples(std::max(s.first.start, s.second.start),
                  std::min(s.first.Last(), s.second.Last()), std::max(s.first.step, s.second.step));
    return s;
}

Wide CountTwo(const TwoNumberSpace& s) {
    auto none = [](int64_t, int64_t) {};
    if (s.threeTermsWithoutKind) return static_cast<Wide>(s.first.count) * s.second.count;
    if (s.rules.Operation == kAddition) {
        return PairsPassing(s.rules, Combine::kSum, s.first, s.second, false, none);
    }
    if (s.rules.Operation != kSubtraction) {  // a code that is no operation: not put in order
        return PairsPassing(s.rules, Combine::kDifference, s.first, s.second, false, none);
    }
    // A subtraction puts the larger number first: (x, y) with x >= y comes from x in the
    // first range and y in the second or the other way round; pairs of shared values come
    // both ways and count once.
    const Combine ordered = Combine::kOrderedDifference;
    return PairsPassing(s.rules, ordered, s.first, s.second, false, none) +
           PairsPassing(s.rules, ordered, s.second, s.first, false, none) -
           PairsPassing(s.rules, ordered, s.both, s.both, false, none);
}

void ListTwo(const TwoNumberSpace& s, std::vector<TProblem>& out) {
    const bool addition = s.rules.Operation == kAddition;
    auto add = [&](int64_t x, int64_t y) {
        TProblem p;
        p.First = static_cast<int32_t>(x);
        p.Second = static_cast<int32_t>(y);
        p.Answer = static_cast<int32_t>(ExactAnswer(s.rules.Operation, p.First, p.Second));
        out.push_back(p);
    };
    if (s.threeTermsWithoutKind) {
        for (int64_t i = 0; i < s.first.count; ++i) {
            for (int64_t j = 0; j < s.second.count; ++j) {
                out.push_back(TProblem{static_cast<int32_t>(s.first.At(i)),
                                       static_cast<int32_t>(s.second.At(j)), 0, 0});
            }
        }
        return;
    }
    if (s.rules.Operation != kSubtraction) {
        const Combine combine = addition ? Combine::kSum : Combine::kDifference;
        PairsPassing(s.rules, combine, s.first, s.second, true, add);
        return;
    }
    const Combine ordered = Combine::kOrderedDifference;
    PairsPassing(s.rules, ordered, s.first, s.second, true, add);
    PairsPassing(s.rules, ordered, s.second, s.first, true, [&](int64_t x, int64_t y) {
        if (!(s.first.Holds(x) && s.second.Holds(y))) add(x, y);
    });
}

// The kind three-number problems are drawn of; none for two-number problems, or for
// three-number ones with no kind chosen (those are counted as two-number problems).
std::optional<ThreeKind> KindDrawn(const CandidateRules& rules) {
    if (!rules.ThreeTerms) return std::nullopt;
    return ThreeKindOf(rules.ThreeTermKind);
}

}  // namespace

std::string ToDecimal(ProblemTally n) {
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::string ToGroupedDecimal(ProblemTally n) {
    const std::string digits = ToDecimal(n);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

ProblemTally CountAdmissible(const Settings& settings) {
    const CandidateRules rules = CandidateRules::Of(settings);
    if (const std::optional<ThreeKind> kind = KindDrawn(rules)) {
        return static_cast<ProblemTally>(RowOf(*kind).count);
    }
    return static_cast<ProblemTally>(CountTwo(SpaceOf(rules)));
}

bool ListAdmissible(const Settings& settings, std::vector<TProblem>& out) {
    out.clear();
    const CandidateRules rules = CandidateRules::Of(settings);
    if (const std::optional<ThreeKind> kind = KindDrawn(rules)) {
        RowOf(*kind).list(out);
        return true;
    }
    const TwoNumberSpace space = SpaceOf(rules);
    const Wide count = CountTwo(space);
    if (count > kListLimit) return false;
    out.reserve(static_cast<std::size_t>(count));
    ListTwo(space, out);
    std::sort(out.begin(), out.end(), [](const TProblem& a, const TProblem& b) {
        return a.First != b.First ? a.First < b.First : a.Second < b.Second;
    });
    return true;
}

struct AdmissibleIndex::Pieces {
    // One lattice triangle of pairs: x from p and y from q (negated for a difference),
    // x + y or x - y inside low .. high.
    struct Band {
        Progression p, q;
        int64_t low, high;
        bool difference;
        bool secondOrder;  // a subtraction's pairs with the larger number from the second range
        ProblemTally end;  // the indices of this band and those before it
    };
    enum class Layout { kBands, kGrid /* first × second, untested */, kList };

    Layout layout = Layout::kBands;
    int32_t operation = kAddition;
    Progression first, second;
    std::vector<Band> bands;
    std::vector<TProblem> list;
    ProblemTally size = 0;

    // The bands of PairsPassing(rules, combine, xs, ys), each digit pair that passes the carry
    // test on its own.
    void Add(const CandidateRules& rules, Combine combine, const Progression& xs,
             const Progression& ys, bool secondOrder) {
        int64_t low, high;
        if (!hakorune::Band(rules, combine, low, high)) return;
        const bool difference = combine != Combine::kSum;
        auto add = [&](const Progression& x, const Progression& y) {
            Band band{x, difference ? y.Negated() : y, low, high, difference, secondOrder, 0};
            const Wide count = SumBand{band.p, band.q, low, high}.Count();
            if (count == 0) return;
            size += static_cast<ProblemTally>(count);
            band.end = size;
            bands.push_back(band);
        };
        if (!SplitsByDigit(rules)) {
            add(xs, ys);
            return;
        }
        Piece xp[19], yp[19];
        const int nx = SplitByDigit(xs, true, xp);
        const int ny = SplitByDigit(ys, true, yp);
        for (int ix = 0; ix < nx; ++ix) {
            for (int iy = 0; iy < ny; ++iy) {
                if (PassesCarryMode(rules.CarryMode,
                                    Carries(rules.Operation, xp[ix].digit, yp[iy].digit))) {
                    add(xp[ix].values, yp[iy].values);
                }
            }
        }
    }
};

AdmissibleIndex::AdmissibleIndex(const Settings& settings)
    : pieces_(std::make_unique<Pieces>()) {
    const CandidateRules rules = CandidateRules::Of(settings);
    Pieces& x = *pieces_;
    x.operation = rules.Operation;
    if (const std::optional<ThreeKind> kind = KindDrawn(rules)) {
        x.layout = Pieces::Layout::kList;
        RowOf(*kind).list(x.list);
        x.size = x.list.size();
        return;
    }
    const TwoNumberSpace s = SpaceOf(rules);
    x.first = s.first;
    x.second = s.second;
    if (s.threeTermsWithoutKind) {
        x.layout = Pieces::Layout::kGrid;
        x.size = static_cast<ProblemTally>(s.first.count) * s.second.count;
    } else if (rules.Operation == kAddition) {
        x.Add(rules, Combine::kSum, s.first, s.second, false);
    } else if (rules.Operation != kSubtraction) {
        x.Add(rules, Combine::kDifference, s.first, s.second, false);
    } else {
        x.Add(rules, Combine::kOrderedDifference, s.first, s.second, false);
        x.Add(rules, Combine::kOrderedDifference, s.second, s.first, true);
    }
}

AdmissibleIndex::~AdmissibleIndex() = default;
AdmissibleIndex::AdmissibleIndex(AdmissibleIndex&&) noexcept = default;
AdmissibleIndex& AdmissibleIndex::operator=(AdmissibleIndex&&) noexcept = default;

ProblemTally AdmissibleIndex::Size() const { return pieces_->size; }

bool AdmissibleIndex::At(ProblemTally index, TProblem& out) const {
    const Pieces& x = *pieces_;
    switch (x.layout) {
        case Pieces::Layout::kList: out = x.list[static_cast<std::size_t>(index)]; return true;
        case Pieces::Layout::kGrid: {
            const auto columns = static_cast<ProblemTally>(x.second.count);
            out = TProblem{static_cast<int32_t>(x.first.At(static_cast<int64_t>(index / columns))),
                           static_cast<int32_t>(x.second.At(static_cast<int64_t>(index % columns))),
                           0, 0};
            return true;
        }
        case Pieces::Layout::kBands: break;
    }
    const auto band = std::upper_bound(
        x.bands.begin(), x.bands.end(), index,
        [](ProblemTally i, const Pieces::Band& b) { return i < b.end; });
    const ProblemTally start = band == x.bands.begin() ? 0 : std::prev(band)->end;
    int64_t i, j;
    SumBand{band->p, band->q, band->low, band->high}.Nth(static_cast<Wide>(index - start), i, j);
    const int64_t first = band->p.At(i);
    const int64_t second = band->difference ? -band->q.At(j) : band->q.At(j);
    if (band->secondOrder && x.first.Holds(first) && x.second.Holds(second)) return false;
    out = TProblem{};
    out.First = static_cast<int32_t>(first);
    out.Second = static_cast<int32_t>(second);
    out.Answer = static_cast<int32_t>(ExactAnswer(x.operation, out.First, out.Second));
    return true;
}

namespace {

// Uniform over 0 .. n-1 (n >= 1): one R(n) below 2^32; above, a number of n - 1's bit length
// made of 16-bit draws, drawn again until it falls below n.
ProblemTally DrawIndexBelow(RandomSource& random, ProblemTally n) {
    if (n <= UINT32_MAX) return random.R(static_cast<uint32_t>(n));
    int bits = 0;
    for (ProblemTally m = n - 1; m != 0; m >>= 1) ++bits;
    for (;;) {
        ProblemTally v = 0;
        for (int b = 0; b < bits; b += 16) v = (v << 16) | random.R(1u << 16);
        v &= (ProblemTally{1} << bits) - 1;
        if (v < n) return v;
    }
}

}  // namespace

TProblem AdmissibleIndex::Draw(RandomSource& random) const {
    TProblem p;
    while (!At(DrawIndexBelow(random, pieces_->size), p)) {
    }
    return p;
}

}  // namespace hakorune
