// The page's address fragment: the settings, the class set and the seed in the command line's
// option names, so that a shared address gives what `hakorune make` gives for the same options:
//   add&first=1..9&second=1..9&answer=2..10&carry=mixed&problems=20&number=5&sheets=30&answers=end&seed=7
// Parts are joined by "&"; "add", "sub", "score" (the score box) and "large" (large print) stand alone, "fix=" may
// repeat; "blank=first" places the blank; "grid=10" or "grid=5" makes a 百ます sheet, which reads
// no carry, fix, three, problems, blank or score part (none is written for it). What a part
// leaves out is the command line's default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "address/settings_reading.h"
#include "model/mixed.h"
#include "model/settings_text.h"
#include "sheet/class_set_pages.h"
#include "texts/outcome_texts.h"

namespace hakorune {

// The fragment, or the message the page shows for the first part it cannot read
// ("リンクの「carry=some」は読めません"). The word "practice", once, alone, asks the page to open
// a sheet of the set for the pupil to do (practice/practice_screen.h): the one "sheet=" names by
// its 問題No. ("sheet=7" with "number=5" is the set's third), else the first. "sheet=" goes
// with "practice" only, and names a sheet of the set or is refused.
// The word "weak", once, alone, marks the address a にがて practice is recorded with
// (address/practice_link.h): the form practised with the にがて's own seed.
struct LinkReading {
    std::optional<SetOptions> set;
    std::string refusal;
    bool practice = false;
    bool weak = false;
    int32_t sheet = 0;  // the sheet to practise, from 0
};
inline constexpr std::string_view kPracticeWord = "practice";
inline constexpr std::string_view kWeakWord = "weak";
inline constexpr std::string_view kSheetPart = "sheet=";
LinkReading ReadLink(std::string_view fragment);

// The fragment for `set`: every part written out that its sheets read, the ranges as the
// settings hold them.
std::string LinkOf(const SetOptions& set);

// ---- Mixed sheets (model/mixed.h) ----
// A mixed sheet's address names the sheet's own choices as above and holds each of its parts
// in a part of its own, "part=", the part's words (address/settings_reading.h, ReadPartWords)
// joined by ";":
//   order=mixed&number=5&sheets=30&answers=end&seed=7&score&large
//     &part=add;first=1..9;second=1..9;answer=2..10;carry=mixed;problems=10
//     &part=sub;first=11..18;second=2..9;answer=2..9;carry=all;problems=10
// (on one line). The parts stand in their order; "order" is "parts" when left out. "score"
// (the score box) and "large" (large print) are the whole sheet's and stand alone; an address
// written before large print was the sheet's has neither and reads as it did.

struct MixedSet {
    MixedSettings settings;
    int32_t sheets = 1;
    AnswerPlacement answers = AnswerPlacement::kNone;
    std::optional<uint64_t> seed;
    friend bool operator==(const MixedSet&, const MixedSet&) = default;
};

// Whether a fragment is a mixed sheet's: it has a "part=".
bool IsMixedLink(std::string_view fragment);


// The fragment, or the message for the first part that cannot be read (the word of a part
// named with the part, as the command line names it), for parts that do not make a sheet
// (too many, counts that do not add up) and for a last sheet numbered too far. The word
// "practice", once, alone, asks for the set's first sheet to practise, and "weak" marks a
// にがて's address, as ReadLink reads them.
struct MixedLinkReading {
    std::optional<MixedSet> set;
    std::string refusal;
    bool practice = false;
    bool weak = false;
    int32_t sheet = 0;  // the sheet to practise, from 0, as ReadLink's
};
MixedLinkReading ReadMixedLink(std::string_view fragment, Language language = Language::kJapanese);
std::string MixedLinkOf(const MixedSet& set);

// The mixed settings as the one text the faces keep for the last settings: the address's form
// without the set's sheets, keys and seed ("order=mixed&number=1&part=...&part=..."); read
// back whole or not at all.
std::string MixedSettingsText(const MixedSettings& mixed);
std::optional<MixedSettings> MixedSettingsOfText(std::string_view text);
// The same text kept of a mix in progress: read back as it stands, whether or not its counts
// add up to a sheet; nothing when a part or a word of it cannot be read.
std::optional<MixedSettings> MixedDraftOfText(std::string_view text);

}  // namespace hakorune
