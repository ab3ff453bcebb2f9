// Where a two-number problem's blank goes: at the answer (the sheet as it always was,
// "① 5＋2"), in place of the first or the second number ("① □＋2＝7", "① 5＋□＝7"), or
// mixed, each problem's own place drawn at random. Three-number problems are always shown
// with their answer to write, whatever the choice. The blank is how a problem is shown: the
// problems drawn, their distinctness and their count do not depend on it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/random.h"
#include "model/settings.h"

namespace hakorune {

struct Worksheet;

// The choice's codes, in the order every face lists them (the menu, --blank, the page).
inline constexpr int32_t kBlankAtAnswer = 0;
inline constexpr int32_t kBlankAtFirst = 1;
inline constexpr int32_t kBlankAtSecond = 2;
inline constexpr int32_t kBlankMixed = 3;

struct BlankChoice {
    int32_t code;
    std::string_view word;     // the command line's and the shared address's word
    std::string_view caption;  // the menu's entry and the page's choice
};

inline constexpr std::array<BlankChoice, 4> kBlankChoices{{
    {kBlankAtAnswer, "answer", "答えをかく"},
    {kBlankAtFirst, "first", "□が1つめ"},
    {kBlankAtSecond, "second", "□が2つめ"},
    {kBlankMixed, "mixed", "まぜる"},
}};

// Said where the choice is made: three-number problems keep the answer to write.
inline constexpr std::string_view kBlankNote = "3つの数の計算は答えをかく形のまま";

// Whether each problem of these settings gets its own place of the blank, drawn at random:
// the choice is mixed and the problems have two numbers.
constexpr bool MixesBlanks(const Settings& settings) {
    return settings.BlankPlace == kBlankMixed && settings.ThreeTermMode != 1;
}

// The choice a word names ("second"), or nothing.
std::optional<int32_t> BlankOfWord(std::string_view word);
// The word of a choice's code; "answer" for a code no choice has.
std::string_view WordOfBlank(int32_t code);

// Where slot `slot`'s blank stands on `sheet`: kBlankAtAnswer, kBlankAtFirst or
// kBlankAtSecond. Three-number problems have it at the answer; a sheet of mixed places, and a
// sheet made of parts (model/mixed.h), reads the slot's own place from SlotBlanks.
int32_t BlankOf(const Worksheet& sheet, int32_t slot);

// `count` places for a mixed sheet: the three places as evenly as the count allows (no place
// more than once more often than another), in an order shuffled with `random` (count - 1
// draws).
std::vector<int32_t> DrawBlankPlaces(int32_t count, RandomSource& random);

// The mixed places of slots 1 .. ProblemCount of `sheet`, drawn when its choice is
// kBlankMixed and it holds two-number problems; no draw otherwise.
void DrawSheetBlanks(Worksheet& sheet, RandomSource& random);

}  // namespace hakorune
