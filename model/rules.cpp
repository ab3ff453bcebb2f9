#include "model/rules.h"

#include <optional>
#include <utility>

#include "base/wrap.h"
#include "model/grid.h"
#include "model/three_term_kinds.h"

namespace hakorune {

namespace {

// Min + R(Max - Min + 1) for min <= max, the width taken in 64 bits. Every width up to
// 2^32 - 1 is one R(width), as it always was. The whole int32 range, 2^32 wide, is past what
// one R draws: its offset is two 16-bit halves, the high one first, so that it too draws every
// number alike (in 32 bits its width would wrap to 0 and give the minimum alone).
int32_t DrawBetween(RandomSource& random, int32_t min, int32_t max) {
    const uint64_t width = static_cast<uint64_t>(int64_t{max} - int64_t{min}) + 1;
    if (width <= UINT32_MAX) {
        return WrapAdd(min, static_cast<int32_t>(random.R(static_cast<uint32_t>(width))));
    }
    const uint32_t high = random.R(1U << 16);
    const uint32_t low = random.R(1U << 16);
    return WrapAdd(min, static_cast<int32_t>((high << 16) | low));
}

}  // namespace

std::vector<int32_t> FixesLeavingRange(const Settings& s) {
    std::vector<int32_t> boxes;
    if (s.ThreeTermMode == 1 || s.GridSize != 0) return boxes;
    const auto leaves = [](int32_t a, int32_t b, int32_t unit) {
        const int32_t low = std::min(a, b);
        const int32_t high = std::max(a, b);
        return (low > 0 && low % unit != 0) || (high < 0 && high % unit != 0);
    };
    const struct {
        bool on;
        int32_t min, max, unit;
    } fixes[] = {
        {s.Fixing.FirstEndsIn0, s.FirstMin, s.FirstMax, 10},
        {s.Fixing.SecondEndsIn0, s.SecondMin, s.SecondMax, 10},
        {s.Fixing.FirstEndsIn00, s.FirstMin, s.FirstMax, 100},
        {s.Fixing.SecondEndsIn00, s.SecondMin, s.SecondMax, 100},
    };
    for (int32_t box = 0; box < 4; ++box) {
        const auto& f = fixes[box];
        if (f.on && leaves(f.min, f.max, f.unit)) boxes.push_back(box);
    }
    return boxes;
}

int32_t FirstUnit(const DigitFixing& fixing) {
    return fixing.FirstEndsIn00 ? 100 : fixing.FirstEndsIn0 ? 10 : 1;
}

int32_t SecondUnit(const DigitFixing& fixing) {
    return fixing.SecondEndsIn00 ? 100 : fixing.SecondEndsIn0 ? 10 : 1;
}

CandidateRules CandidateRules::Of(const Settings& settings) {
    CandidateRules r;
    r.Operation = settings.Operation;
    r.CarryMode = settings.CarryMode;
    r.ThreeTerms = settings.ThreeTermMode == 1;
    r.ThreeTermKind = settings.ThreeTermKind;
    r.FirstMin = settings.FirstMin, r.FirstMax = settings.FirstMax;
    r.SecondMin = settings.SecondMin, r.SecondMax = settings.SecondMax;
    r.AnswerMin = settings.AnswerMin, r.AnswerMax = settings.AnswerMax;
    r.Fixing = settings.Fixing;
    if (r.FirstMax < r.FirstMin) std::swap(r.FirstMin, r.FirstMax);
    if (r.SecondMax < r.SecondMin) std::swap(r.SecondMin, r.SecondMax);
    if (r.AnswerMax < r.AnswerMin) std::swap(r.AnswerMin, r.AnswerMax);
    return r;
}

void CandidateRules::Draw(TProblem& p, RandomSource& random) const {
    p.First = DrawBetween(random, FirstMin, FirstMax);
    if (Fixing.FirstEndsIn0) p.First = Truncate(p.First, 10);
    if (Fixing.FirstEndsIn00) p.First = Truncate(p.First, 100);
    p.Second = DrawBetween(random, SecondMin, SecondMax);
    if (Fixing.SecondEndsIn0) p.Second = Truncate(p.Second, 10);
    if (Fixing.SecondEndsIn00) p.Second = Truncate(p.Second, 100);

    if (ThreeTerms) {
        // With no kind chosen the two drawn numbers stand.
        if (const std::optional<ThreeKind> kind = ThreeKindOf(ThreeTermKind)) {
            RowOf(*kind).draw(p, random);
        }
    } else if (Operation == kSubtraction && p.First < p.Second) {
        std::swap(p.First, p.Second);
    }
}

bool CandidateRules::Passes(TProblem& p) const {
    if (ThreeTerms) return true;
    const int64_t answer = ExactAnswer(Operation, p.First, p.Second);
    if (answer < AnswerMin || answer > AnswerMax) return false;
    p.Answer = static_cast<int32_t>(answer);  // inside an int32 range
    return PassesCarryMode(CarryMode, Carries(Operation, p.First, p.Second));
}

namespace {

// Whether the settings draw three-number problems: a grid never does.
bool DrawsThree(const Settings& s) { return s.ThreeTermMode == 1 && !IsGrid(s); }

// The operation a problem is done by: addition, subtraction, or a three-number kind (2 on).
int32_t OperationKey(const Settings& s) { return DrawsThree(s) ? 2 + s.ThreeTermKind : s.Operation; }

}  // namespace

bool SameProblem(const Settings& a, const TProblem& p, const Settings& b, const TProblem& q) {
    if (OperationKey(a) != OperationKey(b)) return false;
    return p.First == q.First && p.Second == q.Second && (!DrawsThree(a) || p.Third == q.Third);
}

}  // namespace hakorune
