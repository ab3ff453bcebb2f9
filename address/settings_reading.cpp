/*
 * Turns typed texts (window fields, dialog fields, option values, the words of a mixed sheet's
 * part) into settings, or into a Refusal that names the field at fault. ReadOption is the centre:
 * it finds the field by the option's name and writes the value into a SetOptions. ReadPartWords
 * checks a part's words for form and repetition, then hands most of them to ReadOption. The limit
 * on the last sheet's number depends on two options at once, so CheckLastSheet has to run after
 * both are read. No state is kept between calls.
 */
#include "address/settings_reading.h"

#include <algorithm>
#include <array>
#include <span>

#include "base/convert.h"
#include "model/blank.h"
#include "model/class_set.h"
#include "model/count_status.h"
#include "model/grid.h"
#include "model/three_term_kinds.h"

namespace hakorune {

namespace {

// The separator goes before each word but the first, so {"10", "5"} gives "10, 5" and an empty
// list gives an empty text.
std::string Joined(std::span<const std::string_view> words) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) out += (i == 0 ? "" : ", ") + std::string(words[i]);
    return out;
}

Refusal NotOneOf(Field field, std::string_view text, std::span<const std::string_view> words) {
    Refusal refusal = Refused(field, Outcome::kNotOneOf, text);
    refusal.facts.choices = Joined(words);
    return refusal;
}

// A choice among `words`, its index written through `set`; or the refusal.
template <typename Set>
std::optional<Refusal> Choose(Field field, std::string_view text,
                              std::span<const std::string_view> words, Set set) {
    // `set` is called only when the text is one of the words, so a refused text leaves the setting
    // as it was. The index it gets is the word's place in `words`, which ties the order of a word
    // list to the values its caller stores.
    const std::optional<int32_t> k = WordIndex(text, words);
    if (!k) return NotOneOf(field, text, words);
    set(*k);
    return std::nullopt;
}

std::optional<Refusal> ReadRangeOption(Field field, std::string_view text, int32_t& min,
                                       int32_t& max) {
    // Both ends are parsed before either is written: a text that is no range leaves the old pair
    // whole, not half replaced.
    const std::optional<Range> range = ParseRange(text);
    if (!range) return Refused(field, Outcome::kNotARange, text);
    min = range->min;
    max = range->max;
    return std::nullopt;
}

// The options by name, with their fields.
constexpr struct {
    // The name an option is looked up by. Two names may share a field, as "add" and "sub" do, and
    // ReadOption then has to look at the name again to tell them apart.
    std::string_view name;
    Field field;
} kOptions[] = {
    {"add", Field::kOperation},   {"sub", Field::kOperation},     {"first", Field::kFirst},
    {"second", Field::kSecond},   {"answer", Field::kAnswer},     {"carry", Field::kCarry},
    {"fix", Field::kFix},         {"three", Field::kThree},       {"problems", Field::kProblems},
    {"number", Field::kProblemNumber}, {"sheets", Field::kSheets}, {"answers", Field::kAnswers},
    {"seed", Field::kSeed},       {"blank", Field::kBlank},     {"score-box", Field::kScoreBox},
    {"grid", Field::kGrid},       {"large", Field::kLarge},
};

// The grids' words: their rows.
constexpr std::array<std::string_view, 2> kGridWords{"10", "5"};

// The blank's words, listed in a refusal.
constexpr std::array<std::string_view, kBlankChoices.size()> kBlankWords = [] {
    std::array<std::string_view, kBlankChoices.size()> words{};
    // Copied from kBlankChoices at compile time, so a word added there appears in the refusal
    // without a second list to keep in step.
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = kBlankChoices[i].word;
    return words;
}();

std::optional<Field> FieldOfOption(std::string_view name) {
    for (const auto& option : kOptions) {
        if (option.name == name) return option.field;
    }
    return std::nullopt;
}

}  // namespace

