/*
 * Makes up a sheet from problems answered wrong or slowly in earlier records of the same sheet,
 * then fills the remaining places with newly drawn ones. Records are matched by form: ProblemForm
 * reduces settings to what tells sheets apart, and SheetFormOf does so for a record's address.
 * Both WeakItems overloads take the HardItems first and then draw from a generator started with
 * the seed. The result can be shorter than the count asked for when the draw gives too little.
 */
#include "practice/weak_sheet.h"

#include <algorithm>
#include <map>
#include <utility>

#include "address/practice_link.h"
#include "model/problem_space.h"
#include "base/random.h"
#include "model/blank.h"
#include "model/class_set.h"
#include "model/grid.h"
#include "model/rules.h"

namespace hakorune {

// Starts from default Settings and copies over just what counts, so settings that differ in other
// fields, such as BlankPlace, have equal forms. A field that should separate sheets must be copied
// here, or records of both will be pooled.
Settings ProblemForm(const Settings& settings) {
    Settings form;
    form.ProblemCount = 0;
    form.ProblemNumber = 0;
    form.GridSize = settings.GridSize;
    // Returning early leaves ranges and fixing at their defaults, so leftover values in them
    // cannot split one three-term kind into several forms.
    if (settings.ThreeTermMode == 1 && !IsGrid(settings)) {
        form.Operation = 0;
        form.CarryMode = 0;
        form.ThreeTermMode = 1;
        form.ThreeTermKind = settings.ThreeTermKind;
        return form;
    }
    form.Operation = settings.Operation;
    form.CarryMode = IsGrid(settings) ? 0 : settings.CarryMode;
    if (!IsGrid(settings)) form.Fixing = settings.Fixing;
    // Ordering the ends makes 9 to 1 and 1 to 9 the same form.
    form.FirstMin = std::min(settings.FirstMin, settings.FirstMax);
    form.FirstMax = std::max(settings.FirstMin, settings.FirstMax);
    form.SecondMin = std::min(settings.SecondMin, settings.SecondMax);
    form.SecondMax = std::max(settings.SecondMin, settings.SecondMax);
    form.AnswerMin = std::min(settings.AnswerMin, settings.AnswerMax);
    form.AnswerMax = std::max(settings.AnswerMin, settings.AnswerMax);
    return form;
}

namespace {

// A problem of the にがて sheet is shown on its own, wherever it stood on a grid.
PracticeItem Unplaced(PracticeItem item) {
    item.row = 0;
    item.column = 0;
    return item;
}

}  // namespace

// Keeps the order of the parts, so the same parts in another order are a different form.
std::vector<Settings> SheetForm(const std::vector<Settings>& parts) {
    std::vector<Settings> form;
    form.reserve(parts.size());
    for (const Settings& part : parts) form.push_back(ProblemForm(part));
    return form;
}

std::optional<std::vector<Settings>> SheetFormOf(std::string_view address) {
    const std::optional<std::vector<Settings>> parts = PracticeSettingsOf(address);
    if (!parts) return std::nullopt;
    return SheetForm(*parts);
}

bool RecordOfSettings(const PracticeRecord& record, const Settings& settings) {
    // An address that does not read gives an empty optional, which equals no vector, so the answer
    // is false.
    return SheetFormOf(record.address) == std::vector<Settings>{ProblemForm(settings)};
}

namespace {

// The wrong problems and the slow ones of the records of the sheet of `parts`, latest first,
// as the header says, at most `count`.
std::vector<PracticeItem> HardItems(const std::vector<PracticeRecord>& records,
                                    const std::vector<Settings>& parts, std::size_t count) {
    const std::vector<Settings> form = SheetForm(parts);
    // The records of these settings, latest first (by date; of two with the same date, the
    // one stored later).
    std::vector<const PracticeRecord*> latest;
    for (const PracticeRecord& record : records) {
        if (SheetFormOf(record.address) == form) latest.push_back(&record);
    }
    // Reversing first lets the stable sort keep the later stored record ahead when dates are
    // equal.
    std::reverse(latest.begin(), latest.end());
    std::stable_sort(latest.begin(), latest.end(),
                     [](const PracticeRecord* a, const PracticeRecord* b) { return a->date > b->date; });

    std::vector<PracticeItem> items;
    // Compares two items through the settings of the part each belongs to. Records were matched by
    // form, so their parts correspond to `parts` in number and order.
    const auto same = [&](const PracticeItem& a, const PracticeItem& b) {
        return SameProblem(ItemSettings(parts, a), a.problem, ItemSettings(parts, b), b.problem);
    };
    const auto onSheet = [&](const PracticeItem& item) {
        return std::any_of(items.begin(), items.end(),
                           [&](const PracticeItem& on) { return same(on, item); });
    };
    // 1. Wrong, the latest first.
    for (const PracticeRecord* record : latest) {
        // Within a record the problems are taken from the last back to the first, in line with
        // latest first.
        for (auto a = record->problems.rbegin(); a != record->problems.rend(); ++a) {
            if (items.size() < count && !a->right && !onSheet(a->item))
                items.push_back(Unplaced(a->item));
        }
    }
    // 2. Right but slow: each problem's slowest time, in the order first met latest first.
    struct Slow {
        PracticeItem item;
        int64_t ms;
    };
    std::vector<Slow> slow;
    std::vector<int64_t> times;
    for (const PracticeRecord* record : latest) {
        for (auto a = record->problems.rbegin(); a != record->problems.rend(); ++a) {
            if (!a->right) continue;
            // Each right answer adds a time, repeats included, while `slow` holds one entry per
            // problem with its slowest time.
            times.push_back(a->ms);
            auto seen = std::find_if(slow.begin(), slow.end(),
                                     [&](const Slow& s) { return same(s.item, a->item); });
            if (seen == slow.end()) {
                slow.push_back({a->item, a->ms});
            } else {
                seen->ms = std::max(seen->ms, a->ms);
            }
        }
    }
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        // The median: the mean of the two middle times of an even count.
        const std::size_t half = times.size() / 2;
        // Twice the median avoids rounding a half. Times of 2000, 3000, 4000 and 9000 give 7000,
        // so 4000 (8000) and 9000 count as slow and 3000 (6000) does not.
        const int64_t twiceMedian =
            times.size() % 2 == 1 ? 2 * times[half] : times[half - 1] + times[half];
        // Slowest first; the stable sort keeps equal times in the order met.
        std::stable_sort(slow.begin(), slow.end(),
                         [](const Slow& a, const Slow& b) { return a.ms > b.ms; });
        for (const Slow& s : slow) {
            // The strict comparison means that when all times are equal, none is slow. onSheet
            // drops a problem already taken as wrong in another record.
            if (items.size() < count && 2 * s.ms > twiceMedian && !onSheet(s.item))
                items.push_back(Unplaced(s.item));
        }
    }
    return items;
}

}  // namespace

