// What a class set's PDF file says about itself: its title, the program that made it, and the
// command line that makes the same set again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <vector>

#include "model/class_set.h"
#include "model/mixed.h"
#include "model/problem_space.h"
#include "model/settings.h"
#include "texts/outcome_texts.h"

namespace hakorune {

struct DocumentInfo {
    std::string title;  // "たしざん 問題No.5–34": the heading's word and the sheet numbers
    std::string creator;  // "Hakorune 1.3"
    std::string subject;  // "hakorune make --add --first 1..9 ... --seed 42"
    friend bool operator==(const DocumentInfo&, const DocumentInfo&) = default;
};

// The settings as the command line's options, every one given:
// "--add --first 1..9 --second 1..9 --answer 2..10 --carry mixed --problems 20", with
// "--fix ...", "--three ...", "--blank ..." and "--score-box" where they apply; a grid's
// "--add --grid 10 --first 0..9 --second 0..9 --answer 0..18".
std::string SettingsAsOptions(const Settings& settings);

// The set of `sheets` sheets numbered from `firstNumber`, with its keys placed as `placement`
// says, drawn from `seed` (when known: the window draws from its own generator).
DocumentInfo ClassSetDocumentInfo(const Settings& settings, int32_t firstNumber, int32_t sheets,
                                  AnswerPlacement placement, std::optional<uint64_t> seed);

// What every face that makes a class set (the まとめて作る dialog, `hakorune make`, the web
// page) says of it, with the facts its text names.
struct SetTelling {
    Outcome outcome;
    OutcomeFacts facts;
    std::string Text(Language language) const { return OutcomeText(outcome, facts, language); }
};
// Before drawing: kNothingMade when `admissible`, the problems the settings admit, is none (no
// file is written, nothing is printed: `print` says which was asked); otherwise nothing.
std::optional<SetTelling> RefusedSet(ProblemTally admissible, bool print);
// Before drawing, for any settings: a grid the ranges cannot fill (kGridFewFirst,
// kGridFewSecond, kGridCellOutside, naming the grid's rows), or RefusedSet of the problems
// the settings admit.
std::optional<SetTelling> RefusedSettings(const Settings& settings, bool print);
// The telling of a grid's ranges (model/grid.h): why they cannot fill it, or kGridCount with
// the pairs of heads; `warn` in the count line when they cannot.
SetTelling GridTelling(const Settings& settings);

// Beside the set made: kTooFewProblems when the `admissible` problems are fewer than the
// `perSheet` a sheet asks for, so that each sheet holds all of them (ClassSet::shortSheets);
// otherwise nothing.
std::optional<SetTelling> ShortSet(ProblemTally admissible, int32_t perSheet);

// The file name offered for sheets numbered `first` to `last`: "問題No.5-34.pdf", and
// "問題No.5.pdf" for one sheet.
std::string ClassSetFileName(int32_t first, int64_t last);

// ---- Mixed sheets (model/mixed.h) ----

// The parts as the command line's options: "--part 'add first=1..9 ... problems=10' --part
// '...' --order mixed", with "--score-box" when it is chosen.
std::string MixedAsOptions(const MixedSettings& mixed);

// The set's title names the heading of its parts ("たしざん・ひきざん 問題No.5–34"); the
// subject is the command that makes it again, its parts included.
DocumentInfo MixedDocumentInfo(const MixedSettings& mixed, int32_t sheets,
                               AnswerPlacement placement, std::optional<uint64_t> seed);

// Before drawing: kNothingMade for the first part whose settings admit no problem, with the
// part's number (facts.part); otherwise nothing.
std::optional<SetTelling> RefusedMixed(const MixedSettings& mixed, bool print);

// Beside the set made: kPartShort for each part its sheets hold fewer of than its count
// (MixedClassSet::shortBy), naming the part and by how many.
std::vector<SetTelling> ShortParts(const MixedSettings& mixed, const MixedClassSet& set);

// The class set's summary, part by part, as the まとめて作る dialog says it of one setting:
// each part's admissible problems against its count and the set's `sheets` (kSummary...),
// with the part's number; and whether any of them is to be shown as a warning.
struct MixedSummary {
    std::vector<SetTelling> parts;
    bool warn = false;
};
MixedSummary MixedSetSummary(const MixedSettings& mixed, int32_t sheets);

// The sheet's total, as the mixed sheets' dialog shows it above the parts' summaries:
// kPartsTotal ("1枚20問（10 + 10）"), or the refusal of parts that make no sheet (CheckParts:
// too many, counts that do not add up, ...), then `refused`.
struct MixedTotal {
    SetTelling telling;
    bool refused = false;
};
MixedTotal MixedTotalOf(const MixedSettings& mixed);

// Each part on one sheet, as the mixed sheets' dialog shows it under the total, before anything
// is drawn (MixedShortfalls): kPartShort for a part short by the same on every sheet, whatever
// the draw (its settings admit fewer problems than its count, or the parts before it are bound
// to take some of them), kPartMayBeShort, by the most it may lack, for one the parts before it
// may leave short; otherwise its line of MixedSetSummary for one sheet. `warn` as there, and
// for any part short.
MixedSummary MixedSheetSummary(const MixedSettings& mixed);
// The parts of those lines that fall short, as `hakorune count` tells them.
std::vector<SetTelling> MixedShortfallTellings(const MixedSettings& mixed);

}  // namespace hakorune
