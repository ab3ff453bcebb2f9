#include "address/share_link.h"

#include <algorithm>
#include <vector>

#include "base/convert.h"
#include "model/blank.h"
#include "model/class_set.h"
#include "model/field_reading.h"
#include "model/grid.h"
#include "model/three_term_kinds.h"
#include "texts/outcome_texts.h"

namespace hakorune {

namespace {

std::vector<std::string_view> Parts(std::string_view fragment) {
    std::vector<std::string_view> parts;
    while (!fragment.empty()) {
        const std::size_t amp = fragment.find('&');
        // A stray or doubled "&" separates nothing.
        if (amp != 0) parts.push_back(fragment.substr(0, amp));
        if (amp == std::string_view::npos) break;
        fragment.remove_prefix(amp + 1);
    }
    return parts;
}

// Reads one part into `set` as the command line reads its option; false when it cannot.
// `seen` catches a part given twice.
bool ReadPart(std::string_view part, SetOptions& set, std::vector<std::string_view>& seen) {
    const std::size_t eq = part.find('=');
    const std::string_view name = part.substr(0, eq);
    // The address says "score" for the command line's --score-box.
    if (name == "score-box") return false;
    const std::string_view option = name == "score" ? std::string_view("score-box") : name;
    if (!IsSetOption(option)) return false;
    if (name != "fix") {
        for (std::string_view s : seen) {
            if (s == name || (name == "add" && s == "sub") || (name == "sub" && s == "add")) return false;
        }
        seen.push_back(name);
    }
    // "add", "sub", "score" and "large" stand alone; every other part has its value.
    const bool alone = name == "add" || name == "sub" || name == "score" || name == "large";
    if (alone != (eq == std::string_view::npos)) return false;
    return !ReadOption(option, alone ? std::string_view() : part.substr(eq + 1), set);
}

std::string PartRefused(std::string_view part) {
    return OutcomeText(Outcome::kUnreadableLinkPart, {.text = QuotedText(part)}, Language::kJapanese);
}

// The sheet's form when it is not the plain sheet: "&blank=mixed", "&score".
std::string SheetFormParts(const Settings& s) {
    std::string out;
    if (s.BlankPlace != kBlankAtAnswer) out += "&blank=" + std::string(WordOfBlank(s.BlankPlace));
    if (s.ScoreBox) out += "&score";
    return out;
}

// The part "sheet=N" of a practice link, taken once, beside "practice" only.
struct SheetWord {
    std::optional<std::string_view> part;
    std::optional<int32_t> number;

    // Whether `p` is that part: taken, its number read (a number that does not read is refused
    // by the caller, naming the part).
    bool Take(std::string_view p, bool practice) {
        if (!practice || part || !p.starts_with(kSheetPart)) return false;
        part = p;
        number = ReadNumber(p.substr(kSheetPart.size()), NumberRule::kTyped);
        return true;
    }

