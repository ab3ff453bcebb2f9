// The exact count, the list and every index of AdmissibleIndex against the brute-force
// enumerator, on ranges of a few dozen numbers placed anywhere in the int32 range (sums and
// differences pass its ends there, and must never be admitted by their 32-bit wrap).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "model/problem_space.h"
#include "model/rules.h"
#include "space_enumerator.h"

namespace {

int32_t Clamped(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int32_t starts[3] = {};
    uint8_t widths[3] = {};
    uint8_t flags[4] = {};
    if (size < sizeof starts + sizeof widths + sizeof flags) return 0;
    std::memcpy(starts, data, sizeof starts);
    std::memcpy(widths, data + sizeof starts, sizeof widths);
    std::memcpy(flags, data + sizeof starts + sizeof widths, sizeof flags);

    hakorune::Settings s;
    s.Operation = flags[0] % 3;  // 2: a code the window never sets, a difference left unordered
    s.CarryMode = flags[1] % 4;  // 3: a code the window never sets, untested like 2
    s.Fixing = {(flags[2] & 1) != 0, (flags[2] & 2) != 0, (flags[2] & 4) != 0, (flags[2] & 8) != 0};
    s.ThreeTermMode = (flags[3] & 0x70) == 0x70 ? 1 : 0;
    s.ThreeTermKind = flags[3] % 4;
    // Rounded numbers get wider ranges so that they reach several multiples.
    const int64_t scale1 = s.Fixing.FirstEndsIn00 ? 5 : s.Fixing.FirstEndsIn0 ? 2 : 1;
    const int64_t scale2 = s.Fixing.SecondEndsIn00 ? 5 : s.Fixing.SecondEndsIn0 ? 2 : 1;
    s.FirstMin = starts[0];
    s.FirstMax =
        Clamped(int64_t{starts[0]} + (widths[0] % 40) * scale1 * (widths[0] & 128 ? -1 : 1));
    // The second range starts near the first when flags say so: overlapping ranges.
    const int32_t second =
        (flags[3] & 8) ? Clamped(int64_t{starts[0]} + (starts[1] % 64)) : starts[1];
    s.SecondMin = second;
    s.SecondMax = Clamped(int64_t{second} + (widths[1] % 40) * scale2 * (widths[1] & 128 ? -1 : 1));
    s.AnswerMin = starts[2];
    // The answer band near the sums or differences when flags say so: held inside int32, or
    // where they land when wrapped at 32 bits.
    if (flags[3] & 4) {
        const int64_t centre = s.Operation == hakorune::kAddition
                                   ? int64_t{s.FirstMin} + s.SecondMin
                                   : int64_t{s.FirstMin} - s.SecondMin;
        const int64_t near = centre + (starts[2] % 256);
        s.AnswerMin = (flags[3] & 0x80) ? static_cast<int32_t>(static_cast<uint32_t>(near))
                                        : Clamped(near);
    }
    s.AnswerMax = Clamped(int64_t{s.AnswerMin} +
                          widths[2] * (flags[3] & 1 ? 1000 : 1) * (flags[3] & 2 ? -1 : 1));
    if (s.ThreeTermMode == 1) s.FirstMax = s.FirstMin, s.SecondMax = s.SecondMin;

    const std::set<hakorune::test::ProblemKey> drawn = hakorune::test::EnumerateAdmissible(s);
    if (hakorune::CountAdmissible(s) != drawn.size()) std::abort();
    std::vector<hakorune::TProblem> listed;
    if (!hakorune::ListAdmissible(s, listed) || listed.size() != drawn.size()) std::abort();
    for (const hakorune::TProblem& p : listed) {
        if (!drawn.count({p.First, p.Second, s.ThreeTermMode == 1 ? p.Third : 0})) std::abort();
        if (s.ThreeTermMode != 1 && p.Answer != hakorune::ExactAnswer(s.Operation, p.First, p.Second)) {
            std::abort();
        }
    }
    // Every index holds a distinct admissible problem, or none (a subtraction's second index
    // of a shared pair), and all are reached.
    const hakorune::AdmissibleIndex index(s);
    std::set<hakorune::test::ProblemKey> reached;
    for (hakorune::ProblemTally k = 0; k < index.Size(); ++k) {
        hakorune::TProblem p;
        if (!index.At(k, p)) continue;
        const hakorune::test::ProblemKey key{p.First, p.Second, s.ThreeTermMode == 1 ? p.Third : 0};
        if (!drawn.count(key) || !reached.insert(key).second) std::abort();
    }
    if (reached != drawn) std::abort();
    return 0;
}
