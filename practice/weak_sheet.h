// にがて: a sheet of the problems this device found hard, from the records of practice of one
// form of sheet.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/mixed.h"
#include "model/settings.h"
#include "practice/practice_record.h"

namespace hakorune {

// ---- The form of sheet a record was practised on ----
// The settings that decide which problems a sheet may hold, and nothing else: the count, the
// sheet number, the blank's place and the score box cleared, each range's bounds in order, and
// what the kind of sheet does not read cleared too (three numbers read only their kind; a grid
// reads no carry rule and no digit fixing). Two sheets of one form give the same problems.
Settings ProblemForm(const Settings& settings);

// The form of a sheet of these settings (one setting's, or each part's of a mixed sheet, in
// order): the ProblemForm of each.
std::vector<Settings> SheetForm(const std::vector<Settings>& parts);
// The form of the sheet a practice's address (or a record's) names; nothing when it does not
// read.
std::optional<std::vector<Settings>> SheetFormOf(std::string_view address);

// Whether a record is of a sheet of the same form as `settings`: its address reads, and the
// ProblemForm of both agree (the count, the sheet number, the blank's place and the score box
// may differ).
bool RecordOfSettings(const PracticeRecord& record, const Settings& settings);

// A sheet of settings.ProblemCount problems for practising what this device found hard, from
// the records of the same settings and a seed:
//  1. the problems answered wrong, most recent first (the records by date, latest first, and
//     within one record its last problem first), each once;
//  2. then the problems answered right but slowly, slowest first: those whose slowest time is
//     above the median time of all right answers in those records (ties: the most recent
//     first);
//  3. then new problems, drawn as a class set of one sheet from `seed`, leaving out those
//     already on the sheet.
// A problem keeps the place of the blank it had; new ones take the settings' place (on a mixed
// sheet, places drawn after the problems from the same seed). The same records and seed give
// the same sheet.
// For a grid's settings the sheet is settings.ProblemCount problems shown one at a time, the
// new ones the cells of a grid drawn from `seed`, row by row.
std::vector<PracticeItem> WeakItems(const std::vector<PracticeRecord>& records,
                                    const Settings& settings, uint64_t seed);
// The same for a mixed sheet, of ProblemsOf(mixed) problems: from the records of the same
// parts (SheetForm), each problem with its part; the new ones drawn as a mixed sheet from
// `seed` (DrawMixedClassSet), in its order, with their blanks.
std::vector<PracticeItem> WeakItems(const std::vector<PracticeRecord>& records,
                                    const MixedSettings& mixed, uint64_t seed);

}  // namespace hakorune