std::vector<PracticeItem> WeakItems(const std::vector<PracticeRecord>& records,
                                    const Settings& settings, uint64_t seed) {
    // A negative ProblemCount is treated as 0.
    const auto count = static_cast<std::size_t>(std::max(settings.ProblemCount, 0));
    std::vector<PracticeItem> items = HardItems(records, {settings}, count);
    const auto onSheet = [&](const TProblem& p) {
        return std::any_of(items.begin(), items.end(), [&](const PracticeItem& item) {
            return SameProblem(settings, item.problem, settings, p);
        });
    };
    // 3. New problems; for a grid, the cells of a grid drawn from the seed, row by row.
    Mt64Random random(seed);
    // Draws the full count even when fewer places are free, since drawn problems already on the
    // sheet are passed over.
    const ClassSet fill = DrawClassSet(settings, static_cast<int32_t>(count), 1, random);
    std::vector<TProblem> drawn;
    if (IsGrid(settings)) {
        if (!fill.sheets.empty()) {
            // For a grid the drawn problems are the heads from which SheetOf builds the sheet; the
            // candidates are its cells.
            const std::vector<TProblem>& heads = fill.sheets.front();
            const Worksheet sheet =
                SheetOf(settings, heads.data(), static_cast<int32_t>(heads.size()), 1);
            for (const PracticeItem& cell : PracticeItemsOf(sheet)) drawn.push_back(cell.problem);
        }
    } else if (!fill.sheets.empty()) {
        drawn = fill.sheets.front();
    }
    // Held apart from `items` until their number is known, because the blank places are drawn for
    // that many.
    std::vector<TProblem> fresh;
    for (const TProblem& p : drawn) {
        if (items.size() + fresh.size() >= count) break;
        if (!onSheet(p)) fresh.push_back(p);
    }
    std::vector<int32_t> places(fresh.size(), settings.BlankPlace);
    // Uses the same generator as the draw above, so swapping the two would change the sheet a seed
    // gives. places[i] belongs to fresh[i].
    if (MixesBlanks(settings)) places = DrawBlankPlaces(static_cast<int32_t>(fresh.size()), random);
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        items.push_back(PracticeItemOf(settings, fresh[i], places[i]));
    }
    return items;
}

std::vector<PracticeItem> WeakItems(const std::vector<PracticeRecord>& records,
                                    const MixedSettings& mixed, uint64_t seed) {
    // These checks come before HardItems, so a mix that does not fit, or has a part with no
    // admissible problem, gives an empty list even if there are wrong answers on record.
    if (CheckMixed(mixed).fit != MixedFit::kFits) return {};
    for (const Settings& part : mixed.parts) {
        if (CountAdmissible(part) == 0) return {};
    }
    const auto count = static_cast<std::size_t>(ProblemsOf(mixed));
    std::vector<PracticeItem> items = HardItems(records, mixed.parts, count);
    // 3. New problems: a mixed sheet drawn from the seed, in its order.
    Mt64Random random(seed);
    const MixedClassSet fill = DrawMixedClassSet(mixed, 1, random);
    // Without a drawn sheet the wrong and slow problems are returned alone.
    if (fill.sheets.empty()) return items;
    for (const PracticeItem& fresh :
         PracticeItemsOf(MixedSheetOf(mixed, fill.sheets.front(), mixed.ProblemNumber))) {
        if (items.size() >= count) break;
        // New items join `items` as they are accepted, so a later one is also compared with the
        // new ones before it, across parts.
        const bool onSheet = std::any_of(items.begin(), items.end(), [&](const PracticeItem& on) {
            return SameProblem(ItemSettings(mixed.parts, on), on.problem,
                               ItemSettings(mixed.parts, fresh), fresh.problem);
        });
        if (!onSheet) items.push_back(fresh);
    }
    return items;
}

}  // namespace hakorune
