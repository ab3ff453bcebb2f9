// れんしゅう: a pupil does a sheet on the screen and each answer is marked as it is given. The
// page shows one problem at a time, passes each answer with the milliseconds it took, and
// shows the mark and, at the end, the result; every rule and every text lives here.
//
// The rule of marking: a right answer (the exact answer, or the number a □ hides) is
// 「せいかい」. The first wrong answer is 「もういちど」; a second wrong answer shows the right
// one, the problem counts as wrong, and the next one comes. Nobody is ranked: the result
// speaks of this pupil's own answers only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "address/settings_reading.h"
#include "address/share_link.h"
#include "model/settings.h"
#include "model/worksheet.h"

namespace hakorune {

// One problem to answer: its numbers, where its blank is (a code of model/blank.h), and the
// number the pupil must give: the answer, or the number the blank hides. A cell of a 百ます
// grid is the problem row head ＋ or － column head, its answer to write, with its row and
// column (1-based; both 0 for a problem of a problem sheet). A problem of a mixed sheet
// (model/mixed.h) names its part (0-based), whose settings show and mark it; 0 elsewhere.
struct PracticeItem {
    TProblem problem;
    int32_t blank = 0;
    int32_t expected = 0;
    int32_t row = 0;
    int32_t column = 0;
    int32_t part = 0;
    friend bool operator==(const PracticeItem&, const PracticeItem&) = default;
};

// The problems of `sheet` (slots 1 .. ProblemCount) in its order, each with its blank as the
// sheet shows it (BlankOf) and the number that blank hides. A grid sheet gives its cells, row
// by row, each row from the left: GridSize × GridSize items. A mixed sheet gives each
// problem with its part, marked by that part's settings.
std::vector<PracticeItem> PracticeItemsOf(const Worksheet& sheet);

// The problems of sheet `sheet` (0-based) of a set with its seed: the sheet `hakorune make`
// draws for the same options, with its blanks. Empty when the set has no seed, has no such
// sheet, or its settings admit no problem.
std::vector<PracticeItem> PracticeItemsOfSet(const SetOptions& set, int32_t sheet);
// The same of a set of mixed sheets: the sheet `hakorune make --part …` draws for the same
// parts and seed, its problems in the sheet's order, each with its part. Empty also when the
// parts make no sheet or one of them admits no problem.
std::vector<PracticeItem> PracticeItemsOfMixedSet(const MixedSet& set, int32_t sheet);

// The settings each item of a practice is shown and marked by: those of its part (`parts`
// holds one setting's settings alone, or each part's of a mixed sheet, in order). An item
// naming no part there takes the first.
const Settings& ItemSettings(const std::vector<Settings>& parts, const PracticeItem& item);

// The item for problem `p` with its blank at `blank` under these settings (operation, kind).
PracticeItem PracticeItemOf(const Settings& settings, const TProblem& p, int32_t blank);

// The problem as the pupil reads it, the blank as "□": "5＋□＝7", "5＋2＝□", "13－3－6＝□";
// a grid's cell as its row head, the sign and its column head: "7＋4＝□".
std::string PracticeText(const Settings& settings, const PracticeItem& item);

// Whether the pad has a minus key: some number the pupil is asked for in `items` is below 0.
// The problems are asked, not the ranges: an answer range reaching below 0 admits no negative
// answer when no problem of the sheet has one.
bool PracticeTakesMinus(const std::vector<PracticeItem>& items);

// The most digits the entry takes: those of the longest number (sign aside) the pupil is asked
// for in `items`, at least 1.
std::size_t PracticeEntryDigits(const std::vector<PracticeItem>& items);

// ---- The texts the pupil reads: hiragana, for first graders ----
inline constexpr std::string_view kPracticeRight = "せいかい";
inline constexpr std::string_view kPracticeTryAgain = "もういちど";
inline constexpr std::string_view kPracticeRetryWrong = "まちがえたもんだいを もういちど";
inline constexpr std::string_view kPracticeRetryAll = "さいしょから もういちど";
inline constexpr std::string_view kPracticeWeak = "にがてなもんだいを れんしゅう";
inline constexpr std::string_view kPracticeButton = "れんしゅう";
inline constexpr std::string_view kPracticeHideClock = "じかんをかくす";
inline constexpr std::string_view kPracticeAnswerKey = "こたえる";
inline constexpr std::string_view kPracticeEraseKey = "けす";

// 「20もんちゅう 18もん せいかい」
std::string PracticeScoreText(int32_t total, int32_t right);
// 「1ぷん 23びょう」; 「45びょう」 under a minute. Whole seconds, the rest dropped.
std::string PracticeTimeText(int64_t ms);
// A wrong problem on the result: 「5＋□＝7　こたえ 2（きみのこたえ 3）」.
std::string PracticeWrongText(std::string_view problemText, int32_t expected, int32_t given);
// The right answer shown after the second wrong one: 「こたえは 2」.
std::string PracticeShownAnswer(int32_t expected);

// The longest time one answer counts for (about 35 years): a clock that jumped cannot make a
// record that does not read back.
inline constexpr int64_t kMaxAnswerMs = int64_t{1} << 40;

// What an answer comes to.
enum class Mark {
    kRight,     // 「せいかい」; the next problem comes
    kTryAgain,  // 「もういちど」: the same problem once more
    kWrong,     // the right answer is shown, the problem is wrong; the next one comes
};

// One problem as it was answered: every answer given, in order, whether it was right at the
// end, and the milliseconds all its answers took.
struct AnsweredItem {
    PracticeItem item;
    std::vector<int32_t> answers;
    bool right = false;
    int64_t ms = 0;
    friend bool operator==(const AnsweredItem&, const AnsweredItem&) = default;
};

struct PracticeResult {
    std::vector<AnsweredItem> answered;  // in the order they were done
    int32_t Total() const { return static_cast<int32_t>(answered.size()); }
    int32_t Right() const;
    int64_t Ms() const;
    friend bool operator==(const PracticeResult&, const PracticeResult&) = default;
};

// One practice over a list of items.
class PracticeRun {
public:
    explicit PracticeRun(std::vector<PracticeItem> items);

    bool Done() const { return current_ >= items_.size(); }
    // The problem to answer now, counted from 0 (Done: the count of items).
    std::size_t Current() const { return current_; }
    const PracticeItem& CurrentItem() const { return items_.at(current_); }
    std::size_t Count() const { return items_.size(); }
    // Marks `value` for the current problem; `ms` is the time since it was shown, or since
    // 「もういちど」 (below 0 counts as 0, above kMaxAnswerMs as that). Must not be called once
    // Done.
    Mark Answer(int32_t value, int64_t ms);
    const PracticeResult& Result() const { return result_; }

private:
    std::vector<PracticeItem> items_;
    std::size_t current_ = 0;
    AnsweredItem pending_;
    PracticeResult result_;
};

// The items to practise again: only those answered wrong, or all of them, in their order.
std::vector<PracticeItem> RetryItems(const PracticeResult& result, bool onlyWrong);

}  // namespace hakorune
