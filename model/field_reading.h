// How numbers, ranges and words given as text become settings: the rules every face reads by.
// The refusals and their texts are in address/settings_reading.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/settings.h"
#include "model/settings_rules.h"
#include "model/worksheet.h"

namespace hakorune {

// The two rules a number is read by; both stay, each where it has always been used.
enum class NumberRule {
    kWindow,  // the settings window's seven fields: StrToInt exactly (no blank after it)
    kTyped,   // our own fields (the class-set dialog, the command line, the page's address):
              // ReadTypedInteger (full-width digits and signs, blanks around the number)
};
std::optional<int32_t> ReadNumber(std::string_view text, NumberRule rule);

// The six range texts in the window's order: 第１項 from, to; 第２項 from, to; 答え from, to.
using RangeTexts = std::array<std::string_view, 6>;

// All six read in that order before any is used: the bounds, or the index of the first text
// that holds no number.
struct BoundsReading {
    std::array<int32_t, 6> bounds{};
    std::optional<std::size_t> bad;
};
BoundsReading ReadBounds(const RangeTexts& texts, NumberRule rule);

// The six bounds, in the order above, written into the settings' ranges.
void SetBounds(Settings& settings, const std::array<int32_t, 6>& bounds);

// "MIN..MAX": two numbers read by the typed rule around the first "..", in either order.
// Nothing when the text is not such a range.
struct Range {
    int32_t min;
    int32_t max;
};
std::optional<Range> ParseRange(std::string_view text);

// A random seed: a whole number from 0 to 2^64 - 1, read by the typed rule (ReadTypedUnsigned).
std::optional<uint64_t> ReadSeed(std::string_view text);

// The command line's and the shared address's words for the choices, in code order (the
// three-number kinds' are kThreeKindWords).
inline constexpr std::array<std::string_view, 3> kCarryWords{"none", "all", "mixed"};
inline constexpr std::array<std::string_view, 4> kFixWords{"first10", "second10", "first100",
                                                           "second100"};
// The digit-fixing boxes' captions in the windows (the settings window's ckb1..ckb4, the
// page's), in the same order as kFixWords.
inline constexpr std::array<std::string_view, 4> kFixCaptions{"第1項の0固定", "第2項の0固定",
                                                              "第1項の00固定", "第2項の00固定"};
inline constexpr std::array<std::string_view, 3> kAnswerWords{"none", "after", "end"};
// The problem counts a sheet may have, as words.
inline constexpr std::array<std::string_view, 2> kProblemCountWords{"10", "20"};

// A range as the command line writes it: "1..9".
std::string RangeText(int32_t min, int32_t max);

// The checked boxes' words in box order, each after `before` (" --fix ", "&fix=").
std::string FixOptions(const DigitFixing& fixing, std::string_view before);

// The index of `word` in `words`; nothing when it is none of them.
std::optional<int32_t> WordIndex(std::string_view word, std::span<const std::string_view> words);

// Digit-fixing box 0 to 3 (first ends in 0, second ends in 0, first ends in 00, second ends in
// 00), and the box of the same number it excludes: a number ends in 0 or in 00, not both.
bool& BoxOf(DigitFixing& fixing, int32_t box);
constexpr int32_t TwinOf(int32_t box) { return (box + 2) % 4; }

// The operation, carry rule, mode and kind, and boxes the window's choices put in effect: a
// group without a choice keeps the worksheet's (the heading of three-number problems).
Settings ChoicesInEffect(const WindowChoices& choices, const Worksheet& sheet);

}  // namespace hakorune
