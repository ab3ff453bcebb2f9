// The problem space of a setting: how many distinct problems the settings admit (exactly,
// whatever the width of the ranges), which ones, and each one found by its index. Class sets
// are dealt from it in model/class_set.h.
// "Admissible" means: a problem the generator can place on a sheet with these settings, and
// two problems are the same when the generator's duplicate test says so.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/random.h"
#include "model/settings.h"
#include "model/worksheet.h"

namespace hakorune {

// Counts come close to 2^64: two whole int32 ranges admit 3 × 2^62 additions, the pairs whose
// sum stays inside int32.
using ProblemTally = unsigned __int128;

// The decimal digits of `n`.
std::string ToDecimal(ProblemTally n);

// The decimal digits of `n` in groups of three from the right, parted by ",":
// "3,645,000,000,000", "999", "1,000".
std::string ToGroupedDecimal(ProblemTally n);

// The exact number of admissible problems. The bounds may come in either order. The settings'
// ProblemCount and ProblemNumber play no part. (Three-number mode with a code that is no kind
// keeps the drawn numbers untested: every pair of the ranges' rounded values.)
ProblemTally CountAdmissible(const Settings& settings);

// Above this many admissible problems ListAdmissible refuses.
inline constexpr uint64_t kListLimit = 1'000'000;

// Fills `out` with every admissible problem, ordered by First and then Second (then Third),
// with Answer set for two-number problems, and returns true; returns false with `out` empty when
// there are more than kListLimit. Costs time in proportion to the problems listed, never to the
// ranges' width.
bool ListAdmissible(const Settings& settings, std::vector<TProblem>& out);

// The admissible problems in a fixed order, each found from its index without listing the
// others: the pieces the count is made of (digit pairs of a carry test, each a lattice
// triangle under the answer band) laid end to end. A subtraction lays the pairs with the
// larger number from the first range before those with it from the second; a pair both
// orders hold has an index in each, and the second one holds no problem.
class AdmissibleIndex {
public:
    explicit AdmissibleIndex(const Settings& settings);
    ~AdmissibleIndex();
    AdmissibleIndex(AdmissibleIndex&&) noexcept;
    AdmissibleIndex& operator=(AdmissibleIndex&&) noexcept;

    // The number of indices: CountAdmissible, plus the second indices of pairs both orders
    // of a subtraction hold.
    ProblemTally Size() const;
    // The problem at `index` (below Size()), with Answer set for two numbers; false for the
    // second index of a pair both orders hold.
    bool At(ProblemTally index, TProblem& out) const;
    // One admissible problem, every one as likely (Size() must not be 0).
    TProblem Draw(RandomSource& random) const;

private:
    struct Pieces;
    std::unique_ptr<Pieces> pieces_;
};

}  // namespace hakorune
