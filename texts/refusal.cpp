/*
 * Builds refusals as values and picks the one, if there is one, that a mixed sheet's parts call
 * for. CheckParts maps the verdict of CheckMixed to an outcome, Refused fills in the text, and
 * OfPart then pins the result to one part. No state is kept between calls.
 */
#include "texts/refusal.h"

#include <utility>

#include "base/convert.h"

namespace hakorune {

// Copies the text, so the refusal may outlive the view it was given.
Refusal Refused(Field field, Outcome outcome, std::string_view text) {
    OutcomeFacts facts;
    facts.text = std::string(text);
    return Refusal{field, outcome, std::move(facts)};
}

// Overwrites the field the refusal came with but keeps its outcome and text, so read the old field
// before calling.
Refusal OfPart(Refusal refusal, int32_t part, std::string_view word) {
    refusal.field = Field::kPart;
    refusal.facts.part = part;
    refusal.facts.partWord = std::string(word);
    return refusal;
}

std::string_view OptionName(Field field) {
    switch (field) {
        case Field::kFirstMin:
        case Field::kFirstMax:
        case Field::kFirst: return "first";
        case Field::kSecondMin:
        case Field::kSecondMax:
        case Field::kSecond: return "second";
        case Field::kAnswerMin:
        case Field::kAnswerMax:
        case Field::kAnswer: return "answer";
        case Field::kProblemNumber: return "number";
        case Field::kSheets: return "sheets";
        case Field::kOperation: return "add";
        case Field::kCarry: return "carry";
        case Field::kFix: return "fix";
        case Field::kThree: return "three";
        case Field::kProblems: return "problems";
        case Field::kAnswers: return "answers";
        case Field::kSeed: return "seed";
        case Field::kBlank: return "blank";
        case Field::kScoreBox: return "score-box";
        case Field::kGrid: return "grid";
        case Field::kPart: return "part";
        case Field::kOrder: return "order";
        case Field::kLarge: return "large";
    }
    // Reached only by a value outside the enumerators, as each of them has a case above.
    return {};
}

std::string PartCounts(const MixedSettings& mixed) {
    std::string counts;
    for (const Settings& s : mixed.parts) {
        // The separator goes before every count but the first: 8, 7 and 5 give "8 + 7 + 5", and no
        // parts give an empty text.
        if (!counts.empty()) counts += " + ";
        counts += IntToStr(s.ProblemCount);
    }
    return counts;
}

std::optional<Refusal> CheckParts(const MixedSettings& mixed) {
    const MixedCheck check = CheckMixed(mixed);
    switch (check.fit) {
        case MixedFit::kFits: return std::nullopt;
        case MixedFit::kNoParts:
        case MixedFit::kTooManyParts: {
            Refusal refusal = Refused(Field::kPart, Outcome::kTooManyParts, "");
            // Both verdicts share one outcome, so this count tells them apart; it is 0 when there
            // are no parts.
            refusal.facts.number = static_cast<int64_t>(mixed.parts.size());
            return refusal;
        }
        case MixedFit::kGridPart: {
            // check.part counts from 1 and the vector from 0, so part 2 reads parts[1]; a part of
            // 0 would index far outside.
            const Settings& s = mixed.parts[static_cast<std::size_t>(check.part - 1)];
            const std::string word = "grid=" + IntToStr(s.GridSize);
            return OfPart(Refused(Field::kPart, Outcome::kGridNotAPart, word), check.part, "");
        }
        case MixedFit::kPartCountOutside: {
            const Settings& s = mixed.parts[static_cast<std::size_t>(check.part - 1)];
            return OfPart(Refused(Field::kPart, Outcome::kPartProblemsNotBetween,
                                  IntToStr(s.ProblemCount)),
                          check.part, "");
        }
        case MixedFit::kCountsDoNotAddUp: {
            Refusal refusal = Refused(Field::kPart, Outcome::kPartsDoNotAddUp, PartCounts(mixed));
            refusal.facts.number = ProblemsOf(mixed);
            return refusal;
        }
    }
    return std::nullopt;
}

}  // namespace hakorune
