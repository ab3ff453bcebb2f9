// Class sets: many sheets from one setting, every pupil a different sheet, dealt from the
// problem space (model/problem_space.h) so that no problem repeats across the set while the
// space allows it.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/random.h"
#include "model/problem_space.h"
#include "model/settings.h"
#include "model/worksheet.h"

namespace hakorune {

// Where a class set's answer keys go.
enum class AnswerPlacement {
    kNone,       // sheets only
    kAfterEach,  // sheet 1, key 1, sheet 2, key 2, ...
    kAtEnd,      // all sheets, then all keys in the sheets' order
};

// The placement chosen by its item, as the dialog's "答え" group and the command line's
// --answers list them: 0 none, 1 after each sheet, 2 (or any other item) at the end.
AnswerPlacement AnswerPlacementOfChoice(int32_t item);


// The most sheets one class set holds.
inline constexpr int32_t kMaxClassSetSheets = 9999;

// The number of the last of `sheets` sheets numbered from `first` on; a set is refused when
// it would pass the largest 32-bit number.
inline int64_t LastSheetNumber(int32_t first, int32_t sheets) {
    return int64_t{first} + sheets - 1;
}
inline constexpr int64_t kLargestSheetNumber = INT32_MAX;

struct ClassSet {
    std::vector<std::vector<TProblem>> sheets;  // each holds its problems in sheet order
    ProblemTally admissible = 0;                // CountAdmissible(settings)
    // Fewer admissible problems than a sheet needs: each sheet holds all of them.
    bool shortSheets = false;
    // Each sheet's places of the blank, in sheet order, when the settings mix them
    // (model/blank.h); empty otherwise.
    std::vector<std::vector<int32_t>> blanks;
};

// `sheets` sheets of `problemsPerSheet` problems each (the settings' ProblemCount is not
// read). Every problem obeys the settings and none repeats inside a sheet; across the set no
// problem repeats while the space allows it, and otherwise any two problems' numbers of
// appearances differ by at most one. A listable space is dealt from shuffled decks of its
// list; above the listing limit candidates are drawn as the generator draws them and repeats
// anywhere in the set rejected (a new round begins once every problem has appeared), and once
// 10000 candidates in a row have been rejected the rest are drawn uniformly from the
// admissible problems themselves (AdmissibleIndex), so every sheet is full. The same
// settings, sizes and random answers give the same set. A mixed set's places of the blank
// are drawn after all its problems, sheet by sheet, from the same `random`.
// A grid's set (model/grid.h) holds each sheet's heads, drawn sheet by sheet from `random`
// (`problemsPerSheet` is not read); none when the ranges cannot fill the grid; `admissible` is
// then the number of head pairs.
ClassSet DrawClassSet(const Settings& settings, int32_t problemsPerSheet, int32_t sheets,
                      RandomSource& random);

// Whether sheet `sheet` (0-based) may not hold `problem`: it holds it already from elsewhere
// (another part of a mixed sheet, model/mixed.h).
using SheetExclusion = std::function<bool(int32_t sheet, const TProblem& problem)>;

// The same, but no sheet holds a problem `excluded` says it may not. The draws are the ones
// above as long as no candidate is excluded. A listed problem excluded from a sheet is set
// aside in its deck for the sheets after it; when the rest of the deck is set aside, a new
// deck begins. A sheet whose space, less what it may not hold, is smaller than
// `problemsPerSheet` holds what there is (shorter; see ShortSheetsOf). Grids are not drawn
// here.
ClassSet DrawClassSet(const Settings& settings, int32_t problemsPerSheet, int32_t sheets,
                      RandomSource& random, const SheetExclusion& excluded);

}  // namespace hakorune
