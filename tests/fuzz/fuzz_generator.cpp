// The generator over arbitrary bounds, modes and flags: it always ends, never reports more
// problems than were asked, keeps the accepted ones distinct, and gives two-number problems
// their exact answer, inside the answer range.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "model/generator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int32_t bounds[6] = {};
    uint8_t flags[6] = {};
    uint64_t seed = 0;
    // An input needs 24 + 6 + 8 = 38 bytes; a shorter one is passed over, and bytes past the 38th
    // are ignored.
    if (size < sizeof bounds + sizeof flags + sizeof seed) return 0;
    // Copied rather than read through a cast pointer, since data need not be aligned for an
    // int32_t.
    std::memcpy(bounds, data, sizeof bounds);
    std::memcpy(flags, data + sizeof bounds, sizeof flags);
    std::memcpy(&seed, data + sizeof bounds + sizeof flags, sizeof seed);

    hakorune::Worksheet w;
    w.FirstMin = bounds[0], w.FirstMax = bounds[1];
    w.SecondMin = bounds[2], w.SecondMax = bounds[3];
    w.AnswerMin = bounds[4], w.AnswerMax = bounds[5];
    // The remainders keep the modes within their few values, while the bounds stay arbitrary,
    // reversed ones included.
    w.Operation = flags[0] % 2;
    w.CarryMode = flags[1] % 3;
    w.ThreeTermMode = flags[2] % 2;
    w.ThreeTermKind = flags[3] % 3;
    w.ProblemCount = flags[4] % 2 ? 20 : 10;
    w.Fixing = {(flags[5] & 1) != 0, (flags[5] & 2) != 0, (flags[5] & 4) != 0,
                (flags[5] & 8) != 0};
    const int32_t asked = w.ProblemCount;

    hakorune::Mt64Random random(seed);
    const bool filled = hakorune::GenerateProblems(w, random);

    if (w.ProblemCount < 0 || w.ProblemCount > asked) std::abort();
    // filled must be true exactly when the count asked for was reached.
    if ((w.ProblemCount < asked) == filled) std::abort();
    // Bounds may go in reversed, but GenerateProblems must leave each pair in order in the
    // worksheet.
    if (w.FirstMin > w.FirstMax || w.SecondMin > w.SecondMax || w.AnswerMin > w.AnswerMax) {
        std::abort();
    }
    for (int32_t i = 1; i <= w.ProblemCount; ++i) {
        const auto& p = w.Problems[i];
        // Worked out in 64 bits: INT32_MAX + 1 would overflow an int32_t.
        const int64_t exact = w.Operation == hakorune::kAddition ? int64_t{p.First} + p.Second
                                                                 : int64_t{p.First} - p.Second;
        if (w.ThreeTermMode == 0 &&
            (p.Answer != exact || exact < w.AnswerMin || exact > w.AnswerMax)) {
            std::abort();
        }
        // Each problem is compared with those before it, at most 190 pairs for 20 problems. Third
        // counts only in three-number mode.
        for (int32_t j = 1; j < i; ++j) {
            const auto& a = w.Problems[i];
            const auto& b = w.Problems[j];
            if (a.First == b.First && a.Second == b.Second &&
                (w.ThreeTermMode == 0 || a.Third == b.Third)) {
                std::abort();
            }
        }
    }
    return 0;
}