WindowTexts WindowTextsOf(const WindowFieldTexts& texts, bool withNumber) {
    // The first six texts are the ranges in field order and the seventh is the problem number. The
    // result holds views, so `texts` must outlive it.
    WindowTexts out{{texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]}, std::nullopt};
    if (withNumber) out.problemNumber = texts[6];
    return out;
}

Reading<Settings> ReadWindowSettings(const WindowChoices& choices, const Worksheet& sheet,
                                     const WindowTexts& texts) {
    // Starts from the choices in effect; the typed fields are then laid over them, and a problem
    // number that was not passed in keeps the value found here.
    Settings s = ChoicesInEffect(choices, sheet);
    const BoundsReading bounds = ReadBounds(texts.ranges, NumberRule::kWindow);
    if (bounds.bad) {
        // The index of the bad text is used as a Field value as well, so the first Field
        // enumerators must stay in the order of the range texts. Reordering either one would make
        // the refusal name the wrong field.
        return {std::nullopt, Refused(static_cast<Field>(*bounds.bad), Outcome::kNotAnInteger,
                                      texts.ranges[*bounds.bad])};
    }
    SetBounds(s, bounds.bounds);
    if (texts.problemNumber) {
        const std::optional<int32_t> number = ReadNumber(*texts.problemNumber, NumberRule::kWindow);
        if (!number) {
            return {std::nullopt,
                    Refused(Field::kProblemNumber, Outcome::kNotAnInteger, *texts.problemNumber)};
        }
        s.ProblemNumber = *number;
    }
    return {s, std::nullopt};
}

Reading<ClassSetNumbers> ReadClassSetNumbers(std::string_view sheetsText,
                                             std::string_view firstText) {
    const std::optional<int32_t> sheets = ReadNumber(sheetsText, NumberRule::kTyped);
    if (!sheets) return {std::nullopt, Refused(Field::kSheets, Outcome::kNotAnInteger, sheetsText)};
    // Checked before the last number is worked out, so LastSheetNumber gets a count from 1 to
    // kMaxClassSetSheets.
    if (*sheets < 1 || *sheets > kMaxClassSetSheets) {
        return {std::nullopt, Refused(Field::kSheets, Outcome::kSheetCountOutOfRange, sheetsText)};
    }
    const std::optional<int32_t> first = ReadNumber(firstText, NumberRule::kTyped);
    if (!first) {
        return {std::nullopt, Refused(Field::kProblemNumber, Outcome::kNotAnInteger, firstText)};
    }
    // Kept in 64 bits, because a number past the limit is still needed: it goes into the refusal's
    // facts, with the count of sheets that led to it.
    const int64_t last = LastSheetNumber(*first, *sheets);
    if (last > kLargestSheetNumber) {
        Refusal refusal = Refused(Field::kProblemNumber, Outcome::kLastSheetTooLarge, firstText);
        refusal.facts.number = last;
        refusal.facts.sheets = *sheets;
        return {std::nullopt, refusal};
    }
    return {ClassSetNumbers{*sheets, *first, last}, std::nullopt};
}

bool IsSetOption(std::string_view name) { return FieldOfOption(name).has_value(); }

