#include "sheet/share_link.h"

#include <vector>

#include "base/convert.h"
#include "model/blank.h"
#include "model/field_reading.h"
#include "model/grid.h"
#include "model/three_term_kinds.h"
#include "sheet/outcome_texts.h"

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
bool ReadPart(std::string_view part, SharedSet& set, std::vector<std::string_view>& seen) {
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

}  // namespace

LinkReading ReadLink(std::string_view fragment) {
    SharedSet set;
    std::vector<std::string_view> seen;
    std::string_view number = "1";
    for (std::string_view part : Parts(fragment)) {
        if (!ReadPart(part, set, seen)) return {std::nullopt, PartRefused(part)};
        if (part.substr(0, 7) == "number=") number = part.substr(7);
    }
    // A last sheet numbered past the largest number: the command line's words, which name
    // the first number and the count of sheets that give it.
    if (const std::optional<Refusal> refused = CheckLastSheet(set, QuotedText(number))) {
        return {std::nullopt, refused->Text(Language::kJapanese)};
    }
    return {set, {}};
}

std::string LinkOf(const SharedSet& set) {
    const Settings& s = set.settings;
    std::string out = s.Operation == kSubtraction ? "sub" : "add";
    out += "&first=" + RangeText(s.FirstMin, s.FirstMax);
    out += "&second=" + RangeText(s.SecondMin, s.SecondMax);
    out += "&answer=" + RangeText(s.AnswerMin, s.AnswerMax);
    // A grid reads no carry rule, digit fixing, kind, count or sheet form: none is written.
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
    if (s.Large) out += "&large";  // grids too
    return out;
}

}  // namespace hakorune
