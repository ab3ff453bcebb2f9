// The brute-force reference for the problem space: runs the generator's draws over every
// outcome (answering them like an odometer), so small ranges are enumerated exactly as the
// generator could draw them, and admits a candidate by the answer test written out here on
// its own: the exact sum or difference, in 64 bits, inside the answer range.
#pragma once

#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

#include "model/rules.h"
#include "model/settings.h"

namespace hakorune::test {

using ProblemKey = std::tuple<int32_t, int32_t, int32_t>;  // First, Second, Third (or 0)

// Answers each draw from a path of choices (0 past its end) and records the bounds asked.
class PathRandom final : public RandomSource {
public:
    explicit PathRandom(const std::vector<uint32_t>& path) : path_(path) {}
    uint32_t R(uint32_t n) override {
        const uint32_t value = bounds.size() < path_.size() ? path_[bounds.size()] : 0;
        bounds.push_back(n);
        return value;
    }
    std::vector<uint32_t> bounds;

private:
    const std::vector<uint32_t>& path_;
};

// The answer and carry tests, the answer taken exactly.
inline bool AdmittedExactly(const CandidateRules& rules, const TProblem& p) {
    if (rules.ThreeTerms) return true;
    const int64_t answer = rules.Operation == kAddition ? int64_t{p.First} + p.Second
                                                        : int64_t{p.First} - p.Second;
    return answer >= rules.AnswerMin && answer <= rules.AnswerMax &&
           PassesCarryMode(rules.CarryMode, Carries(rules.Operation, p.First, p.Second));
}

// Every distinct problem that is admitted, keyed as the duplicate test compares them
// (the ranges must be small).
inline std::set<ProblemKey> EnumerateAdmissible(const Settings& settings) {
    const CandidateRules rules = CandidateRules::Of(settings);
    std::set<ProblemKey> found;
    std::vector<uint32_t> path;
    for (;;) {
        PathRandom random(path);
        TProblem p;
        rules.Draw(p, random);
        if (AdmittedExactly(rules, p)) found.emplace(p.First, p.Second, rules.ThreeTerms ? p.Third : 0);
        // The next path: the last draw that has another outcome moves on, later ones restart.
        path.resize(random.bounds.size(), 0);
        std::size_t k = path.size();
        while (k > 0 && path[k - 1] + 1 >= std::max<uint32_t>(random.bounds[k - 1], 1)) --k;
        if (k == 0) return found;
        ++path[k - 1];
        path.resize(k);
    }
}

}  // namespace hakorune::test