// The caller should drop `set` after a refusal, as it may already be changed: "fix" ticks its box
// before the twin is checked, and "seed" overwrites the old seed before the new one is tested.
// Options without a value ignore `value`, so checking that none was given is left to the caller,
// as ReadPartWords does for "add" and "sub".
std::optional<Refusal> ReadOption(std::string_view name, std::string_view value, SetOptions& set) {
    Settings& s = set.settings;
    const std::optional<Field> field = FieldOfOption(name);
    if (!field) {
        // A name that is no option has no field of its own, so it is refused under kOperation with
        // the names in kOptions as the choices.
        std::array<std::string_view, std::size(kOptions)> names{};
        for (std::size_t i = 0; i < names.size(); ++i) names[i] = kOptions[i].name;
        return NotOneOf(Field::kOperation, name, names);
    }
    switch (*field) {
        case Field::kOperation:
            s.Operation = name == "sub" ? kSubtraction : kAddition;
            return std::nullopt;
        case Field::kFirst: return ReadRangeOption(*field, value, s.FirstMin, s.FirstMax);
        case Field::kSecond: return ReadRangeOption(*field, value, s.SecondMin, s.SecondMax);
        case Field::kAnswer: return ReadRangeOption(*field, value, s.AnswerMin, s.AnswerMax);
        case Field::kCarry:
            // CarryMode is the word's index in kCarryWords, and LinkOf uses it to pick the word
            // again. Reordering the words would change what a stored mode means.
            return Choose(*field, value, kCarryWords, [&](int32_t k) { s.CarryMode = k; });
        case Field::kFix: {
            const std::optional<int32_t> box = WordIndex(value, kFixWords);
            if (!box) return NotOneOf(*field, value, kFixWords);
            // The box is set first and its twin looked at afterwards, so the conflict is found
            // whichever of the two comes last. Giving the same box twice changes nothing.
            BoxOf(s.Fixing, *box) = true;
            const int32_t twin = TwinOf(*box);
            if (!BoxOf(s.Fixing, twin)) return std::nullopt;
            // The lower index goes into the text and the higher into facts.other, so the refusal
            // names the pair in the same order however it was given.
            Refusal refusal = Refused(*field, Outcome::kExcludeEachOther,
                                      kFixWords[static_cast<std::size_t>(std::min(*box, twin))]);
            refusal.facts.other = kFixWords[static_cast<std::size_t>(std::max(*box, twin))];
            return refusal;
        }
        case Field::kThree:
            return Choose(*field, value, kThreeKindWords, [&](int32_t k) {
                // Both fields are needed: the kind says which three-number sheet it is, but LinkOf
                // and UnusedOptions go by ThreeTermMode being 1.
                s.ThreeTermMode = 1;
                s.ThreeTermKind = k;
            });
        case Field::kProblems: {
            const std::optional<int32_t> count = ReadNumber(value, NumberRule::kTyped);
            // The number is turned back into text for the lookup, so the comparison is by value
            // and not by the way it was typed.
            if (!count || !WordIndex(IntToStr(*count), kProblemCountWords)) {
                return NotOneOf(*field, value, kProblemCountWords);
            }
            s.ProblemCount = *count;
            return std::nullopt;
        }
        case Field::kProblemNumber: {
            const std::optional<int32_t> number = ReadNumber(value, NumberRule::kTyped);
            if (!number) return Refused(*field, Outcome::kNotAnInteger, value);
            s.ProblemNumber = *number;
            return std::nullopt;
        }
        case Field::kSheets: {
            const std::optional<int32_t> sheets = ReadNumber(value, NumberRule::kTyped);
            if (!sheets) return Refused(*field, Outcome::kNotAnInteger, value);
            // The count alone is judged here. "number" may come before or after "sheets", so
            // whether the last sheet's number fits is left to CheckLastSheet.
            if (*sheets < 1 || *sheets > kMaxClassSetSheets) {
                return Refused(*field, Outcome::kSheetsNotBetween, value);
            }
            set.sheets = *sheets;
            return std::nullopt;
        }
        case Field::kAnswers:
            return Choose(*field, value, kAnswerWords,
                          [&](int32_t k) { set.answers = AnswerPlacementOfChoice(k); });
        case Field::kSeed:
            // Stored before it is tested: the optional in `set` is itself the result, and an empty
            // one means the text was no seed.
            set.seed = ReadSeed(value);
            if (!set.seed) return Refused(*field, Outcome::kNotASeed, value);
            return std::nullopt;
        case Field::kBlank: {
            // The place is the value BlankOfWord gives, not the word's index in the list, which is
            // why this case does not go through Choose.
            const std::optional<int32_t> place = BlankOfWord(value);
            if (!place) return NotOneOf(*field, value, kBlankWords);
            s.BlankPlace = *place;
            return std::nullopt;
        }
        case Field::kScoreBox:
            s.ScoreBox = true;
            return std::nullopt;
        case Field::kLarge:
            s.Large = true;
            return std::nullopt;
        case Field::kGrid:
            return Choose(*field, value, kGridWords,
                          [&](int32_t k) { s.GridSize = k == 0 ? kGrid10 : kGrid5; });
        // kOptions holds none of these fields, so FieldOfOption cannot return them. Naming them in
        // place of a default lets a compiler's switch warning point at a Field added later.
        case Field::kFirstMin:
        case Field::kFirstMax:
        case Field::kSecondMin:
        case Field::kSecondMax:
        case Field::kAnswerMin:
        case Field::kAnswerMax:
        case Field::kPart:
        case Field::kOrder: break;  // the window's fields and the parts are no options here
    }
    return std::nullopt;
}

