// A refusal: why a text, a field or a choice is not taken, naming the field it came from and
// what was refused, worded by the texts table (texts/outcome_texts.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/mixed.h"
#include "texts/outcome_texts.h"

namespace hakorune {

// Where a refused text came from.
enum class Field {
    // The settings window's range fields Edit1 to Edit6, in RangeTexts' order.
    kFirstMin,
    kFirstMax,
    kSecondMin,
    kSecondMax,
    kAnswerMin,
    kAnswerMax,
    kProblemNumber,  // 問題番号; the class set's はじめの問題No.; --number
    kSheets,         // 枚数; --sheets
    // The command line's options (and the address's parts) of their own.
    kOperation,  // --add, --sub
    kFirst,      // --first MIN..MAX
    kSecond,     // --second
    kAnswer,     // --answer
    kCarry,      // --carry
    kFix,        // --fix
    kThree,      // --three
    kProblems,   // --problems
    kAnswers,    // --answers
    kSeed,       // --seed
    kBlank,      // --blank
    kScoreBox,   // --score-box
    kGrid,       // --grid
    // A mixed sheet's (model/mixed.h).
    kPart,   // --part WORDS, and the address's part=
    kOrder,  // --order
    kLarge,      // --large
};

// The command line's name of a field, without its dashes ("first", "number"); a range field
// of the window goes by its range's option.
std::string_view OptionName(Field field);

struct Refusal {
    Field field;
    Outcome outcome;     // the message's row in the texts table
    OutcomeFacts facts;  // what the message names: the text refused, ...
    std::string Text(Language language) const { return OutcomeText(outcome, facts, language); }
    friend bool operator==(const Refusal&, const Refusal&) = default;
};

// A value read, or the refusal of the first text that could not be.
template <typename T>
struct Reading {
    std::optional<T> value;
    std::optional<Refusal> refusal;  // exactly when there is no value
};

// A refusal of `text` from `field`, worded as `outcome`.
Refusal Refused(Field field, Outcome outcome, std::string_view text);
// The refusal as one of part `part` (1-based) of a mixed sheet, at its word `word`.
Refusal OfPart(Refusal refusal, int32_t part, std::string_view word);

// ---- Mixed sheets (model/mixed.h) ----

// Once every part is read: kTooManyParts (the count of parts in `number`), kGridNotAPart,
// kPartProblemsNotBetween, or kPartsDoNotAddUp ("10 + 5" and their sum); field kPart.
std::optional<Refusal> CheckParts(const MixedSettings& mixed);

// The parts' counts as the texts name them: "10 + 5".
std::string PartCounts(const MixedSettings& mixed);

}  // namespace hakorune
