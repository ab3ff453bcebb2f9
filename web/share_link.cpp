/*
 * Turns a link fragment such as "add&first=1..9&sheets=3" into a SharedSet, and a SharedSet back
 * into such a fragment. Reading splits the text at '&' and hands each part in turn to ReadPart,
 * which fills one shared set; the first part it refuses ends the reading with a message quoting
 * that part. Writing builds the same names and words from the same tables, so a word changed in
 * one table changes for both directions. A check that needs both the number and the sheet count
 * waits until every part has been read.
 */
#include "web/share_link.h"

#include <array>
#include <charconv>
#include <vector>

#include "model/blank.h"
#include "model/class_set.h"
#include "model/problem_space.h"
#include "model/three_term_kinds.h"
#include "base/convert.h"

namespace hakorune::web {

namespace {

// The command line's words for its choices, in the order of the codes they stand for.
constexpr std::array<std::string_view, 3> kCarry{"none", "all", "mixed"};
// The order is shared with the two four-element box arrays in ReadPart and LinkOf; reorder one and
// "first100" would set or report another box.
constexpr std::array<std::string_view, 4> kFix{"first10", "second10", "first100", "second100"};
// An index here is cast to AnswerPlacement when reading, and the enum is cast back to an index
// when writing, so the order must match the enum's values.
constexpr std::array<std::string_view, 3> kAnswers{"none", "after", "end"};

template <std::size_t N>
std::optional<int32_t> WordIndex(std::string_view word, const std::array<std::string_view, N>& words) {
    for (std::size_t i = 0; i < N; ++i) {
        if (word == words[i]) return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

// "MIN..MAX" of two integers as the number fields read them, in either order.
bool ReadRange(std::string_view text, int32_t& min, int32_t& max) {
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos) return false;
    const std::optional<int32_t> a = TryStrToInt(text.substr(0, dots));
    const std::optional<int32_t> b = TryStrToInt(text.substr(dots + 2));
    if (!a || !b) return false;
    // Sorting the ends makes "9..1" give min 1 and max 9. Both numbers have been read by now, so a
    // half-readable range leaves min and max untouched.
    min = std::min(*a, *b);
    max = std::max(*a, *b);
    return true;
}

std::optional<uint64_t> ReadSeed(std::string_view text) {
    uint64_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, seed, 10);
    // from_chars stops at the first character that is not a digit, so "12x" is caught by `at`
    // falling short of `end`. A value too large for 64 bits sets `error`, and so does a leading
    // minus sign.
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return seed;
}

// The views point into the fragment's own characters, which must outlive them. An empty fragment
// gives no parts, and one trailing '&' adds none, but "add&&score" gives an empty middle part,
// which ReadPart refuses.
std::vector<std::string_view> Parts(std::string_view fragment) {
    std::vector<std::string_view> parts;
    while (!fragment.empty()) {
        const std::size_t amp = fragment.find('&');
        parts.push_back(fragment.substr(0, amp));
        if (amp == std::string_view::npos) break;
        fragment.remove_prefix(amp + 1);
    }
    return parts;
}

// "blank=second": the blank's place by the command line's word.
bool ReadBlank(std::string_view word, Settings& s) {
    const std::optional<int32_t> place = BlankOfWord(word);
    if (place) s.BlankPlace = *place;
    return place.has_value();
}

// Reads one part into `set`; false when it cannot. `seen` catches a part given twice.
bool ReadPart(std::string_view part, SharedSet& set, std::vector<std::string_view>& seen) {
    const std::size_t eq = part.find('=');
    const std::string_view name = part.substr(0, eq);
    if (name.empty()) return false;
    // "fix" may come several times because each one ticks a single box, as in
    // "fix=first10&fix=second10". "add" and "sub" count as the same part, since both set the
    // operation.
    if (name != "fix") {
        for (std::string_view s : seen) {
            if (s == name || (name == "add" && s == "sub") || (name == "sub" && s == "add")) return false;
        }
        seen.push_back(name);
    }
    Settings& s = set.settings;
    // Only bare words are taken here. "first" without a value is refused, and "score=1" goes on to
    // the named values below, matches none and is refused too.
    if (eq == std::string_view::npos) {
        if (name == "add") s.Operation = kAddition;
        else if (name == "sub") s.Operation = kSubtraction;
        else if (name == "score") s.ScoreBox = true;
        else return false;
        return true;
    }
    const std::string_view value = part.substr(eq + 1);
    if (name == "first") return ReadRange(value, s.FirstMin, s.FirstMax);
    if (name == "second") return ReadRange(value, s.SecondMin, s.SecondMax);
    if (name == "answer") return ReadRange(value, s.AnswerMin, s.AnswerMax);
    if (name == "carry") {
        const auto k = WordIndex(value, kCarry);
        if (k) s.CarryMode = *k;
        return k.has_value();
    }
    if (name == "fix") {
        const auto k = WordIndex(value, kFix);
        if (!k) return false;
        bool* boxes[4] = {&s.Fixing.FirstEndsIn0, &s.Fixing.SecondEndsIn0, &s.Fixing.FirstEndsIn00,
                          &s.Fixing.SecondEndsIn00};
        *boxes[*k] = true;
        // first10 and first100 exclude each other, as second10 and second100 do
        return !(s.Fixing.FirstEndsIn0 && s.Fixing.FirstEndsIn00) &&
               !(s.Fixing.SecondEndsIn0 && s.Fixing.SecondEndsIn00);
    }
    if (name == "three") {
        const auto k = WordIndex(value, kThreeKindWords);
        if (!k) return false;
        s.ThreeTermMode = 1;
        s.ThreeTermKind = *k;
        return true;
    }
    if (name == "blank") return ReadBlank(value, s);
    if (name == "problems") {
        if (value != "10" && value != "20") return false;
        s.ProblemCount = value == "10" ? 10 : 20;
        return true;
    }
    if (name == "number") {
        const auto n = TryStrToInt(value);
        if (n) s.ProblemNumber = *n;
        return n.has_value();
    }
    if (name == "sheets") {
        const auto n = TryStrToInt(value);
        // The range is checked before storing, so set.sheets never takes a count from the link
        // outside 1 to kMaxClassSetSheets.
        if (!n || *n < 1 || *n > kMaxClassSetSheets) return false;
        set.sheets = *n;
        return true;
    }
    if (name == "answers") {
        const auto k = WordIndex(value, kAnswers);
        if (k) set.answers = static_cast<AnswerPlacement>(*k);
        return k.has_value();
    }
    if (name == "seed") {
        set.seed = ReadSeed(value);
        return set.seed.has_value();
    }
    return false;
}

std::string Refusal(std::string_view part) { return "リンクの「" + std::string(part) + "」は読めません"; }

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
    std::string_view last;
    for (std::string_view part : Parts(fragment)) {
        if (!ReadPart(part, set, seen)) return {std::nullopt, Refusal(part)};
        // Remembers whichever of the two parts came later, so that a refusal of their combination
        // below has a part to quote.
        if (part.substr(0, 7) == "number=" || part.substr(0, 7) == "sheets=") last = part;
    }
    // Checked after the loop because "number" and "sheets" may come in either order, and each can
    // be acceptable alone while together they run past the largest sheet number.
    if (LastSheetNumber(set.settings.ProblemNumber, set.sheets) > kLargestSheetNumber) {
        return {std::nullopt, Refusal(last)};
    }
    return {set, {}};
}

std::string LinkOf(const SharedSet& set) {
    const Settings& s = set.settings;
    const auto range = [](int32_t a, int32_t b) { return IntToStr(a) + ".." + IntToStr(b); };
    std::string out = s.Operation == kSubtraction ? "sub" : "add";
    out += "&first=" + range(s.FirstMin, s.FirstMax);
    out += "&second=" + range(s.SecondMin, s.SecondMax);
    out += "&answer=" + range(s.AnswerMin, s.AnswerMax);
    const std::optional<ThreeKind> kind =
        s.ThreeTermMode == 1 ? ThreeKindOf(s.ThreeTermKind) : std::nullopt;
    // A three-term kind takes the place of the carry and fix parts, which are then left out. They
    // are also left out together when CarryMode is outside 0 to 2, which keeps the index into
    // kCarry in bounds.
    if (kind) {
        out += "&three=" + std::string(RowOf(*kind).word);
    } else if (s.CarryMode >= 0 && s.CarryMode < 3) {
        out += "&carry=" + std::string(kCarry[static_cast<std::size_t>(s.CarryMode)]);
        const bool boxes[4] = {s.Fixing.FirstEndsIn0, s.Fixing.SecondEndsIn0,
                               s.Fixing.FirstEndsIn00, s.Fixing.SecondEndsIn00};
        for (std::size_t k = 0; k < 4; ++k) {
            if (boxes[k]) out += "&fix=" + std::string(kFix[k]);
        }
    }
    out += "&problems=" + std::string(s.ProblemCount == 10 ? "10" : "20");
    out += "&number=" + IntToStr(s.ProblemNumber);
    out += "&sheets=" + IntToStr(set.sheets);
    out += "&answers=" + std::string(kAnswers[static_cast<std::size_t>(set.answers)]);
    // Without a seed the part is omitted, because ReadSeed refuses an empty value.
    if (set.seed) out += "&seed=" + std::to_string(*set.seed);
    out += SheetFormParts(s);
    return out;
}

}  // namespace hakorune::web