std::vector<std::string_view> UnusedOptions(const Settings& settings,
                                            const std::function<bool(std::string_view)>& given) {
    std::vector<std::string_view> unused;
    if (settings.ThreeTermMode != 1) return unused;
    // The views returned point at these literals, so they stay valid after the call.
    for (std::string_view name : {"first", "second", "answer"}) {
        if (given(name)) unused.push_back(name);
    }
    return unused;
}

// `numberText` is only quoted in the refusal; the check itself uses the number already read into
// `set`.
std::optional<Refusal> CheckLastSheet(const SetOptions& set, std::string_view numberText) {
    const int64_t last = LastSheetNumber(set.settings.ProblemNumber, set.sheets);
    if (last <= kLargestSheetNumber) return std::nullopt;
    Refusal refusal = Refused(Field::kProblemNumber, Outcome::kNumberTooLarge, numberText);
    refusal.facts.sheets = set.sheets;
    refusal.facts.number = last;
    return refusal;
}

namespace {

// The words a part takes; "fix" may repeat, "add" and "sub" stand alone.
constexpr std::array<std::string_view, 10> kPartWordNames{
    "add", "sub", "first", "second", "answer", "carry", "fix", "three", "problems", "blank"};
// As a refusal lists them.
constexpr std::string_view kPartWordList =
    "add, sub, first=, second=, answer=, carry=, fix=, three=, problems=, blank=";

// The part's count of problems: 1 to 20, by the typed rule.
std::optional<Refusal> ReadPartProblems(std::string_view value, Settings& s) {
    const std::optional<int32_t> count = ReadNumber(value, NumberRule::kTyped);
    // Takes counts that ReadOption would refuse, since that one accepts only the counts in
    // kProblemCountWords. The part is written only when the count fits, so a refused text leaves
    // its old count, which ReadPartCounts relies on.
    if (!count || *count < 1 || *count > ProblemSlots::kCount) {
        return Refused(Field::kPart, Outcome::kPartProblemsNotBetween, value);
    }
    s.ProblemCount = *count;
    return std::nullopt;
}

}  // namespace

// The words are views into `text`, which must outlive them.
std::vector<std::string_view> PartWordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    constexpr std::string_view kIdeographicSpace = "\u3000";
    std::size_t start = 0;
    std::size_t k = 0;
    const auto cut = [&](std::size_t end, std::size_t next) {
        // An empty stretch gives no word. In "add  sub" the first space cuts "add" and moves start
        // to 4; the second finds end 4 equal to start and only moves it to 5.
        if (end > start) words.push_back(text.substr(start, end - start));
        start = next;
    };
    while (k < text.size()) {
        if (text[k] == ' ' || text[k] == '\t') {
            cut(k, k + 1);
            ++k;
        } else if (text.substr(k, kIdeographicSpace.size()) == kIdeographicSpace) {
            cut(k, k + kIdeographicSpace.size());
            k += kIdeographicSpace.size();
        } else {
            ++k;
        }
    }
    // The last word has no blank after it and would be lost without this cut.
    cut(text.size(), text.size());
    return words;
}

