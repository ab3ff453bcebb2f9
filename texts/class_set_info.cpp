/*
 * Builds the words and facts that accompany a class set: its command line, PDF title and file
 * name, and the tellings of why it can't be made or where it falls short. The functions share no
 * state; each derives its result from the settings or counts passed in. The document infos embed
 * the option strings, so a change to an option's wording also changes the PDF subject. Tellings
 * carry an outcome and its facts, which become text only when SetTelling::Text is called. Mixed
 * sheets repeat the single-setting steps part by part and add the part's number.
 */
#include "texts/class_set_info.h"

#include "base/convert.h"
#include "model/blank.h"
#include "model/class_set.h"
#include "model/field_reading.h"
#include "model/grid.h"
#include "model/problem_space.h"
#include "model/settings_text.h"
#include "model/three_term_kinds.h"
#include "texts/refusal.h"

namespace hakorune {

std::string SettingsAsOptions(const Settings& s) {
    std::string text = s.Operation == kSubtraction ? "--sub" : "--add";
    if (IsGrid(s)) text += " --grid " + IntToStr(s.GridSize);
    text += " --first " + RangeText(s.FirstMin, s.FirstMax);
    text += " --second " + RangeText(s.SecondMin, s.SecondMax);
    text += " --answer " + RangeText(s.AnswerMin, s.AnswerMax);
    if (s.Large) text += " --large";
    if (IsGrid(s)) {  // carry, fixing, count and the blank are not read for a grid
        if (s.ScoreBox) text += " --score-box";
        return text;
    }
    // The bounds check protects the table lookup: a mode outside the table leaves the option out
    // instead of reading past its end.
    if (s.CarryMode >= 0 && s.CarryMode < static_cast<int32_t>(kCarryWords.size())) {
        text += " --carry " + std::string(kCarryWords[static_cast<std::size_t>(s.CarryMode)]);
    }
    text += FixOptions(s.Fixing, " --fix ");
    // The kind is written only in mode 1, and only if ThreeKindOf recognises it; otherwise no
    // --three appears.
    if (s.ThreeTermMode == 1) {
        if (const std::optional<ThreeKind> kind = ThreeKindOf(s.ThreeTermKind)) {
            text += " --three " + std::string(RowOf(*kind).word);
        }
    }
    text += " --problems " + IntToStr(s.ProblemCount);
    // A blank at the answer is left unsaid, so the option appears only for the other places.
    if (s.BlankPlace != kBlankAtAnswer) text += " --blank " + std::string(WordOfBlank(s.BlankPlace));
    if (s.ScoreBox) text += " --score-box";
    return text;
}

DocumentInfo ClassSetDocumentInfo(const Settings& settings, int32_t firstNumber, int32_t sheets,
                                  AnswerPlacement placement, std::optional<uint64_t> seed) {
    DocumentInfo info;
    // Kept in 64 bits, since a first number near the int32_t limit plus the sheets can exceed that
    // type.
    const int64_t last = LastSheetNumber(firstNumber, sheets);
    info.title = std::string(settings.Operation == kSubtraction ? "ひきざん" : "たしざん") +
                 " 問題No." + IntToStr(firstNumber);
    if (last != firstNumber) info.title += "–" + std::to_string(last);
    info.creator = "Hakorune " HAKORUNE_VERSION;
    // The placement's numeric value indexes kAnswerWords unchecked, so the enumerators and that
    // table must keep the same order.
    info.subject = "hakorune make " + SettingsAsOptions(settings) + " --number " +
                   IntToStr(firstNumber) + " --sheets " + IntToStr(sheets) + " --answers " +
                   std::string(kAnswerWords[static_cast<std::size_t>(placement)]);
    if (seed) info.subject += " --seed " + std::to_string(*seed);
    return info;
}

// Joins the numbers with a plain hyphen, where the title uses an en dash. Equal numbers give the
// single-sheet form.
std::string ClassSetFileName(int32_t first, int64_t last) {
    if (last == first) return "問題No." + std::to_string(first) + ".pdf";
    return "問題No." + std::to_string(first) + "-" + std::to_string(last) + ".pdf";
}

std::optional<SetTelling> RefusedSet(ProblemTally admissible, bool print) {
    if (admissible != 0) return std::nullopt;
    return SetTelling{Outcome::kNothingMade, {.print = print}};
}

SetTelling GridTelling(const Settings& settings) {
    const OutcomeFacts facts{.number = settings.GridSize};
    switch (CheckGrid(settings)) {
        case GridFit::kFewFirst: return {Outcome::kGridFewFirst, facts};
        case GridFit::kFewSecond: return {Outcome::kGridFewSecond, facts};
        case GridFit::kCellOutside: return {Outcome::kGridCellOutside, facts};
        case GridFit::kFits: break;
    }
    // The widths are converted before multiplying, so the product is computed in ProblemTally and
    // not in a narrower type. Widths of 10 and 10 give 100 pairs.
    OutcomeFacts counted = facts;
    counted.admissible =
        static_cast<ProblemTally>(RangeWidth(settings.FirstMin, settings.FirstMax)) *
        static_cast<ProblemTally>(RangeWidth(settings.SecondMin, settings.SecondMax));
    return {Outcome::kGridCount, counted};
}

// For a grid, kGridCount is the one outcome that means the ranges fit, so it becomes no refusal.
// `print` matters only to settings that aren't a grid.
std::optional<SetTelling> RefusedSettings(const Settings& settings, bool print) {
    if (!IsGrid(settings)) return RefusedSet(CountAdmissible(settings), print);
    SetTelling telling = GridTelling(settings);
    if (telling.outcome == Outcome::kGridCount) return std::nullopt;
    return telling;
}

// An exact match is enough: 20 problems for 20 places tell nothing, 19 do. Zero also counts as
// short here, so RefusedSet has to be asked first to tell an empty set apart.
std::optional<SetTelling> ShortSet(ProblemTally admissible, int32_t perSheet) {
    if (admissible >= static_cast<ProblemTally>(perSheet)) return std::nullopt;
    return SetTelling{Outcome::kTooFewProblems, {.admissible = admissible, .perSheet = perSheet}};
}

std::string MixedAsOptions(const MixedSettings& mixed) {
    std::string text;
    for (const Settings& part : mixed.parts) {
        if (!text.empty()) text += ' ';
        text += "--part '";
        // The part's text contains spaces, so the quotes keep it one argument in a shell.
        text += PartText(part, " ");
        text += '\'';
    }
    // Any order other than kMixed takes the word at index 0, so kOrderWords must keep the mixed
    // word at index 1.
    text += " --order " + std::string(kOrderWords[mixed.order == PartOrder::kMixed ? 1 : 0]);
    if (mixed.ScoreBox) text += " --score-box";
    if (mixed.Large) text += " --large";
    return text;
}

DocumentInfo MixedDocumentInfo(const MixedSettings& mixed, int32_t sheets,
                               AnswerPlacement placement, std::optional<uint64_t> seed) {
    DocumentInfo info;
    const int32_t first = mixed.ProblemNumber;
    const int64_t last = LastSheetNumber(first, sheets);
    info.title = std::string(HeadingOf(mixed)) + " 問題No." + IntToStr(first);
    if (last != first) info.title += "–" + std::to_string(last);
    info.creator = "Hakorune " HAKORUNE_VERSION;
    info.subject = "hakorune make " + MixedAsOptions(mixed) + " --number " + IntToStr(first) +
                   " --sheets " + IntToStr(sheets) + " --answers " +
                   std::string(kAnswerWords[static_cast<std::size_t>(placement)]);
    if (seed) info.subject += " --seed " + std::to_string(*seed);
    return info;
}

std::optional<SetTelling> RefusedMixed(const MixedSettings& mixed, bool print) {
    for (std::size_t k = 0; k < mixed.parts.size(); ++k) {
        if (std::optional<SetTelling> refused = RefusedSet(CountAdmissible(mixed.parts[k]), print)) {
            // Parts are numbered from 1 in tellings, while the loop counts from 0.
            refused->facts.part = static_cast<int32_t>(k + 1);
            return refused;
        }
    }
    return std::nullopt;
}

std::vector<SetTelling> ShortParts(const MixedSettings& mixed, const MixedClassSet& set) {
    std::vector<SetTelling> out;
    // Stops at the shorter of the two lists. `admissible` needs an entry for every part that is
    // short, because at() throws when there is none.
    for (std::size_t k = 0; k < mixed.parts.size() && k < set.shortBy.size(); ++k) {
        if (set.shortBy[k] <= 0) continue;
        out.push_back({Outcome::kPartShort,
                       {.admissible = set.admissible.at(k),
                        .perSheet = mixed.parts[k].ProblemCount,
                        .number = set.shortBy[k],
                        .part = static_cast<int32_t>(k + 1)}});
    }
    return out;
}

// Compares each part's problems with one sheet's need, then with the whole set's. For 10 a sheet
// on 3 sheets: 0 admits nothing, 9 is too few, 10 to 29 means repeats, and 30 or more means none.
MixedSummary MixedSetSummary(const MixedSettings& mixed, int32_t sheets) {
    MixedSummary summary;
    for (std::size_t k = 0; k < mixed.parts.size(); ++k) {
        const ProblemTally admissible = CountAdmissible(mixed.parts[k]);
        const int32_t perSheet = mixed.parts[k].ProblemCount;
        OutcomeFacts facts{.admissible = admissible, .perSheet = perSheet, .sheets = sheets,
                           .part = static_cast<int32_t>(k + 1)};
        Outcome outcome = Outcome::kSummaryRepeats;
        if (admissible == 0) {
            outcome = Outcome::kSummaryNothingAdmitted;
        } else if (admissible < static_cast<ProblemTally>(perSheet)) {
            outcome = Outcome::kSummaryTooFew;
        } else if (admissible >=
                   static_cast<ProblemTally>(perSheet) * static_cast<ProblemTally>(sheets)) {
            outcome = Outcome::kSummaryNoRepeats;
        }
        // Once set, the warning stays set for later parts. Repeats alone don't raise it.
        summary.warn = summary.warn || outcome == Outcome::kSummaryNothingAdmitted ||
                       outcome == Outcome::kSummaryTooFew;
        summary.parts.push_back({outcome, std::move(facts)});
    }
    return summary;
}

MixedTotal MixedTotalOf(const MixedSettings& mixed) {
    // The parts are checked first, so the total and its breakdown are given only for parts that
    // CheckParts accepts.
    if (const std::optional<Refusal> refused = CheckParts(mixed)) {
        return {{refused->outcome, refused->facts}, true};
    }
    return {{Outcome::kPartsTotal, {.number = ProblemsOf(mixed), .text = PartCounts(mixed)}},
            false};
}

// Starts from the one-sheet summary and overwrites the lines of parts that may fall short. With
// one sheet, kSummaryRepeats can't occur, since enough for a sheet is enough for the set.
MixedSummary MixedSheetSummary(const MixedSettings& mixed) {
    MixedSummary summary = MixedSetSummary(mixed, 1);
    const std::vector<PartShortfall> shortfalls = MixedShortfalls(mixed);
    for (std::size_t k = 0; k < summary.parts.size() && k < shortfalls.size(); ++k) {
        SetTelling& part = summary.parts[k];
        const PartShortfall& shortfall = shortfalls[k];
        // A part that admits nothing keeps its own line, which has already raised the warning.
        if (part.outcome == Outcome::kSummaryNothingAdmitted || shortfall.possible == 0) continue;
        // Equal bounds mean the shortage doesn't depend on the draw: certain 3 and possible 3 give
        // kPartShort, certain 0 and possible 3 give kPartMayBeShort. Both report 3.
        part.outcome = shortfall.certain == shortfall.possible ? Outcome::kPartShort
                                                               : Outcome::kPartMayBeShort;
        part.facts.number = shortfall.possible;
        summary.warn = true;
    }
    return summary;
}

// Parts that admit nothing are left out, because they keep kSummaryNothingAdmitted; RefusedMixed
// is what reports those.
std::vector<SetTelling> MixedShortfallTellings(const MixedSettings& mixed) {
    std::vector<SetTelling> out;
    for (const SetTelling& part : MixedSheetSummary(mixed).parts) {
        if (part.outcome == Outcome::kPartShort || part.outcome == Outcome::kPartMayBeShort) {
            out.push_back(part);
        }
    }
    return out;
}

}  // namespace hakorune
