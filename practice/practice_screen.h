// The pupil's practice screen on the page: what a practice link opens, the pad's entry, each
// answer marked (practice/practice.h), what the screen shows before and after a mark, the clock,
// the result, the record to store, and the practices that follow (again, or にがて). The page
// passes taps, keys and times and shows what this answers; it decides nothing.
//
// A practice link is a page address with the word "practice" (address/share_link.h): it opens on
// the problems of the sheet its "sheet=" names (the address's first when it names none), the
// sheet `hakorune make` draws for the same options and seed (PracticeItemsOfSet).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "address/practice_link.h"
#include "address/settings_reading.h"
#include "model/settings.h"
#include "practice/practice.h"
#include "practice/practice_record.h"
#include "practice/weak_sheet.h"

namespace hakorune {

// ---- The texts of the screen, beside those of practice/practice.h ----
inline constexpr std::string_view kPracticeCopyLink = "れんしゅうのリンクをコピー";
inline constexpr std::string_view kPracticeShowClock = "じかんをみせる";
inline constexpr std::string_view kPracticeBack = "もどる";
inline constexpr std::string_view kPracticeMinusKey = "マイナス";
inline constexpr std::string_view kPracticeTitle = "れんしゅう";
inline constexpr std::string_view kPracticeResultTitle = "けっか";
inline constexpr std::string_view kPracticeWrongListTitle = "まちがえた もんだい";
inline constexpr std::string_view kPracticeEntryName = "きみのこたえ";
inline constexpr std::string_view kPracticeClockName = "じかん";
// 「にがてなもんだいを れんしゅう」 pressed in the middle of a practice: what it asks first, and
// its two answers (つづける, the practice kept, is the one offered first).
inline constexpr std::string_view kPracticeWeakAsk =
    "いまの れんしゅうを やめて、にがてな もんだいを れんしゅうしますか？";
inline constexpr std::string_view kPracticeWeakAskYes = "にがてを れんしゅうする";
inline constexpr std::string_view kPracticeWeakAskNo = "つづける";
// A practice link that cannot be practised, in words a pupil can read; the teacher's words why
// (PracticeOpening::why) stay apart, under kPracticeForTeacher.
inline constexpr std::string_view kPracticeNoSeed =
    "この れんしゅうの リンクには もんだいを きめる かずが ありません。"
    "せんせいに れんしゅうの リンクを もういちど もらってください。";
inline constexpr std::string_view kPracticeNoProblems =
    "この れんしゅうの リンクの せっていでは もんだいが つくれません。"
    "せんせいに れんしゅうの リンクを もういちど もらってください。";
inline constexpr std::string_view kPracticeUnreadable =
    "この れんしゅうの リンクは よめません。"
    "せんせいに れんしゅうの リンクを もういちど もらってください。";
inline constexpr std::string_view kPracticeForTeacher = "せんせいへ";
// The teacher's words for a practice link without a seed.
inline constexpr std::string_view kPracticeNoSeedWhy =
    "リンクに「seed=」がないので、問題が決まりません。";

// How long the answered problem stays shown with its mark before the next one comes (the page
// shows the next at once when a key is pressed meanwhile); a grid shows the next cell at once.
inline constexpr int32_t kPracticeRightPauseMs = 700;
inline constexpr int32_t kPracticeWrongPauseMs = 2000;

// Where the pupil is: 「3 / 20」, the problem now shown counted from 1.
std::string PracticeProgressText(std::size_t current, std::size_t count);
// A problem as a screen reader is told of it when it is shown: 「3もんめ 5＋□＝7」.
std::string PracticeProblemSaid(std::size_t current, std::string_view problemText);

// A date as the records keep it, ISO 8601 in UTC to the second: "2026-12-16T09:30:05Z", from
// milliseconds since 1970-01-01 UTC.
std::string IsoUtcDate(int64_t epochMs);

// A problem as the screen shows it: the text before and after the box, and what the box holds.
struct PracticeProblemView {
    std::string before;  // "5＋"
    std::string after;   // "＝7"
    std::string box;     // the entry; the answer given, or the right one after a second miss
    std::optional<Mark> mark;
};

// A grid cell as the screen shows it.
enum class CellState { kTodo, kCurrent, kRight, kWrong };
struct PracticeCell {
    std::string text;  // empty to do, the entry for the current cell, else the number given or
                       // (wrong) the right one
    CellState state = CellState::kTodo;
    std::string name;  // the cell as a screen reader says it: "7＋4＝□", "7＋4＝11"
};
struct PracticeGridView {
    int32_t size = 0;
    std::string sign;  // "＋" or "－", in the corner
    std::vector<int32_t> rowHeads;
    std::vector<int32_t> columnHeads;
    std::vector<PracticeCell> cells;  // row by row
};

class PracticeScreen {
public:
    // Nothing to practise.
    PracticeScreen() = default;
    PracticeScreen(const Settings& settings, std::vector<PracticeItem> items, std::string address);
    // A practice of a mixed sheet's problems, each shown and marked by its part's settings.
    PracticeScreen(const MixedSettings& mixed, std::vector<PracticeItem> items, std::string address);

