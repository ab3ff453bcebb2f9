/*
 * Turns a part's settings into one caption, appended left to right to a single string. A
 * recognised three-number kind supplies its unit and skips everything about ranges, carrying,
 * digit fixing and the □; both paths then meet to add the count of problems.
 */
#include "texts/part_caption.h"

#include <cstddef>
#include <optional>

#include "base/convert.h"
#include "model/blank.h"
#include "model/field_reading.h"
#include "model/three_term_kinds.h"

namespace hakorune {

namespace {

std::string RangeCaption(int32_t min, int32_t max) {
    return min == max ? IntToStr(min) : IntToStr(min) + "～" + IntToStr(max);
}

// The □'s place when it is not the answer: the sheet form's own caption for a place, and for
// places drawn problem by problem its choice 「まぜる」 said of the □.
std::string BlankCaption(int32_t code) {
    if (code == kBlankAtAnswer) return {};
    std::string out = code == kBlankMixed ? " □を" : " ";
    for (const BlankChoice& choice : kBlankChoices) {
        if (choice.code == code) return out += choice.caption;
    }
    // A code that no choice carries adds nothing: the prefix already in `out` is dropped with it.
    return {};
}

}  // namespace

std::string PartCaption(const Settings& s, CountWord word) {
    std::string out;
    // When ThreeKindOf gives no kind, the part is captioned by its ranges, like a two-number one.
    const std::optional<ThreeKind> kind =
        s.ThreeTermMode == 1 ? ThreeKindOf(s.ThreeTermKind) : std::nullopt;
    if (kind) {
        out = std::string(RowOf(*kind).unit);
    } else {
        const bool sub = s.Operation == kSubtraction;
        out = sub ? "ひきざん " : "たしざん ";
        out += RangeCaption(s.FirstMin, s.FirstMax) + std::string(sub ? "－" : "＋") +
               RangeCaption(s.SecondMin, s.SecondMax) + " こたえ" +
               RangeCaption(s.AnswerMin, s.AnswerMax);
        if (s.CarryMode == kNoCarry) out += sub ? " くりさがりなし" : " くりあがりなし";
        if (s.CarryMode == kAllCarry) out += sub ? " くりさがりあり" : " くりあがりあり";
        DigitFixing boxes = s.Fixing;
        // The index serves both as BoxOf's box number and as the place in kFixCaptions, so the two
        // must keep one order.
        for (std::size_t box = 0; box < kFixCaptions.size(); ++box) {
            if (!BoxOf(boxes, static_cast<int32_t>(box))) continue;
            out += ' ';
            out += kFixCaptions[box];
        }
        out += BlankCaption(s.BlankPlace);
    }
    return out + " " + IntToStr(s.ProblemCount) + (word == CountWord::kWindow ? "問" : "もん");
}

}  // namespace hakorune
