/*
 * Builds the list of problems a pupil is asked from a sheet or a seeded set, marks the answers one
 * by one, and makes the texts shown on the way. The set functions draw the sheets again from the
 * seed and hand one of them to PracticeItemsOf, which goes through PracticeItemOf to settle the
 * number expected for each problem. PracticeRun then walks that list: Answer gathers the tries at
 * the current problem in pending_ and moves them to result_ once the problem is closed. RetryItems
 * turns a result back into a list for another run.
 */
#include "practice/practice.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/convert.h"
#include "base/random.h"
#include "model/blank.h"
#include "model/class_set.h"
#include "model/grid.h"
#include "model/mixed.h"
#include "model/problem_space.h"
#include "model/three_term_kinds.h"
#include "sheet/class_set_pages.h"

namespace hakorune {

PracticeItem PracticeItemOf(const Settings& settings, const TProblem& p, int32_t blank) {
    // A grid's cell: the answer to write, whatever else the settings say.
    if (IsGrid(settings)) return {.problem = p, .blank = kBlankAtAnswer, .expected = p.Answer};
    // A three-number problem is asked for its answer whatever `blank` says, so the switch below
    // must look at item.blank and not at the parameter.
    PracticeItem item{.problem = p, .blank = settings.ThreeTermMode == 1 ? kBlankAtAnswer : blank};
    switch (item.blank) {
        case kBlankAtFirst:
            item.expected = p.First;
            break;
        case kBlankAtSecond:
            item.expected = p.Second;
            break;
        default:
            item.expected = AnswerOf(Worksheet(settings), p);
            break;
    }
    return item;
}

std::vector<PracticeItem> PracticeItemsOf(const Worksheet& sheet) {
    std::vector<PracticeItem> items;
    if (IsGrid(sheet)) {
        // The heads are in slots 1 .. GridSize: row k's in First, column k's in Second.
        const int32_t n = std::min(sheet.GridSize, sheet.ProblemCount);
        // With row heads 3 and 5 and column heads 1 and 4, an addition grid gives 3＋1, 3＋4, 5＋1,
        // 5＋4, in that order. A slot serves twice: its First heads a row and its Second a column.
        for (int32_t row = 1; row <= n; ++row) {
            for (int32_t column = 1; column <= n; ++column) {
                const TProblem cell{.First = sheet.Problems[row].First,
                                    .Second = sheet.Problems[column].Second,
                                    .Answer = static_cast<int32_t>(GridCell(sheet, row, column))};
                PracticeItem item = PracticeItemOf(sheet, cell, kBlankAtAnswer);
                item.row = row;
                item.column = column;
                items.push_back(item);
            }
        }
        return items;
    }
    for (int32_t slot = 1; slot <= sheet.ProblemCount; ++slot) {
        PracticeItem item =
            PracticeItemOf(SlotSettings(sheet, slot), sheet.Problems[slot], BlankOf(sheet, slot));
        // Slots count from 1 but SlotParts from 0, so slot 1 finds its part at index 0. On a sheet
        // without parts the list is not touched and the item keeps part 0.
        if (sheet.PartCount > 0) item.part = sheet.SlotParts[static_cast<std::size_t>(slot - 1)];
        items.push_back(item);
    }
    return items;
}

std::vector<PracticeItem> PracticeItemsOfSet(const SetOptions& set, int32_t sheet) {
    if (!set.seed || sheet < 0 || sheet >= set.sheets) return {};
    if (IsGrid(set.settings) ? CheckGrid(set.settings) != GridFit::kFits
                             : CountAdmissible(set.settings) == 0)
        return {};
    Mt64Random random(*set.seed);
    // The whole set is drawn even though one sheet is wanted. The draw does not depend on `sheet`,
    // so indexes 0 and 1 give two sheets of one and the same set.
    const ClassSet drawn =
        DrawClassSet(set.settings, set.settings.ProblemCount, set.sheets, random);
    const ClassSetPages pages(set.settings, drawn, set.settings.ProblemNumber,
                              AnswerPlacement::kNone);
    return PracticeItemsOf(pages.SheetAt(sheet));
}

std::vector<PracticeItem> PracticeItemsOfMixedSet(const MixedSet& set, int32_t sheet) {
    if (!set.seed || sheet < 0 || sheet >= set.sheets) return {};
    if (CheckMixed(set.settings).fit != MixedFit::kFits) return {};
    // One part without problems empties the whole practice; the other parts are not practised
    // alone.
    for (const Settings& part : set.settings.parts) {
        if (CountAdmissible(part) == 0) return {};
    }
    Mt64Random random(*set.seed);
    const MixedClassSet drawn = DrawMixedClassSet(set.settings, set.sheets, random);
    const ClassSetPages pages(set.settings, drawn, set.settings.ProblemNumber,
                              AnswerPlacement::kNone);
    return PracticeItemsOf(pages.SheetAt(sheet));
}

// The reference points into `parts`, or to a static default when `parts` is empty, so the caller
// must keep `parts` alive while using it.
const Settings& ItemSettings(const std::vector<Settings>& parts, const PracticeItem& item) {
    static const Settings kNone{};
    if (parts.empty()) return kNone;
    const bool named = item.part >= 0 && static_cast<std::size_t>(item.part) < parts.size();
    return parts[named ? static_cast<std::size_t>(item.part) : 0];
}

std::string PracticeText(const Settings& settings, const PracticeItem& item) {
    constexpr std::string_view kBox = "□";
    constexpr std::string_view kEquals = "＝";
    const TProblem& p = item.problem;
    // Grids are left out because their cells are two-number problems even when ThreeTermMode is 1;
    // PracticeItemOf gives the grid the same precedence.
    if (settings.ThreeTermMode == 1 && !IsGrid(settings)) {
        const ThreeKindRow row = RowOf(SheetKindOf(settings.ThreeTermKind));
        return IntToStr(p.First) + std::string(row.firstSign) + IntToStr(p.Second) +
               std::string(row.secondSign) + IntToStr(p.Third) + std::string(kEquals) +
               std::string(kBox);
    }
    const std::string sign(settings.Operation == kAddition ? three_kind_detail::kPlus
                                                           : three_kind_detail::kMinus);
    const std::string first = item.blank == kBlankAtFirst ? std::string(kBox) : IntToStr(p.First);
    const std::string second =
        item.blank == kBlankAtSecond ? std::string(kBox) : IntToStr(p.Second);
    // Exactly one of the three places holds the box. For 9－4＝5 with the blank at the first number
    // the text is "□－4＝5"; a blank code that is neither of the two numbers puts the box at the
    // answer.
    const std::string answer = item.blank == kBlankAtFirst || item.blank == kBlankAtSecond
                                   ? IntToStr(p.Answer)
                                   : std::string(kBox);
    return first + sign + second + std::string(kEquals) + answer;
}

bool PracticeTakesMinus(const std::vector<PracticeItem>& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const PracticeItem& item) { return item.expected < 0; });
}