Reading<Settings> ReadPartWords(std::span<const std::string_view> words, int32_t part) {
    // A fresh SetOptions for each part, so nothing carries over from the part before. It is there
    // because ReadOption needs one; only its settings are returned.
    SetOptions set;
    Settings& s = set.settings;
    std::vector<std::string_view> seen;
    const auto refuse = [&](Refusal refusal, std::string_view word) {
        return Reading<Settings>{std::nullopt, OfPart(std::move(refusal), part, word)};
    };
    // A part of no words is none, not a part of 0＋0.
    if (words.empty()) {
        Refusal refusal = Refused(Field::kPart, Outcome::kEmptyPart, "");
        refusal.facts.choices = std::string(kPartWordList);
        return refuse(std::move(refusal), "");
    }
    for (std::string_view word : words) {
        const std::size_t eq = word.find('=');
        // Without "=" the length is npos and the name is the whole word.
        const std::string_view name = word.substr(0, eq);
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view() : word.substr(eq + 1);
        // Asked before the list of part words, which lacks "grid" too, so that a grid gets its own
        // refusal and not the general one.
        if (name == "grid") return refuse(Refused(Field::kPart, Outcome::kGridNotAPart, word), word);
        // This list also keeps out "number", "sheets" and the like, which ReadOption would accept
        // and whose effect belongs to the whole sheet.
        if (!WordIndex(name, kPartWordNames)) {
            Refusal refusal = Refused(Field::kPart, Outcome::kNotAPartWord, word);
            refusal.facts.choices = std::string(kPartWordList);
            return refuse(std::move(refusal), word);
        }
        const bool alone = name == "add" || name == "sub";
        if (alone && eq != std::string_view::npos) {
            return refuse(Refused(Field::kPart, Outcome::kUnexpectedValue, name), word);
        }
        // Only a missing "=" counts as no value: "first=" passes here with an empty value, which
        // is then left to the option's reader.
        if (!alone && eq == std::string_view::npos) {
            return refuse(Refused(Field::kPart, Outcome::kMissingValue, name), word);
        }
        if (name != "fix") {
            for (std::string_view before : seen) {
                // Repetition is tested before the add and sub pair, so "add" after "add" is given
                // twice, while "sub" after "add" falls to the next test.
                if (before == name) {
                    return refuse(Refused(Field::kPart, Outcome::kGivenTwice, name), word);
                }
                if (alone && (before == "add" || before == "sub")) {
                    Refusal refusal = Refused(Field::kPart, Outcome::kExcludeEachOther, "add");
                    refusal.facts.other = "sub";
                    return refuse(std::move(refusal), word);
                }
            }
            seen.push_back(name);
        }
        // "problems" goes its own way because a part may hold any count from 1 up to a full sheet.
        std::optional<Refusal> refused = name == "problems" ? ReadPartProblems(value, s)
                                                            : ReadOption(name, value, set);
        if (refused) return refuse(std::move(*refused), word);
    }
    return {s, std::nullopt};
}

std::optional<Refusal> ReadPartCounts(std::span<const std::string> typed, MixedSettings& mixed) {
    std::optional<Refusal> first;
    // Stops at the shorter of the two lists, but not at a refusal: later counts are still written.
    // With "5", "0", "8" the first and third parts take 5 and 8, and the refusal returned names
    // part 2.
    for (std::size_t k = 0; k < typed.size() && k < mixed.parts.size(); ++k) {
        std::optional<Refusal> refused = ReadPartProblems(typed[k], mixed.parts[k]);
        if (refused && !first) first = OfPart(std::move(*refused), static_cast<int32_t>(k + 1), "");
    }
    return first;
}

std::optional<Refusal> ReadOrder(std::string_view text, PartOrder& order) {
    // Index 0 of kOrderWords stands for kParts and the other for kMixed, the same pairing
    // MixedHead writes. A refused word leaves `order` unchanged.
    return Choose(Field::kOrder, text, kOrderWords,
                  [&](int32_t k) { order = k == 0 ? PartOrder::kParts : PartOrder::kMixed; });
}

}  // namespace hakorune
