#include "model/problem_space.h"

#include <algorithm>
#include <unordered_set>

#include "model/generator.h"
#include "model/rules.h"
#include "platform/wrap.h"

namespace hakorune {

namespace {

using Wide = __int128;
constexpr int64_t kWrap = int64_t{1} << 32;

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
// `unit`. The whole int32 range has a width that wraps to 0: every draw gives its minimum.
Progression Produced(int32_t min, int32_t max, int32_t unit) {
    if (min == INT32_MIN && max == INT32_MAX) return {Truncate(min, unit), unit, 1};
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

// The bands of true sums whose 32-bit wrap lies in answerMin .. answerMax: the sum or the
// difference of two int32 values lies within 2^32 of 0, so a band and its shifts by 2^32.
int Bands(const CandidateRules& rules, Combine combine, int64_t* low, int64_t* high) {
    int n = 0;
    const bool ordered = combine == Combine::kOrderedDifference;
    for (int64_t k = ordered ? 0 : -1; k <= 1; ++k) {
        int64_t l = rules.AnswerMin + k * kWrap;
        const int64_t h = rules.AnswerMax + k * kWrap;
        if (ordered) l = std::max<int64_t>(l, 0);
        if (l <= h) low[n] = l, high[n] = h, ++n;
    }
    return n;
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
    int64_t low[3], high[3];
    const int nb = Bands(rules, combine, low, high);
    const bool difference = combine != Combine::kSum;
    auto pairs = [&](const Progression& p, const Progression& ys) {
        const Progression q = difference ? ys.Negated() : ys;
        Wide count = 0;
        for (int b = 0; b < nb; ++b) {
            const SumBand band{p, q, low[b], high[b]};
            if (list) {
                band.Each(
                    [&](int64_t i, int64_t j) { visit(p.At(i), difference ? -q.At(j) : q.At(j)); });
            } else {
                count += band.Count();
            }
        }
        return count;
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
        p.Answer = addition ? WrapAdd(p.First, p.Second) : WrapSub(p.First, p.Second);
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

// Every problem a three-number kind draws, walking its draw tree.
void ListThree(int32_t kind, std::vector<TProblem>& out) {
    auto add = [&](int32_t a, int32_t b, int32_t c) { out.push_back(TProblem{a, b, 0, c}); };
    switch (kind) {
        case kAddAdd:
            for (int32_t a = 1; a <= 9; ++a)
                for (int32_t b = 1; b <= 10 - a; ++b)
                    for (int32_t c = 1; c <= 9; ++c) add(a, b, c);
            break;
        case kSubSub:
            for (int32_t a = 3; a <= 19; ++a) {
                if (a > 10) {
                    for (int32_t c = 1; c <= 9; ++c) add(a, a - 10, c);
                } else {
                    for (int32_t b = 1; b <= a - 2; ++b)
                        for (int32_t c = 1; c <= a - b - 1; ++c) add(a, b, c);
                }
            }
            break;
        case kSubAdd:
            for (int32_t a = 3; a <= 10; ++a)
                for (int32_t b = 1; b <= a - 1; ++b)
                    for (int32_t c = 1; c <= std::max(b - 1, 1); ++c) add(a, b, c);
            break;
        default: break;
    }
}

bool KindDraws(const CandidateRules& rules) {
    return rules.ThreeTerms && rules.ThreeTermKind >= kAddAdd && rules.ThreeTermKind <= kSubAdd;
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
    if (KindDraws(rules)) {
        static const ProblemTally kKinds[] = {405, 201, 128};
        return kKinds[rules.ThreeTermKind];
    }
    return static_cast<ProblemTally>(CountTwo(SpaceOf(rules)));
}

bool ListAdmissible(const Settings& settings, std::vector<TProblem>& out) {
    out.clear();
    const CandidateRules rules = CandidateRules::Of(settings);
    if (KindDraws(rules)) {
        ListThree(rules.ThreeTermKind, out);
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

namespace {

// Deals problems from shuffled decks of the whole list: a deck is dealt to its end before
// the next begins, so no problem is dealt twice more than another. The shuffle is a
// Fisher-Yates one made lazily, one place per problem dealt.
class Dealer {
public:
    Dealer(const std::vector<TProblem>& all, RandomSource& random)
        : all_(all), random_(random), deck_(all.size()), sheetOf_(all.size(), -1) {
        for (std::size_t k = 0; k < deck_.size(); ++k) deck_[k] = static_cast<uint32_t>(k);
    }

    // One sheet of `size` problems (size <= the list's size), none twice.
    std::vector<TProblem> Sheet(int32_t sheet, int32_t size) {
        std::vector<TProblem> out;
        out.reserve(static_cast<std::size_t>(size));
        std::size_t end = deck_.size();
        for (int32_t k = 0; k < size; ++k) {
            if (next_ == deck_.size()) end = NewDeck(sheet);
            const std::size_t pick = next_ + random_.R(static_cast<uint32_t>(end - next_));
            std::swap(deck_[next_], deck_[pick]);
            const uint32_t index = deck_[next_++];
            sheetOf_[index] = sheet;
            out.push_back(all_[index]);
        }
        return out;
    }

private:
    // Starts the next deck. Problems the sheet being dealt already holds go to the deck's
    // end, out of this sheet's reach; returns where its reach ends.
    std::size_t NewDeck(int32_t sheet) {
        next_ = 0;
        std::size_t end = deck_.size();
        for (std::size_t k = 0; k < end;) {
            if (sheetOf_[deck_[k]] == sheet) {
                std::swap(deck_[k], deck_[--end]);
            } else {
                ++k;
            }
        }
        return end;
    }

    const std::vector<TProblem>& all_;
    RandomSource& random_;
    std::vector<uint32_t> deck_;
    std::vector<int32_t> sheetOf_;  // the sheet a problem was last dealt to
    std::size_t next_ = 0;
};

struct ProblemHash {
    std::size_t operator()(const TProblem& p) const {
        uint64_t h = static_cast<uint32_t>(p.First);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(p.Second);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(p.Third);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// Too many problems to list: candidates drawn and tested as the generator does, and repeats
// anywhere in the set rejected. Once every admissible problem has appeared, a new round
// begins.
void DrawUnlisted(const CandidateRules& rules, int32_t perSheet, int32_t sheets,
                  RandomSource& random, ClassSet& set) {
    // Problems compare on First, Second and Third only; the hashed copy keeps those.
    auto key = [&](const TProblem& p) {
        return TProblem{p.First, p.Second, 0, rules.ThreeTerms ? p.Third : 0};
    };
    std::unordered_set<TProblem, ProblemHash> seen;
    for (int32_t s = 0; s < sheets; ++s) {
        std::vector<TProblem> sheet;
        sheet.reserve(static_cast<std::size_t>(perSheet));
        int32_t rejections = 0;
        while (static_cast<int32_t>(sheet.size()) < perSheet) {
            TProblem p;
            rules.Draw(p, random);
            const bool inSheet = std::any_of(sheet.begin(), sheet.end(),
                                             [&](const TProblem& q) { return rules.Same(p, q); });
            if (!rules.Passes(p) || inSheet || !seen.insert(key(p)).second) {
                if (++rejections >= MaxTries) {
                    set.gaveUp = true;
                    set.sheets.push_back(std::move(sheet));
                    return;
                }
                continue;
            }
            rejections = 0;
            sheet.push_back(p);
            if (seen.size() == set.admissible) seen.clear();
        }
        set.sheets.push_back(std::move(sheet));
    }
}

}  // namespace

ClassSet DrawClassSet(const Settings& settings, int32_t problemsPerSheet, int32_t sheets,
                      RandomSource& random) {
    ClassSet set;
    set.admissible = CountAdmissible(settings);
    problemsPerSheet = std::max(problemsPerSheet, 0);
    sheets = std::max(sheets, 0);
    std::vector<TProblem> all;
    if (!ListAdmissible(settings, all)) {
        set.sheets.reserve(static_cast<std::size_t>(sheets));
        DrawUnlisted(CandidateRules::Of(settings), problemsPerSheet, sheets, random, set);
        return set;
    }
    set.sheets.reserve(static_cast<std::size_t>(sheets));
    if (all.size() < static_cast<std::size_t>(problemsPerSheet)) {
        // Every sheet holds every problem, each sheet shuffled on its own.
        set.shortSheets = true;
        for (int32_t s = 0; s < sheets; ++s) {
            std::vector<TProblem> sheet = all;
            for (std::size_t k = 0; k + 1 < sheet.size(); ++k) {
                const std::size_t pick = k + random.R(static_cast<uint32_t>(sheet.size() - k));
                std::swap(sheet[k], sheet[pick]);
            }
            set.sheets.push_back(std::move(sheet));
        }
        return set;
    }
    Dealer dealer(all, random);
    for (int32_t s = 0; s < sheets; ++s) set.sheets.push_back(dealer.Sheet(s, problemsPerSheet));
    return set;
}

}  // namespace hakorune
