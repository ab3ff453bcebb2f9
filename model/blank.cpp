/*
 * Looks up the blank choices' words and codes in one table and settles each slot's blank. On a
 * mixed sheet DrawSheetBlanks must run before BlankOf, which reads back the places it stored in
 * SlotBlanks.
 */
#include "model/blank.h"

#include <algorithm>
#include <utility>

#include "model/worksheet.h"

namespace hakorune {

std::optional<int32_t> BlankOfWord(std::string_view word) {
    for (const BlankChoice& choice : kBlankChoices) {
        if (choice.word == word) return choice.code;
    }
    return std::nullopt;
}

std::string_view WordOfBlank(int32_t code) {
    for (const BlankChoice& choice : kBlankChoices) {
        if (choice.code == code) return choice.word;
    }
    return kBlankChoices.front().word;
}

int32_t BlankOf(const Worksheet& sheet, int32_t slot) {
    if (SlotSettings(sheet, slot).ThreeTermMode == 1) return kBlankAtAnswer;
    const int32_t place =
        sheet.PartCount > 0 || MixesBlanks(sheet) ? sheet.SlotBlanks[slot] : sheet.BlankPlace;
    // Any other code, kBlankMixed included, falls back to the answer, so callers get one of three
    // places.
    return place == kBlankAtFirst || place == kBlankAtSecond ? place : kBlankAtAnswer;
}

std::vector<int32_t> DrawBlankPlaces(int32_t count, RandomSource& random) {
    constexpr int32_t kPlaces[] = {kBlankAtAnswer, kBlankAtFirst, kBlankAtSecond};
    std::vector<int32_t> places;
    // Dealt in turn, so 10 problems give 4, 3 and 3, the extra one at the answer.
    for (int32_t k = 0; k < count; ++k) places.push_back(kPlaces[k % 3]);
    // Fisher-Yates from the back
    for (std::size_t k = places.size(); k > 1; --k) {
        std::swap(places[k - 1], places[random.R(static_cast<uint32_t>(k))]);
    }
    return places;
}

void DrawSheetBlanks(Worksheet& sheet, RandomSource& random) {
    if (!MixesBlanks(sheet)) return;
    // A negative count draws nothing, and a large one stops at the last slot.
    const int32_t count = std::clamp(sheet.ProblemCount, 0, ProblemSlots::kCount);
    const std::vector<int32_t> places = DrawBlankPlaces(count, random);
    for (int32_t slot = 1; slot <= count; ++slot) {
        // Slots count from 1, places from 0.
        sheet.SlotBlanks[slot] = places[static_cast<std::size_t>(slot - 1)];
    }
}

}  // namespace hakorune