std::size_t PracticeEntryDigits(const std::vector<PracticeItem>& items) {
    std::size_t digits = 1;
    for (const PracticeItem& item : items) {
        const std::string text = IntToStr(item.expected);
        // The minus sign is no digit: 7, -12 and 105 count as 1, 2 and 3, so the entry takes 3.
        digits = std::max(digits, text.size() - (item.expected < 0 ? 1 : 0));
    }
    return digits;
}

std::string PracticeScoreText(int32_t total, int32_t right) {
    return std::to_string(total) + "もんちゅう " + std::to_string(right) + "もん " +
           std::string(kPracticeRight);
}

std::string PracticeTimeText(int64_t ms) {
    // 83,999 ms are 83 whole seconds, shown as 1 minute 23; exactly 60,000 ms show 1 minute and 0
    // seconds.
    const int64_t seconds = ms < 0 ? 0 : ms / 1000;
    const std::string rest = std::to_string(seconds % 60) + "びょう";
    if (seconds < 60) return rest;
    return std::to_string(seconds / 60) + "ぷん " + rest;
}

std::string PracticeWrongText(std::string_view problemText, int32_t expected, int32_t given) {
    return std::string(problemText) + "　こたえ " + IntToStr(expected) + "（きみのこたえ " +
           IntToStr(given) + "）";
}

std::string PracticeShownAnswer(int32_t expected) { return "こたえは " + IntToStr(expected); }

int32_t PracticeResult::Right() const {
    int32_t right = 0;
    for (const AnsweredItem& a : answered) right += a.right ? 1 : 0;
    return right;
}

int64_t PracticeResult::Ms() const {
    int64_t ms = 0;
    for (const AnsweredItem& a : answered) ms += a.ms;
    return ms;
}

PracticeRun::PracticeRun(std::vector<PracticeItem> items) : items_(std::move(items)) {}

// Where 7 is expected, a 5 after 3,000 ms gives kTryAgain, and a 7 after 2,000 ms more gives
// kRight. The result then holds one entry with answers 5 and 7, 5,000 ms, and right set.
Mark PracticeRun::Answer(int32_t value, int64_t ms) {
    if (Done()) throw std::logic_error("PracticeRun::Answer after the last problem");
    const PracticeItem& item = items_[current_];
    pending_.item = item;
    pending_.answers.push_back(value);
    pending_.ms += std::clamp<int64_t>(ms, 0, kMaxAnswerMs);
    pending_.right = value == item.expected;
    // The first wrong answer leaves pending_ and current_ as they are, so the next call adds to
    // the same entry, finds two answers there and closes the problem either way.
    if (!pending_.right && pending_.answers.size() == 1) return Mark::kTryAgain;
    const Mark mark = pending_.right ? Mark::kRight : Mark::kWrong;
    result_.answered.push_back(std::move(pending_));
    // Moving from pending_ leaves its ms unchanged, so without this reset the next problem would
    // start with the time of this one.
    pending_ = AnsweredItem{};
    ++current_;
    return mark;
}

std::vector<PracticeItem> RetryItems(const PracticeResult& result, bool onlyWrong) {
    std::vector<PracticeItem> items;
    for (const AnsweredItem& a : result.answered) {
        // A problem got right at the second try has `right` set and is therefore not among the
        // wrong ones.
        if (!onlyWrong || !a.right) items.push_back(a.item);
    }
    return items;
}

}  // namespace hakorune