    // The practice of sheet `sheet` (0-based) of `set`; nothing (Count() 0) when it has none.
    static PracticeScreen OfSet(const SetOptions& set, int32_t sheet);
    static PracticeScreen OfMixedSet(const MixedSet& set, int32_t sheet);

    // ---- The pad ----
    // A digit '0'..'9', or '-' (only when TakesMinus, at the front: it comes and goes); false
    // when the key changes nothing (more digits than EntryDigits, a leading zero, a key not
    // there). A key while the problem last answered is shown shows the next (ShowNext).
    bool Type(char key);
    // 「けす」: the last character typed goes.
    bool Erase();
    const std::string& Entry() const { return entry_; }
    bool TakesMinus() const { return takesMinus_; }
    // The most digits the entry takes: the longest number this practice asks for.
    std::size_t EntryDigits() const { return entryDigits_; }
    // 「こたえる」: the entry marked, `ms` after the problem (or 「もういちど」) was shown, and
    // the entry emptied. Nothing when the entry holds no number or the practice is done.
    std::optional<Mark> Answer(int64_t ms);

    // ---- What is shown ----
    std::size_t Count() const { return run_.Count(); }
    std::size_t Current() const { return run_.Current(); }
    bool Done() const { return run_.Done(); }
    bool Empty() const { return run_.Count() == 0; }
    // The problem to answer now, the entry in its box.
    PracticeProblemView CurrentView() const;
    // The problem last answered with its mark (right: the answer given; wrong: the right one).
    std::optional<PracticeProblemView> AnsweredView() const { return answered_; }
    // The status region's words under the problem shown: the last mark's (「せいかい」
    // 「もういちど」「こたえは 2」) while the problem it marks is shown (a grid's: until the
    // next cell's first key), nothing once the next problem is.
    const std::string& Status() const { return status_; }
    // The answered problem's pause is over: the next problem is shown, without the last one's
    // words or view.
    void ShowNext();
    // The problem now shown as a screen reader is told of it (PracticeProblemSaid); "" when done.
    std::string ProblemSaid() const;
    std::optional<Mark> LastMark() const { return lastMark_; }
    // How long the answered problem stays shown after the last mark.
    int32_t PauseMs() const;
    // Whether the screen shows the whole grid: the items are a grid's cells, every one, row
    // by row (a retry of some of its cells is shown a problem at a time).
    bool ShowsGrid() const;
    PracticeGridView Grid() const;
    // The clock: the time the answers took so far, with `sinceShown` of the problem now shown.
    int64_t ClockMs(int64_t sinceShown) const;

