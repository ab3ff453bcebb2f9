/*
 * Turns settings into named texts and back, and into the words used on the command line and in the
 * address. SettingsToTexts and SettingsFromTexts share the tables and name constants below, so the
 * names written are the names looked up. Reading stops at the first bad value and returns nothing,
 * never half-filled settings. Fields from the two tables and the count are required, while those
 * read by ReadSheetForm may be missing. PartWords works directly from the settings, and PartText
 * joins its words.
 */
#include "model/settings_text.h"

#include <array>
#include <cstdint>

#include "base/convert.h"
#include "model/blank.h"
#include "model/field_reading.h"
#include "model/grid.h"
#include "model/three_term_kinds.h"

namespace hakorune {

namespace {

// A field, its name and the values it may hold.
struct Field {
    std::string_view name;
    // A pointer to member, so that one loop can write the fields and another can read them.
    int32_t Settings::*member;
    // Both bounds are inclusive.
    int32_t min;
    int32_t max;
};

// Since 0..0 means unbounded, a field that may hold nothing but 0 cannot be described by this
// table.
constexpr int32_t kAny = 0;  // min == max == kAny: any integer

// A row added here makes its name required: texts kept without it are then refused as a whole. A
// field that may be absent belongs in ReadSheetForm instead.
constexpr std::array<Field, 11> kFields{{
    {"Operation", &Settings::Operation, kAddition, kSubtraction},
    {"CarryMode", &Settings::CarryMode, kNoCarry, kMixedCarry},
    {"ThreeTermMode", &Settings::ThreeTermMode, 0, 1},
    {"ThreeTermKind", &Settings::ThreeTermKind, CodeOf(kThreeKinds.front()),
     CodeOf(kThreeKinds.back())},
    {"FirstMin", &Settings::FirstMin, kAny, kAny},
    {"FirstMax", &Settings::FirstMax, kAny, kAny},
    {"SecondMin", &Settings::SecondMin, kAny, kAny},
    {"SecondMax", &Settings::SecondMax, kAny, kAny},
    {"AnswerMin", &Settings::AnswerMin, kAny, kAny},
    {"AnswerMax", &Settings::AnswerMax, kAny, kAny},
    {"ProblemNumber", &Settings::ProblemNumber, kAny, kAny},
}};

constexpr std::array<std::pair<std::string_view, bool DigitFixing::*>, 4> kBoxes{{
    {"ckb1", &DigitFixing::FirstEndsIn0},
    {"ckb2", &DigitFixing::SecondEndsIn0},
    {"ckb3", &DigitFixing::FirstEndsIn00},
    {"ckb4", &DigitFixing::SecondEndsIn00},
}};

// Kept out of kFields because it allows two separate values, 10 and 20, which a min and max cannot
// express.
constexpr std::string_view kCount = "ProblemCount";

// The sheet's form, added later: a text stored before it has neither name and reads as the
// sheet always was (the answer to write, no score box).
constexpr std::string_view kBlank = "BlankPlace";
constexpr std::string_view kScoreBox = "ScoreBox";
constexpr std::string_view kGridSize = "GridSize";  // 0, or a grid's rows (model/grid.h)
constexpr std::string_view kLarge = "Large";        // 0, or 1 for large print

// A missing text and one that is no integer both come back as nothing, which suits required
// fields. ReadSheetForm has to tell the two apart and so does its own lookup.
std::optional<int32_t> Integer(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return TryStrToInt(*text);
}

// The blank's place, the score box, the grid and the size into `s`: each as it is when its name is missing;
// nothing when a text is there but no choice's code or box value.
std::optional<Settings> ReadSheetForm(
    const std::function<std::optional<std::string>(std::string_view name)>& lookup, Settings s) {
    if (const std::optional<std::string> text = lookup(kBlank)) {
        const std::optional<int32_t> value = TryStrToInt(*text);
        // Takes the codes between the first and last entry as valid, so kBlankChoices has to stay
        // in ascending code order without gaps.
        if (!value || *value < kBlankChoices.front().code || *value > kBlankChoices.back().code) {
            return std::nullopt;
        }
        s.BlankPlace = *value;
    }
    if (const std::optional<std::string> text = lookup(kScoreBox)) {
        const std::optional<int32_t> value = TryStrToInt(*text);
        if (!value || (*value != 0 && *value != 1)) return std::nullopt;
        s.ScoreBox = *value == 1;
    }
    if (const std::optional<std::string> text = lookup(kGridSize)) {
        const std::optional<int32_t> value = TryStrToInt(*text);
        if (!value || (*value != 0 && *value != kGrid10 && *value != kGrid5)) return std::nullopt;
        s.GridSize = *value;
    }
    if (const std::optional<std::string> text = lookup(kLarge)) {
        const std::optional<int32_t> value = TryStrToInt(*text);
        if (!value || (*value != 0 && *value != 1)) return std::nullopt;
        s.Large = *value == 1;
    }
    return s;
}

}  // namespace

// The names are views of string literals and stay valid after the call; the values are owned
// strings.
std::vector<std::pair<std::string_view, std::string>> SettingsToTexts(const Settings& settings) {
    std::vector<std::pair<std::string_view, std::string>> out;
    for (const Field& f : kFields) out.emplace_back(f.name, IntToStr(settings.*f.member));
    for (auto [name, box] : kBoxes) out.emplace_back(name, settings.Fixing.*box ? "1" : "0");
    out.emplace_back(kCount, IntToStr(settings.ProblemCount));
    out.emplace_back(kBlank, IntToStr(settings.BlankPlace));
    out.emplace_back(kScoreBox, settings.ScoreBox ? "1" : "0");
    out.emplace_back(kGridSize, IntToStr(settings.GridSize));
    out.emplace_back(kLarge, settings.Large ? "1" : "0");
    return out;
}

std::optional<Settings> SettingsFromTexts(
    const std::function<std::optional<std::string>(std::string_view name)>& lookup) {
    Settings s;
    for (const Field& f : kFields) {
        const std::optional<int32_t> value = Integer(lookup(f.name));
        if (!value) return std::nullopt;
        const bool any = f.min == kAny && f.max == kAny;
        // For example, a CarryMode of 3 lies outside 0..2 and rejects the whole set. The range
        // fields skip this test, and their min and max are not compared with each other.
        if (!any && (*value < f.min || *value > f.max)) return std::nullopt;
        s.*f.member = *value;
    }
    for (auto [name, box] : kBoxes) {
        const std::optional<int32_t> value = Integer(lookup(name));
        if (!value || (*value != 0 && *value != 1)) return std::nullopt;
        s.Fixing.*box = *value == 1;
    }
    const std::optional<int32_t> count = Integer(lookup(kCount));
    if (!count || (*count != 10 && *count != 20)) return std::nullopt;
    s.ProblemCount = *count;
    // Last, so that the optional fields are laid over settings whose required part has already
    // passed.
    return ReadSheetForm(lookup, s);
}

// The order of the words is fixed. The sheet number, score box, grid and print size get no word.
std::vector<std::string> PartWords(const Settings& s) {
    std::vector<std::string> words{s.Operation == kSubtraction ? "sub" : "add"};
    words.push_back("first=" + RangeText(s.FirstMin, s.FirstMax));
    words.push_back("second=" + RangeText(s.SecondMin, s.SecondMax));
    words.push_back("answer=" + RangeText(s.AnswerMin, s.AnswerMax));
    // Stays empty for a code that names no kind, even in three-number mode; the carry and fix
    // words are then written as for two numbers.
    const std::optional<ThreeKind> kind =
        s.ThreeTermMode == 1 ? ThreeKindOf(s.ThreeTermKind) : std::nullopt;
    if (kind) {
        words.push_back("three=" + std::string(RowOf(*kind).word));
    } else {
        // Guards the index into kCarryWords: a mode outside it, such as -1, gets no carry word.
        if (s.CarryMode >= 0 && s.CarryMode < static_cast<int32_t>(kCarryWords.size())) {
            words.push_back("carry=" +
                            std::string(kCarryWords[static_cast<std::size_t>(s.CarryMode)]));
        }
        // Held in a named string because `rest` is a view into it for the whole loop.
        const std::string fixes = FixOptions(s.Fixing, " fix=");
        // Takes one word a turn. From " fix=a fix=b", the first turn drops the blank, stores
        // "fix=a" and leaves " fix=b"; the second finds no further blank, stores "fix=b" and ends
        // the loop.
        for (std::string_view rest = fixes; !rest.empty();) {
            rest.remove_prefix(1);  // the blank before each
            const std::size_t end = rest.find(' ');
            words.emplace_back(rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        }
    }
    words.push_back("problems=" + IntToStr(s.ProblemCount));
    // Left out at the default place, so a part without this word has its blank at the answer.
    if (s.BlankPlace != kBlankAtAnswer) words.push_back("blank=" + std::string(WordOfBlank(s.BlankPlace)));
    return words;
}

std::string PartText(const Settings& part, std::string_view separator) {
    std::string out;
    for (const std::string& word : PartWords(part)) {
        // The first word is never empty, so an empty `out` means that no word has been added yet.
        if (!out.empty()) out += separator;
        out += word;
    }
    return out;
}

}  // namespace hakorune
