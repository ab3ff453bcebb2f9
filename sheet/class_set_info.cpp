/*
 * Writes a class set's settings back as the command line that makes it, and puts that line in the
 * document's properties. The options are built from the settings alone; the document info then
 * adds the sheet number, sheet count, key placement and seed around them.
 */
#include "sheet/class_set_info.h"

#include "base/convert.h"
#include "model/blank.h"
#include "model/class_set.h"
#include "model/problem_space.h"
#include "model/three_term_kinds.h"

namespace hakorune {

namespace {

std::string RangeText(int32_t min, int32_t max) { return IntToStr(min) + ".." + IntToStr(max); }

}  // namespace

std::string SettingsAsOptions(const Settings& s) {
    std::string text = s.Operation == kSubtraction ? "--sub" : "--add";
    text += " --first " + RangeText(s.FirstMin, s.FirstMax);
    text += " --second " + RangeText(s.SecondMin, s.SecondMax);
    text += " --answer " + RangeText(s.AnswerMin, s.AnswerMax);
    static constexpr const char* kCarry[] = {"none", "all", "mixed"};
    // The check keeps the index inside kCarry; a mode outside 0 to 2 writes no --carry at all.
    if (s.CarryMode >= 0 && s.CarryMode <= 2)
        text += std::string(" --carry ") + kCarry[s.CarryMode];
    if (s.Fixing.FirstEndsIn0) text += " --fix first10";
    if (s.Fixing.SecondEndsIn0) text += " --fix second10";
    if (s.Fixing.FirstEndsIn00) text += " --fix first100";
    if (s.Fixing.SecondEndsIn00) text += " --fix second100";
    if (s.ThreeTermMode == 1) {
        // A kind that ThreeKindOf does not know is left out, even though the mode asks for three
        // terms.
        if (const std::optional<ThreeKind> kind = ThreeKindOf(s.ThreeTermKind)) {
            text += " --three " + std::string(RowOf(*kind).word);
        }
    }
    text += " --problems " + IntToStr(s.ProblemCount);
    // A blank at the answer is not written.
    if (s.BlankPlace != kBlankAtAnswer) text += " --blank " + std::string(WordOfBlank(s.BlankPlace));
    if (s.ScoreBox) text += " --score-box";
    return text;
}

DocumentInfo ClassSetDocumentInfo(const Settings& settings, int32_t firstNumber, int32_t sheets,
                                  AnswerPlacement placement, std::optional<uint64_t> seed) {
    DocumentInfo info;
    const int64_t last = LastSheetNumber(firstNumber, sheets);
    info.title = std::string(settings.Operation == kSubtraction ? "ひきざん" : "たしざん") +
                 " 問題No." + IntToStr(firstNumber);
    // A single sheet keeps the plain "問題No.5"; a last number that differs makes it a range such as
    // "問題No.5–7".
    if (last != firstNumber) info.title += "–" + std::to_string(last);
    info.creator = "Hakorune " HAKORUNE_VERSION;
    static constexpr const char* kAnswers[] = {"none", "after", "end"};
    // The placement's value is the index into kAnswers, so the words must stay in the enum's
    // order.
    info.subject = "hakorune make " + SettingsAsOptions(settings) + " --number " +
                   IntToStr(firstNumber) + " --sheets " + IntToStr(sheets) + " --answers " +
                   kAnswers[static_cast<int>(placement)];
    if (seed) info.subject += " --seed " + std::to_string(*seed);
    return info;
}

}  // namespace hakorune
