/*
 * Turns text into numbers, ranges and choice indexes, and choices back into option text. A failed
 * reading comes back as an empty optional, or as the index of the bad text, which leaves its
 * wording to the caller. ReadBounds and ParseRange both read through ReadNumber, but only
 * ParseRange puts its two numbers in order.
 */
#include "model/field_reading.h"

#include <algorithm>

#include "base/convert.h"
#include "model/count_status.h"

namespace hakorune {

std::optional<int32_t> ReadNumber(std::string_view text, NumberRule rule) {
    switch (rule) {
        case NumberRule::kWindow: return TryStrToInt(text);
        case NumberRule::kTyped: return ReadTypedInteger(text);
    }
    // Reached only by a value outside the two enumerators, which then reads as no number.
    return std::nullopt;
}

BoundsReading ReadBounds(const RangeTexts& texts, NumberRule rule) {
    BoundsReading out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::optional<int32_t> value = ReadNumber(texts[i], rule);
        if (!value) {
            // The bounds before this one are already filled in and the later ones are still 0, so
            // `bounds` is complete only while `bad` is empty.
            out.bad = i;
            return out;
        }
        out.bounds[i] = *value;
    }
    return out;
}

void SetBounds(Settings& s, const std::array<int32_t, 6>& bounds) {
    s.FirstMin = bounds[0];
    s.FirstMax = bounds[1];
    s.SecondMin = bounds[2];
    s.SecondMax = bounds[3];
    s.AnswerMin = bounds[4];
    s.AnswerMax = bounds[5];
}

std::optional<Range> ParseRange(std::string_view text) {
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos) return std::nullopt;
    const std::optional<int32_t> a = ReadNumber(text.substr(0, dots), NumberRule::kTyped);
    // Skips both dots: "-5..3" splits into "-5" and "3".
    const std::optional<int32_t> b = ReadNumber(text.substr(dots + 2), NumberRule::kTyped);
    if (!a || !b) return std::nullopt;
    return Range{std::min(*a, *b), std::max(*a, *b)};
}

std::optional<uint64_t> ReadSeed(std::string_view text) { return ReadTypedUnsigned(text); }

std::string RangeText(int32_t min, int32_t max) { return IntToStr(min) + ".." + IntToStr(max); }

std::string FixOptions(const DigitFixing& fixing, std::string_view before) {
    // BoxOf takes a non-const reference, so the boxes are read from a copy.
    DigitFixing boxes = fixing;
    std::string out;
    for (int32_t box = 0; box < static_cast<int32_t>(kFixWords.size()); ++box) {
        if (BoxOf(boxes, box)) out += std::string(before) + std::string(kFixWords[static_cast<std::size_t>(box)]);
    }
    return out;
}

std::optional<int32_t> WordIndex(std::string_view word, std::span<const std::string_view> words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (word == words[i]) return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

bool& BoxOf(DigitFixing& fixing, int32_t box) {
    switch (box) {
        case 0: return fixing.FirstEndsIn0;
        case 1: return fixing.SecondEndsIn0;
        case 2: return fixing.FirstEndsIn00;
        // Any number but 0 to 2 lands here, so callers must keep `box` within 0 to 3.
        default: return fixing.SecondEndsIn00;
    }
}

Settings ChoicesInEffect(const WindowChoices& c, const Worksheet& sheet) {
    // The ranges are not filled in here and keep a new Settings' values; SetBounds writes them.
    Settings s;
    s.Operation = c.Operation >= 0 ? c.Operation : sheet.Operation;
    s.CarryMode = c.CarryMode >= 0 ? c.CarryMode : sheet.CarryMode;
    // The mode follows the window alone, while the kind below falls back to the sheet's even when
    // the mode is 0.
    s.ThreeTermMode = c.ThreeTermKind >= 0 ? 1 : 0;
    s.ThreeTermKind = c.ThreeTermKind >= 0 ? c.ThreeTermKind : sheet.ThreeTermKind;
    s.Fixing = c.Fixing;
    s.ProblemCount = ProblemsOfCountItem(c.Count);
    s.ProblemNumber = sheet.ProblemNumber;
    s.BlankPlace = sheet.BlankPlace;  // the sheet's form is chosen from a menu, into the worksheet
    s.ScoreBox = sheet.ScoreBox;
    s.GridSize = sheet.GridSize;  // a grid too
    s.Large = sheet.Large;        // and the print's size
    return s;
}

}  // namespace hakorune
