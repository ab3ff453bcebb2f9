/*
 * Checks, forecasts and draws sheets made of several parts, and turns a drawn sheet into a
 * worksheet. Parts are handled in order, and each must avoid what the earlier ones put on the same
 * sheet, so a clash always costs the later part. A slot names its part by index, so it must be
 * read with the same MixedSettings it was drawn from.
 */
#include "model/mixed.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "model/blank.h"
#include "model/class_set.h"
#include "model/grid.h"

namespace hakorune {

namespace {

constexpr std::string_view kAdditionHeading = "たしざん";
constexpr std::string_view kSubtractionHeading = "ひきざん";
constexpr std::string_view kBothHeading = "たしざん・ひきざん";

std::string_view HeadingOfOperations(bool addition, bool subtraction) {
    // With neither flag set the addition heading is given, which is what settings without parts
    // get.
    if (addition && subtraction) return kBothHeading;
    return subtraction ? kSubtractionHeading : kAdditionHeading;
}

}  // namespace

int64_t ProblemsOf(const MixedSettings& mixed) {
    int64_t total = 0;
    for (const Settings& part : mixed.parts) total += part.ProblemCount;
    return total;
}

MixedCheck CheckMixed(const MixedSettings& mixed) {
    if (mixed.parts.empty()) return {MixedFit::kNoParts, 0};
    if (mixed.parts.size() > static_cast<std::size_t>(kMaxParts)) {
        return {MixedFit::kTooManyParts, 0};
    }
    for (std::size_t k = 0; k < mixed.parts.size(); ++k) {
        const auto part = static_cast<int32_t>(k + 1);
        if (IsGrid(mixed.parts[k])) return {MixedFit::kGridPart, part};
        // Each count is tested before the total, since a good total can hide a bad count: 25 and
        // -5 add up to 20.
        const int32_t count = mixed.parts[k].ProblemCount;
        if (count < 1 || count > ProblemSlots::kCount) return {MixedFit::kPartCountOutside, part};
    }
    const int64_t total = ProblemsOf(mixed);
    if (total != 10 && total != 20) return {MixedFit::kCountsDoNotAddUp, 0};
    return {};
}

std::vector<PartShortfall> MixedShortfalls(const MixedSettings& mixed) {
    const std::size_t n = mixed.parts.size();
    std::vector<PartShortfall> out(n);
    std::vector<ProblemTally> admissible(n);
    for (std::size_t k = 0; k < n; ++k) admissible[k] = CountAdmissible(mixed.parts[k]);
    // A part's problems, listed when there are few enough to compare one by one.
    constexpr ProblemTally kCompared = 20000;
    std::vector<std::optional<std::vector<TProblem>>> listed(n);
    // Lists a part's problems on first use and keeps them for later comparisons; null means there
    // are too many. The pointers stay valid because `listed` is never resized.
    const auto list = [&](std::size_t k) -> const std::vector<TProblem>* {
        if (admissible[k] > kCompared) return nullptr;
        if (!listed[k]) {
            listed[k].emplace();
            ListAdmissible(mixed.parts[k], *listed[k]);
        }
        return &*listed[k];
    };
    int64_t before = 0;  // the problems the parts before this one ask for on a sheet
    for (std::size_t k = 0; k < n; ++k) {
        const Settings& part = mixed.parts[k];
        // A negative count asks for nothing, so it cannot lower what the parts together ask for.
        const int64_t count = std::max(part.ProblemCount, 0);
        const int64_t asked = before;
        before += count;
        // A part whose space holds its count and all the parts before it ask for is whole.
        if (admissible[k] >= static_cast<ProblemTally>(count + asked)) continue;
        const auto mine = static_cast<int64_t>(admissible[k]);  // fewer than 2 × 4 × 20
        // Not null for counts that CheckMixed accepts: the space is then smaller than count +
        // asked, far below kCompared.
        const std::vector<TProblem>* own = list(k);
        // How many of this part's problems the parts before it put on a sheet, at least and
        // at most.
        int64_t least = 0;
        int64_t most = 0;
        for (std::size_t j = 0; j < k; ++j) {
            const Settings& earlier = mixed.parts[j];
            // The most an earlier part puts on a sheet is its count less what it certainly lacks,
            // and the least is its count less what it may lack. Its entry is already final because
            // j < k.
            const int64_t picksMost = std::max(earlier.ProblemCount, 0) - out[j].certain;
            const int64_t picksLeast = std::max(earlier.ProblemCount, 0) - out[j].possible;
            const std::vector<TProblem>* theirs = list(j);
            if (theirs == nullptr) {
                // Too many to compare: they may take any of this part's, and need take none.
                most += std::min(picksMost, mine);
                continue;
            }
            int64_t shared = 0;
            for (const TProblem& q : *own) {
                for (const TProblem& p : *theirs) {
                    if (SameProblem(earlier, p, part, q)) {
                        ++shared;
                        // One match is enough: each of this part's problems can be lost only once.
                        break;
                    }
                }
            }
            most += std::min(picksMost, shared);
            // What the earlier part can use without touching this one's. If it has 12 problems,
            // shares 8 and puts on at least 10, then 4 lie elsewhere and at least 6 of the shared
            // ones are taken.
            const int64_t elsewhere = static_cast<int64_t>(admissible[j]) - shared;
            least += std::max<int64_t>(0, picksLeast - elsewhere);
        }
        // The sums over several earlier parts can exceed this part's space, but no more than it
        // holds can be taken.
        most = std::min(most, mine);
        least = std::min(least, mine);
        const auto lacking = [&](int64_t taken) {
            // With a count of 10, a space of 12 and 5 taken, 7 remain and 3 are lacking. The clamp
            // gives 0 when enough remain.
            return static_cast<int32_t>(std::clamp<int64_t>(count - (mine - taken), 0, count));
        };
        out[k] = {lacking(least), lacking(most)};
    }
    return out;
}

MixedClassSet DrawMixedClassSet(const MixedSettings& mixed, int32_t sheets, RandomSource& random) {
    MixedClassSet set;
    sheets = std::max(sheets, 0);
    set.sheets.resize(static_cast<std::size_t>(sheets));
    for (std::size_t k = 0; k < mixed.parts.size(); ++k) {
        const Settings& part = mixed.parts[k];
        // What the parts before this one put on the sheet.
        const SheetExclusion taken = [&](int32_t sheet, const TProblem& p) {
            for (const MixedSlot& slot : set.sheets[static_cast<std::size_t>(sheet)]) {
                if (SameProblem(mixed.parts[static_cast<std::size_t>(slot.part)], slot.problem,
                                part, p)) {
                    return true;
                }
            }
            return false;
        };
        const ClassSet drawn = DrawClassSet(part, part.ProblemCount, sheets, random,
                                            k == 0 ? SheetExclusion{} : taken);
        set.admissible.push_back(drawn.admissible);
        int32_t shortBy = 0;
        for (std::size_t s = 0; s < drawn.sheets.size(); ++s) {
            const std::vector<TProblem>& problems = drawn.sheets[s];
            // The worst sheet counts: with a count of 10 and sheets of 10, 8 and 9 problems, the
            // shortfall is 2.
            shortBy = std::max(shortBy, part.ProblemCount - static_cast<int32_t>(problems.size()));
            for (std::size_t i = 0; i < problems.size(); ++i) {
                MixedSlot slot{problems[i], static_cast<int32_t>(k), part.BlankPlace};
                if (s < drawn.blanks.size()) slot.blank = drawn.blanks[s].at(i);
                // Must come after the drawn blank is taken over, so that three-number problems end
                // up with the blank at the answer whatever was set or drawn. A slot needs one
                // definite place, so kBlankMixed cannot stay either.
                if (part.ThreeTermMode == 1 || slot.blank == kBlankMixed) slot.blank = kBlankAtAnswer;
                set.sheets[s].push_back(slot);
            }
        }
        set.shortBy.push_back(shortBy);
    }
    // Shuffling waits until all parts are drawn, so the chosen order does not change which
    // problems a sheet holds.
    if (mixed.order == PartOrder::kMixed) {
        for (std::vector<MixedSlot>& sheet : set.sheets) {
            // A problem may be swapped with itself, which an even shuffle needs. A sheet of 20
            // calls R 19 times, a sheet of one or none not at all.
            for (std::size_t k = sheet.size(); k > 1; --k) {
                std::swap(sheet[k - 1], sheet[random.R(static_cast<uint32_t>(k))]);
            }
        }
    }
    return set;
}

Worksheet MixedSheetOf(const MixedSettings& mixed, const std::vector<MixedSlot>& slots,
                       int32_t number) {
    Worksheet sheet(mixed.parts.empty() ? Settings{} : mixed.parts.front());
    sheet.ProblemNumber = number;
    sheet.ScoreBox = mixed.ScoreBox;
    sheet.Large = mixed.Large;
    sheet.GridSize = 0;
    // Parts beyond kMaxParts, and further down slots beyond ProblemSlots::kCount, are left out.
    sheet.PartCount = static_cast<int32_t>(std::min<std::size_t>(mixed.parts.size(), kMaxParts));
    for (int32_t k = 0; k < sheet.PartCount; ++k) {
        sheet.PartSettings[static_cast<std::size_t>(k)] = mixed.parts[static_cast<std::size_t>(k)];
    }
    sheet.ProblemCount = static_cast<int32_t>(std::min<std::size_t>(slots.size(), ProblemSlots::kCount));
    for (int32_t slot = 1; slot <= sheet.ProblemCount; ++slot) {
        const MixedSlot& s = slots[static_cast<std::size_t>(slot - 1)];
        sheet.Problems[slot] = s.problem;
        // SlotParts counts from 0 while Problems and SlotBlanks count from 1, so slot 1's part
        // goes to index 0.
        sheet.SlotParts[static_cast<std::size_t>(slot - 1)] = s.part;
        sheet.SlotBlanks[slot] = s.blank;
    }
    return sheet;
}

std::string_view HeadingOf(const Worksheet& sheet) {
    // Without parts the sheet's own operation decides, and anything but kSubtraction counts as
    // addition.
    if (sheet.PartCount <= 0) return HeadingOfOperations(sheet.Operation != kSubtraction,
                                                         sheet.Operation == kSubtraction);
    bool addition = false;
    bool subtraction = false;
    for (int32_t k = 0; k < std::min(sheet.PartCount, kMaxParts); ++k) {
        (sheet.PartSettings[static_cast<std::size_t>(k)].Operation == kSubtraction ? subtraction
                                                                            : addition) = true;
    }
    return HeadingOfOperations(addition, subtraction);
}

// Looks at all the parts, while the worksheet's version stops at kMaxParts; the two agree for
// settings that CheckMixed accepts.
std::string_view HeadingOf(const MixedSettings& mixed) {
    bool addition = false;
    bool subtraction = false;
    for (const Settings& part : mixed.parts) {
        (part.Operation == kSubtraction ? subtraction : addition) = true;
    }
    return HeadingOfOperations(addition, subtraction);
}

}  // namespace hakorune
