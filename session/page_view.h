// What the page shows of its form and of the set shown (session/page_form.h, set_state.h):
// the controls as checked and enabled, the count lines, the list of parts, and the address.
// Pure: the same form and set always show the same.
//
// The controls show the carry rule and the heading that are made, and a control that has no
// effect is disabled; with a grid chosen the page says what it does not read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/settings_rules.h"
#include "session/page_form.h"
#include "session/set_state.h"

namespace hakorune {

// A part of a mixed sheet as the list shows it.
struct PagePart {
    std::string words;      // PartCaption, with the count as its text reads
    std::string count;      // the text of its count of problems, as typed
    std::string countLine;  // its admissible problems, named with the part; or the message
                            // of its count's text (PartCountMessage), said beside it
    bool countWarn = false;
    friend bool operator==(const PagePart&, const PagePart&) = default;
};

// What the page's controls show.
struct PageView {
    WindowChoices choices;  // the radio groups and boxes as checked
    bool rangesEnabled = false;
    bool carryEnabled = true;
    bool fixingEnabled = true;
    bool blankEnabled = true;
    bool countEnabled = true;
    bool scoreBoxEnabled = true;
    bool buttonsEnabled = false;  // プレビュー, まとめて作る, 印刷, PDFをダウンロード
    std::string buttonsWhy;  // why they are disabled
    std::string sign;        // between the first two ranges
    // What the settings admit; empty while a range field does not read (its message is
    // beside it).
    std::string countLine;
    bool countWarn = false;
    int32_t unit = -1;  // the unit the chooser names; -1 its first line
    std::array<std::string, kPageFields> texts;
    // What the page says beside each field of its text (FieldMessage); empty where it reads.
    std::array<std::string, kPageFields> messages;
    int32_t answers = 2;  // 答え: 0 なし, 1 シートごと, 2 最後にまとめて
    int32_t blankPlace = 0;
    bool scoreBox = false;
    int32_t gridSize = 0;  // the grid chosen for the sheet's form; 0 none (blankPlace is)
    std::string gridNote;  // with a grid: what it does not read, said beside the choices
    // The list of parts of a mixed sheet; empty: the page makes sheets of the one setting.
    std::vector<PagePart> parts;
    bool addPartEnabled = true;  // 「パートをたす」: fewer than kMaxParts parts
    int32_t order = 0;           // ならべかた: 0 じゅんに, 1 まぜる (kOrderCaptions)
    // The class set's summary, part by part (MixedSetSummary), while the parts' counts and
    // 枚数 read, after why the counts make no sheet when they do not (CheckParts); and whether
    // a line of it is to be shown as a warning.
    std::vector<std::string> partSummary;
    bool partSummaryWarn = false;
    bool large = false;    // 字の大きさ：大きい
};

// The controls as `form` has them.
PageView ViewOf(const PageForm& form);

// The address fragment: the set's shown, with its seed, or the form's without one; empty while
// the form says no set. While the list holds parts, the mixed set's.
std::string AddressOf(const PageForm& form, const SetState& shown);

}  // namespace hakorune
