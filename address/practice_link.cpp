/*
 * Builds the addresses that practices are recorded and opened with, and reads such addresses back.
 * The writers add words to the links of address/share_link.h: PracticeTail the sheet's number and
 * the practice word, WeakAddressOf the weak word. The readers first ask IsMixedLink which form
 * they hold, since a plain link and a mixed one have separate readers.
 */
#include "address/practice_link.h"

#include <algorithm>

#include "address/share_link.h"
#include "base/convert.h"
#include "model/grid.h"

namespace hakorune {

std::string PracticeAddressOf(const SetOptions& set) {
    std::string address = LinkOf(set);
    if (IsGrid(set.settings)) {
        const LinkReading said = ReadLink(address);
        if (!said.set || said.set->settings.GridSize != set.settings.GridSize)
            address += "&grid=" + IntToStr(set.settings.GridSize);
    }
    return address;
}

namespace {

// The words that end a practice link: the sheet's 問題No. and "practice".
std::string PracticeTail(int32_t first, int32_t sheet) {
    std::string tail = "&";
    tail += kSheetPart;
    // Added in 64 bits, since a large first number plus the sheet's index could overflow int32_t;
    // first 7 and sheet 2 give 9.
    tail += std::to_string(int64_t{first} + sheet);
    tail += '&';
    tail += kPracticeWord;
    return tail;
}

}  // namespace

std::string PracticeLinkOf(const SetOptions& set, int32_t sheet) {
    return PracticeAddressOf(set) + PracticeTail(set.settings.ProblemNumber, sheet);
}

std::string MixedPracticeAddressOf(const MixedSet& set) { return MixedLinkOf(set); }

std::string MixedPracticeLinkOf(const MixedSet& set, int32_t sheet) {
    return MixedPracticeAddressOf(set) + PracticeTail(set.settings.ProblemNumber, sheet);
}

std::string WeakAddressOf(const Settings& settings, uint64_t seed) {
    return PracticeAddressOf(SetOptions{settings, 1, AnswerPlacement::kNone, seed}) + "&" +
           std::string(kWeakWord);
}

std::string WeakAddressOf(const MixedSettings& mixed, uint64_t seed) {
    return MixedPracticeAddressOf(MixedSet{mixed, 1, AnswerPlacement::kNone, seed}) + "&" +
           std::string(kWeakWord);
}

bool IsWeakAddress(std::string_view address) {
    // Most addresses have no such word: they are told without being read.
    bool named = false;
    for (std::size_t at = 0; at <= address.size() && !named;) {
        // For the last part find gives npos, which min turns into the text's size; `at` then
        // becomes size + 1 and ends the loop.
        const std::size_t end = std::min(address.find('&', at), address.size());
        // The whole part must match, so a longer part that merely starts with the word does not
        // count.
        named = address.substr(at, end - at) == kWeakWord;
        at = end + 1;
    }
    if (!named) return false;
    if (IsMixedLink(address)) {
        const MixedLinkReading link = ReadMixedLink(address);
        return link.set && link.weak;
    }
    const LinkReading link = ReadLink(address);
    return link.set && link.weak;
}

std::optional<std::vector<Settings>> PracticeSettingsOf(std::string_view address) {
    if (IsMixedLink(address)) {
        const MixedLinkReading link = ReadMixedLink(address);
        if (!link.set) return std::nullopt;
        return link.set->settings.parts;
    }
    const LinkReading link = ReadLink(address);
    if (!link.set) return std::nullopt;
    // A plain link gives a list of one, so a caller can go through both forms alike.
    return std::vector<Settings>{link.set->settings};
}

}  // namespace hakorune