    // The sheet it names, from 0, of `sheets` sheets numbered from `first` (the first sheet
    // when it names none); `refusal` set when it names no sheet of theirs.
    int32_t Index(int32_t first, int32_t sheets, Language language, std::string& refusal) const {
        if (!number) return 0;
        const int64_t last = LastSheetNumber(first, sheets);
        if (*number < first || *number > last) {
            refusal = OutcomeText(Outcome::kLinkSheetOutside,
                                  {.sheets = sheets, .number = first, .text = QuotedText(*part)},
                                  language);
            return 0;
        }
        return static_cast<int32_t>(int64_t{*number} - first);
    }
};

}  // namespace

LinkReading ReadLink(std::string_view fragment) {
    SetOptions set;
    std::vector<std::string_view> seen;
    std::string_view number = "1";
    const std::vector<std::string_view> parts = Parts(fragment);
    // Known before any part is read, so that a practice link that does not read is told as one.
    const bool practice =
        std::find(parts.begin(), parts.end(), kPracticeWord) != parts.end();
    bool practiceRead = false;
    SheetWord sheet;
    bool weak = false;
    for (std::string_view part : parts) {
        if (part == kPracticeWord && !practiceRead) {
            practiceRead = true;
            continue;
        }
        if (part == kWeakWord && !weak) {
            weak = true;
            continue;
        }
        if (sheet.Take(part, practice)) {
            if (!sheet.number) return {std::nullopt, PartRefused(part), practice, weak};
            continue;
        }
        if (!ReadPart(part, set, seen)) return {std::nullopt, PartRefused(part), practice, weak};
        if (part.substr(0, 7) == "number=") number = part.substr(7);
    }
    // A last sheet numbered past the largest number: the command line's words, which name
    // the first number and the count of sheets that give it.
    if (const std::optional<Refusal> refused = CheckLastSheet(set, QuotedText(number))) {
        return {std::nullopt, refused->Text(Language::kJapanese), practice, weak};
    }
    std::string outside;
    const int32_t index =
        sheet.Index(set.settings.ProblemNumber, set.sheets, Language::kJapanese, outside);
    if (!outside.empty()) return {std::nullopt, std::move(outside), practice, weak};
    return {set, {}, practice, weak, index};
}

std::string LinkOf(const SetOptions& set) {
    const Settings& s = set.settings;
    std::string out = s.Operation == kSubtraction ? "sub" : "add";
    out += "&first=" + RangeText(s.FirstMin, s.FirstMax);
    out += "&second=" + RangeText(s.SecondMin, s.SecondMax);
    out += "&answer=" + RangeText(s.AnswerMin, s.AnswerMax);
    // A grid reads no carry rule, digit fixing, kind, count or □: none is written.
    const bool grid = IsGrid(s);
    const std::optional<ThreeKind> kind =
        s.ThreeTermMode == 1 ? ThreeKindOf(s.ThreeTermKind) : std::nullopt;
    if (grid) {
        out += "&grid=" + IntToStr(s.GridSize);
    } else if (kind) {
        out += "&three=" + std::string(RowOf(*kind).word);
    } else if (s.CarryMode >= 0 && s.CarryMode < static_cast<int32_t>(kCarryWords.size())) {
        out += "&carry=" + std::string(kCarryWords[static_cast<std::size_t>(s.CarryMode)]);
        out += FixOptions(s.Fixing, "&fix=");
    }
    if (!grid) out += "&problems=" + std::string(kProblemCountWords[s.ProblemCount == 10 ? 0 : 1]);
    out += "&number=" + IntToStr(s.ProblemNumber);
    out += "&sheets=" + IntToStr(set.sheets);
    out += "&answers=" + std::string(kAnswerWords[static_cast<std::size_t>(set.answers)]);
    if (set.seed) out += "&seed=" + std::to_string(*set.seed);
    if (!grid) out += SheetFormParts(s);
    if (grid && s.ScoreBox) out += "&score";  // beside the grid's time box
    if (s.Large) out += "&large";  // grids too
    return out;
}

namespace {

constexpr std::string_view kPartPrefix = "part=";

// A mixed fragment's parts into `set`: the sheet's own choices as the command line reads them,
// the order, and the parts; a refusal's text, or nothing.
std::optional<std::string> ReadMixedParts(std::string_view fragment, MixedSet& set,
                                          Language language, bool draft = false) {
    SetOptions sheet;
    std::vector<std::string_view> seen;
    std::string_view number = "1";
    MixedSettings& mixed = set.settings;
    for (std::string_view part : Parts(fragment)) {
        if (part.starts_with(kPartPrefix)) {
            std::string_view text = part.substr(kPartPrefix.size());
            std::vector<std::string_view> words;
            while (!text.empty()) {
                const std::size_t semicolon = text.find(';');
                if (semicolon != 0) words.push_back(text.substr(0, semicolon));
                if (semicolon == std::string_view::npos) break;
                text.remove_prefix(semicolon + 1);
            }
            const auto index = static_cast<int32_t>(mixed.parts.size() + 1);
            const Reading<Settings> read = ReadPartWords(words, index);
            if (!read.value) return read.refusal->Text(language);
            mixed.parts.push_back(*read.value);
            continue;
        }
        const std::size_t eq = part.find('=');
        const std::string_view name = part.substr(0, eq);
        for (std::string_view s : seen) {
            if (s == name) return PartRefused(part);
        }
        seen.push_back(name);
        if (name == "order") {
            if (eq == std::string_view::npos || ReadOrder(part.substr(eq + 1), mixed.order)) {
                return PartRefused(part);
            }
            continue;
        }
        // The sheet's own choices; the settings of the sheet of one setting belong in parts.
        // "score" (the score box) and "large" (large print) stand alone.
        const bool alone = name == "score" || name == "large";
        const bool own = alone || name == "number" || name == "sheets" || name == "answers" ||
                         name == "seed";
        if (!own || alone != (eq == std::string_view::npos)) return PartRefused(part);
        const std::string_view option = name == "score" ? std::string_view("score-box") : name;
        if (ReadOption(option, alone ? std::string_view() : part.substr(eq + 1), sheet)) {
            return PartRefused(part);
        }
        if (name == "number") number = part.substr(eq + 1);
    }
    if (const std::optional<Refusal> refused = CheckParts(mixed)) {
        // A mix in progress may have no parts yet, or counts that add up to no sheet yet.
        const bool unfinished =
            mixed.parts.empty() || refused->outcome == Outcome::kPartsDoNotAddUp;
        if (!draft || !unfinished) return refused->Text(language);
    }
    if (const std::optional<Refusal> refused = CheckLastSheet(sheet, QuotedText(number))) {
        return refused->Text(language);
    }
    mixed.ProblemNumber = sheet.settings.ProblemNumber;
    mixed.ScoreBox = sheet.settings.ScoreBox;
    mixed.Large = sheet.settings.Large;
    set.sheets = sheet.sheets;
    set.answers = sheet.answers;
    set.seed = sheet.seed;
    return std::nullopt;
}

// The sheet's own choices before the parts, as MixedLinkOf and MixedSettingsText write them.
std::string MixedHead(const MixedSettings& mixed) {
    return "order=" + std::string(kOrderWords[mixed.order == PartOrder::kMixed ? 1 : 0]) +
           "&number=" + IntToStr(mixed.ProblemNumber);
}

std::string MixedTail(const MixedSettings& mixed) {
    std::string out = mixed.ScoreBox ? "&score" : "";
    if (mixed.Large) out += "&large";
    for (const Settings& part : mixed.parts) out += "&part=" + PartText(part, ";");
    return out;
}

}  // namespace

bool IsMixedLink(std::string_view fragment) {
    for (std::string_view part : Parts(fragment)) {
        if (part.starts_with(kPartPrefix)) return true;
    }
    return false;
}

MixedLinkReading ReadMixedLink(std::string_view fragment, Language language) {
    // The words "practice" and "weak" taken out once each; a second one is read as any other
    // part, and refused.
    // "sheet=" goes with "practice", as ReadLink reads it.
    const std::vector<std::string_view> parts = Parts(fragment);
    const bool practiceSaid =
        std::find(parts.begin(), parts.end(), kPracticeWord) != parts.end();
    std::string rest;
    bool practice = false;
    bool weak = false;
    SheetWord sheet;
    for (std::string_view part : parts) {
        if (part == kPracticeWord && !practice) {
            practice = true;
            continue;
        }
        if (part == kWeakWord && !weak) {
            weak = true;
            continue;
        }
        if (sheet.Take(part, practiceSaid)) {
            if (!sheet.number) return {std::nullopt, PartRefused(part), practiceSaid, weak};
            continue;
        }
        if (!rest.empty()) rest += '&';
        rest += part;
    }
    MixedSet set;
    if (std::optional<std::string> refused = ReadMixedParts(rest, set, language)) {
        return {std::nullopt, std::move(*refused), practice, weak};
    }
    std::string outside;
    const int32_t index = sheet.Index(set.settings.ProblemNumber, set.sheets, language, outside);
    if (!outside.empty()) return {std::nullopt, std::move(outside), practice, weak};
    return {std::move(set), {}, practice, weak, index};
}

std::string MixedLinkOf(const MixedSet& set) {
    std::string out = MixedHead(set.settings);
    out += "&sheets=" + IntToStr(set.sheets);
    out += "&answers=" + std::string(kAnswerWords[static_cast<std::size_t>(set.answers)]);
    if (set.seed) out += "&seed=" + std::to_string(*set.seed);
    return out + MixedTail(set.settings);
}

std::string MixedSettingsText(const MixedSettings& mixed) {
    return MixedHead(mixed) + MixedTail(mixed);
}

std::optional<MixedSettings> MixedSettingsOfText(std::string_view text) {
    MixedSet set;
    // The kept text holds no set: a text that names one was not written here.
    for (std::string_view part : Parts(text)) {
        const std::string_view name = part.substr(0, part.find('='));
        if (name == "sheets" || name == "answers" || name == "seed") return std::nullopt;
    }
    if (ReadMixedParts(text, set, Language::kEnglish)) return std::nullopt;
    return set.settings;
}

std::optional<MixedSettings> MixedDraftOfText(std::string_view text) {
    MixedSet set;
    for (std::string_view part : Parts(text)) {
        const std::string_view name = part.substr(0, part.find('='));
        if (name == "sheets" || name == "answers" || name == "seed") return std::nullopt;
    }
    if (ReadMixedParts(text, set, Language::kEnglish, true)) return std::nullopt;
    return set.settings;
}

}  // namespace hakorune