    // ---- The result ----
    std::string ScoreText() const;
    std::string TimeText() const;
    // Each wrong problem with the pupil's last answer and the right one.
    std::vector<std::string> WrongTexts() const;
    bool HasWrong() const;
    // The record to store, ended at `epochMs`, with the pupil's name (may be empty).
    PracticeRecord Record(int64_t epochMs, std::string name) const;
    // For a whole grid: 「いちばんはやい …」 from the stored records (this one among them);
    // empty otherwise.
    std::string BestText(const std::vector<PracticeRecord>& records) const;

    // ---- What follows ----
    // Whether 「にがてなもんだいを れんしゅう」 asks first (kPracticeWeakAsk): something of this
    // practice is answered, and it is not done.
    bool WeakAsksFirst() const;
    // The problems answered wrong (or all of them) again, in their order.
    PracticeScreen Retry(bool onlyWrong) const;
    // にがて: WeakItems of the records of these settings, from `seed`.
    PracticeScreen Weak(const std::vector<PracticeRecord>& records, uint64_t seed) const;

    // ---- The practice under way, kept on the device ----
    // The page keeps the practice under way (localStorage) so that a reload, or the tab closed
    // and opened again, resumes it: the same problems, the answers so far and the time. The
    // text names the address the page was opened at (`opened`), the practice's address, its
    // problems, every answer given with its milliseconds, and the time since the problem now
    // shown was shown:
    //   {"format":"hakorune-practice-progress","version":1,"opened":"add&…&practice",
    //    "address":"add&…","items":[{"first":5,…},…],"answers":[[6,4100],[7,900]],"shown":2300}
    std::string ProgressText(std::string_view opened, int64_t sinceShown) const;
    struct Resumed;
    // The practice a progress text holds, when it was kept at the address now opened; nothing
    // for another address, or a text that does not read or does not hold together (a problem
    // its settings do not make, an answer past the last problem).
    static std::optional<Resumed> Resume(std::string_view text, std::string_view opened);

    const Settings& SettingsOf() const { return settings_; }
    // The settings the items are marked by: this practice's alone, or each part's.
    const std::vector<Settings>& Parts() const { return parts_; }
    const std::string& Address() const { return address_; }
    const PracticeResult& Result() const { return run_.Result(); }

private:
    PracticeProblemView ViewOf(const PracticeItem& item) const;

    Settings settings_;
    std::vector<Settings> parts_;  // {settings_}, or each part's of a mixed sheet
    std::optional<MixedSettings> mixed_;
    std::string address_;
    std::vector<PracticeItem> items_;
    PracticeRun run_{{}};
    bool takesMinus_ = false;
    std::size_t entryDigits_ = 1;
    std::string entry_;
    std::string status_;
    std::optional<Mark> lastMark_;
    std::optional<PracticeProblemView> answered_;
    int64_t spent_ = 0;      // the answers' time so far, the current problem's tries included
    std::vector<std::optional<Mark>> marks_;  // each item's mark once it is done
    std::vector<int32_t> given_;              // each item's last answer
    std::vector<std::pair<int32_t, int64_t>> log_;  // every answer given, with its time
};

struct PracticeScreen::Resumed {
    PracticeScreen screen;
    int64_t sinceShown = 0;  // the time the problem now shown had been shown
};
inline constexpr std::string_view kProgressFormat = "hakorune-practice-progress";
inline constexpr int32_t kProgressVersion = 1;

// What a page address comes to for practice: not a practice link; a practice link that cannot
// be practised, with the pupil's words and the teacher's words why; or the practice of the sheet
// it names (its first when it names none).
struct PracticeOpening {
    bool practice = false;
    std::string refusal;  // the pupil's words: hiragana
    std::string why;      // the teacher's: the field that does not read, say; may be empty
    std::optional<PracticeScreen> screen;
};
PracticeOpening OpenPracticeLink(std::string_view fragment);

}  // namespace hakorune
