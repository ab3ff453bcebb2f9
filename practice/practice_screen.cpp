/*
 * Runs one practice from opening to result: turns keys into an entry, hands entries with their
 * times to run_ for marking, and builds the views, clock, texts and record the page shows or
 * stores. OpenPracticeLink or Resume makes a screen; after that Type fills entry_, Answer marks
 * and empties it, and ShowNext drops the answered problem's view. items_, marks_ and given_ run in
 * parallel by item index, while log_ holds the answers in the order given. ProgressText writes
 * that log, and Resume replays it through Answer, so a resumed screen reaches its state by the
 * same path as a live one.
 */
#include "practice/practice_screen.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "address/share_link.h"
#include "base/convert.h"
#include "base/json.h"
#include "model/grid.h"
#include "practice/best_time.h"

namespace hakorune {

namespace {

// More than one byte long in UTF-8, so code that cuts or replaces the box uses kBox.size(), not 1.
constexpr std::string_view kBox = "□";
// The entry's number; nothing for an entry without a digit or of more than `digits`.
std::optional<int64_t> EntryNumber(std::string_view entry, std::size_t digits) {
    // The minus is taken off before the length is checked, so it uses up no digit: with `digits`
    // 2, "-12" reads as -12 and "123" as nothing.
    const bool negative = !entry.empty() && entry.front() == '-';
    if (negative) entry.remove_prefix(1);
    if (entry.empty() || entry.size() > digits) return std::nullopt;
    int64_t n = 0;
    // Takes for granted that what is left holds digits alone, so callers must pass nothing else.
    for (const char c : entry) n = n * 10 + (c - '0');
    return negative ? -n : n;
}

}  // namespace

std::string PracticeProgressText(std::size_t current, std::size_t count) {
    return std::to_string(current + 1) + " / " + std::to_string(count);
}

std::string PracticeProblemSaid(std::size_t current, std::string_view problemText) {
    return std::to_string(current + 1) + "もんめ " + std::string(problemText);
}

std::string IsoUtcDate(int64_t epochMs) {
    using namespace std::chrono;
    // Years 1970 to 9999: what four digits hold.
    constexpr int64_t kLastMs = 253402300799999;
    // A time outside the range is moved to its nearest end: a negative one gives
    // 1970-01-01T00:00:00Z.
    const sys_time<milliseconds> t{milliseconds{std::clamp<int64_t>(epochMs, 0, kLastMs)}};
    const sys_days day = floor<days>(t);
    const year_month_day date{day};
    // What is left after the whole days is the time of day, rounded down to the second: 1999 ms
    // gives 00:00:01.
    const hh_mm_ss<seconds> time{floor<seconds>(t - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

// Members are initialised in the order the class declares them, so items_ must stay declared
// before run_, takesMinus_, entryDigits_, marks_ and given_, which are all made from it. The
// parameter `items` is already moved from by then.
PracticeScreen::PracticeScreen(const Settings& settings, std::vector<PracticeItem> items,
                               std::string address)
    : settings_(settings),
      parts_{settings},
      address_(std::move(address)),
      items_(std::move(items)),
      run_(items_),
      takesMinus_(PracticeTakesMinus(items_)),
      entryDigits_(PracticeEntryDigits(items_)),
      marks_(items_.size()),
      given_(items_.size()) {}

// Delegates with the first part's settings (defaults when there are no parts), then replaces what
// differs for a mixed sheet. Keeping mixed_ is what lets Retry and Weak build a mixed practice
// again.
PracticeScreen::PracticeScreen(const MixedSettings& mixed, std::vector<PracticeItem> items,
                               std::string address)
    : PracticeScreen(mixed.parts.empty() ? Settings{} : mixed.parts.front(), std::move(items),
                     std::move(address)) {
    // The first part may be a grid; its size is cleared so that ShowsGrid does not take the mixed
    // problems for that grid's cells.
    settings_.GridSize = 0;
    parts_ = mixed.parts;
    mixed_ = mixed;
}

PracticeScreen PracticeScreen::OfSet(const SetOptions& set, int32_t sheet) {
    return PracticeScreen(set.settings, PracticeItemsOfSet(set, sheet), PracticeAddressOf(set));
}

PracticeScreen PracticeScreen::OfMixedSet(const MixedSet& set, int32_t sheet) {
    return PracticeScreen(set.settings, PracticeItemsOfMixedSet(set, sheet),
                          MixedPracticeAddressOf(set));
}

// ---- The pad ----

bool PracticeScreen::Type(char key) {
    if (Done()) return false;
    // Only a problem finished as right or wrong sets answered_. After 「もういちど」 this does nothing,
    // so those words stay while the pupil types again.
    if (answered_) ShowNext();
    const bool negative = !entry_.empty() && entry_.front() == '-';
    if (key == '-') {
        if (!takesMinus_) return false;
        if (negative) {
            entry_.erase(0, 1);
        } else {
            // A minus may come before any digit. The entry "-" alone holds no number, so Answer
            // gives nothing for it.
            entry_.insert(0, 1, '-');
        }
        return true;
    }
    if (key < '0' || key > '9') return false;
    // "0" then 5 becomes "5", and "-0" then 5 becomes "-5".
    std::string next = entry_;
    // No leading zero: a digit after a lone 0 takes its place.
    if (next == "0" || next == "-0") next.pop_back();
    next += key;
    const std::optional<int64_t> n = EntryNumber(next, entryDigits_);
    // next equals entry_ when 0 is typed after a lone 0, which changes nothing. The int32 range is
    // kept because Answer narrows the number to int32_t.
    if (!n || *n < INT32_MIN || *n > INT32_MAX || next == entry_) return false;
    entry_ = std::move(next);
    return true;
}

bool PracticeScreen::Erase() {
    if (entry_.empty()) return false;
    // One byte is one character here, as the entry holds only ASCII digits and a minus.
    entry_.pop_back();
    return true;
}

std::optional<Mark> PracticeScreen::Answer(int64_t ms) {
    const std::optional<int64_t> value = EntryNumber(entry_, entryDigits_);
    if (Done() || !value) return std::nullopt;
    // The index and a copy of the item are taken before run_.Answer, which may move the run on;
    // the view and the mark below belong to the problem just answered.
    const std::size_t index = run_.Current();
    const PracticeItem item = run_.CurrentItem();
    spent_ += std::clamp<int64_t>(ms, 0, kMaxAnswerMs);
    const auto given = static_cast<int32_t>(*value);
    const Mark mark = run_.Answer(given, ms);
    // Logged with the same clamped time that spent_ adds, so replaying the log gives the same
    // total. Every try is logged, a first miss too.
    log_.emplace_back(given, std::clamp<int64_t>(ms, 0, kMaxAnswerMs));
    entry_.clear();
    lastMark_ = mark;
    given_[index] = given;
    // Clears the view of an earlier problem; after 「もういちど」 none takes its place, as the same
    // problem is still to be answered.
    answered_.reset();
    switch (mark) {
        case Mark::kRight:
            status_ = std::string(kPracticeRight);
            answered_ = ViewOf(item);
            answered_->box = IntToStr(given);
            break;
        case Mark::kTryAgain:
            status_ = std::string(kPracticeTryAgain);
            break;
        case Mark::kWrong:
            status_ = PracticeShownAnswer(item.expected);
            answered_ = ViewOf(item);
            answered_->box = IntToStr(item.expected);
            break;
    }
    // A try again leaves marks_ empty for the item, so Grid goes on showing it as the current
    // cell.
    if (answered_) {
        answered_->mark = mark;
        marks_[index] = mark;
    }
    return mark;
}

// ---- What is shown ----

PracticeProblemView PracticeScreen::ViewOf(const PracticeItem& item) const {
    const std::string text = PracticeText(ItemSettings(parts_, item), item);
    // "5＋□＝7" is cut into "5＋" and "＝7". A text without a box goes whole into `before`, and
    // `after` stays empty.
    const std::size_t box = text.find(kBox);
    PracticeProblemView view;
    view.before = text.substr(0, box);
    if (box != std::string::npos) view.after = text.substr(box + kBox.size());
    return view;
}

void PracticeScreen::ShowNext() {
    // Returning here keeps the 「もういちど」 words, which have no answered view. lastMark_ is not
    // cleared either way, since WeakAsksFirst reads it to know that something has been answered.
    if (!answered_) return;
    answered_.reset();
    status_.clear();
}

std::string PracticeScreen::ProblemSaid() const {
    if (Done()) return {};
    return PracticeProblemSaid(run_.Current(),
                               PracticeText(ItemSettings(parts_, run_.CurrentItem()), run_.CurrentItem()));
}

PracticeProblemView PracticeScreen::CurrentView() const {
    if (Done()) return {};
    PracticeProblemView view = ViewOf(run_.CurrentItem());
    view.box = entry_;
    return view;
}

int32_t PracticeScreen::PauseMs() const {
    if (!lastMark_ || ShowsGrid()) return 0;
    switch (*lastMark_) {
        case Mark::kRight: return kPracticeRightPauseMs;
        case Mark::kWrong: return kPracticeWrongPauseMs;
        case Mark::kTryAgain: return 0;
    }
    return 0;
}

// The size alone is not enough: each item must also stand at the place its index gives, because
// Grid reads the heads and cells by index.
bool PracticeScreen::ShowsGrid() const {
    if (!IsGrid(settings_)) return false;
    const auto n = static_cast<std::size_t>(settings_.GridSize);
    if (items_.size() != n * n) return false;
    for (std::size_t k = 0; k < items_.size(); ++k) {
        const GridCellPlace place = GridCellPlaceOf(k, settings_.GridSize);
        if (items_[k].row != place.row || items_[k].column != place.column) return false;
    }
    return true;
}

PracticeGridView PracticeScreen::Grid() const {
    PracticeGridView grid;
    if (!ShowsGrid()) return grid;
    const auto n = static_cast<std::size_t>(settings_.GridSize);
    grid.size = settings_.GridSize;
    grid.sign = settings_.Operation == kAddition ? "＋" : "－";
    for (std::size_t k = 0; k < n; ++k) {
        // Row k's head comes from that row's first cell, column k's from the top row. In a grid of
        // size 10, k = 3 reads items_[30] and items_[3].
        grid.rowHeads.push_back(items_[k * n].problem.First);
        grid.columnHeads.push_back(items_[k].problem.Second);
    }
    for (std::size_t k = 0; k < items_.size(); ++k) {
        PracticeCell cell;
        cell.name = PracticeText(settings_, items_[k]);
        // The marks are looked at first; a cell neither marked nor current keeps kTodo and an
        // empty text.
        if (marks_[k] == Mark::kRight) {
            cell.state = CellState::kRight;
            cell.text = IntToStr(given_[k]);
        } else if (marks_[k] == Mark::kWrong) {
            cell.state = CellState::kWrong;
            cell.text = IntToStr(items_[k].expected);
        } else if (k == run_.Current()) {
            cell.state = CellState::kCurrent;
            cell.text = entry_;
        }
        // An empty text leaves the □ in the name. Otherwise the name must contain the box, as
        // replace throws when find gives npos.
        if (!cell.text.empty()) cell.name.replace(cell.name.find(kBox), kBox.size(), cell.text);
        grid.cells.push_back(std::move(cell));
    }
    return grid;
}

int64_t PracticeScreen::ClockMs(int64_t sinceShown) const {
    // With 5000 ms spent and 2300 ms since the problem was shown, the clock reads 7300. Once done,
    // it stands still at spent_.
    return spent_ + (Done() ? 0 : std::clamp<int64_t>(sinceShown, 0, kMaxAnswerMs));
}

// ---- The result ----

std::string PracticeScreen::ScoreText() const {
    return PracticeScoreText(Result().Total(), Result().Right());
}

std::string PracticeScreen::TimeText() const { return PracticeTimeText(Result().Ms()); }

std::vector<std::string> PracticeScreen::WrongTexts() const {
    std::vector<std::string> texts;
    for (const AnsweredItem& a : Result().answered) {
        if (!a.right) {
            texts.push_back(PracticeWrongText(PracticeText(ItemSettings(parts_, a.item), a.item),
                                              a.item.expected,
                                              a.answers.back()));
        }
    }
    return texts;
}

bool PracticeScreen::HasWrong() const { return Result().Right() < Result().Total(); }

PracticeRecord PracticeScreen::Record(int64_t epochMs, std::string name) const {
    return RecordOf(Result(), IsoUtcDate(epochMs), address_, std::move(name));
}

std::string PracticeScreen::BestText(const std::vector<PracticeRecord>& records) const {
    // A retry of some of a grid's cells keeps the grid's settings but gets no best time, as it is
    // not the whole grid.
    if (!ShowsGrid()) return {};
    const std::optional<int64_t> best = BestGridMs(records, settings_);
    return best ? BestGridText(*best) : std::string();
}

// ---- The practice under way ----

std::string PracticeScreen::ProgressText(std::string_view opened, int64_t sinceShown) const {
    // Strings go through AppendJsonString for their quoting; numbers are written as they are. The
    // half-typed entry is not kept, so a resumed practice starts with an empty one.
    std::string out = "{\"format\":";
    AppendJsonString(out, kProgressFormat);
    out += ",\"version\":" + std::to_string(kProgressVersion) + ",\"opened\":";
    AppendJsonString(out, opened);
    out += ",\"address\":";
    AppendJsonString(out, address_);
    out += ",\"items\":[";
    for (std::size_t k = 0; k < items_.size(); ++k) {
        out += k > 0 ? ",{" : "{";
        AppendItemJson(out, items_[k]);
        out += '}';
    }
    out += "],\"answers\":[";
    for (std::size_t k = 0; k < log_.size(); ++k) {
        if (k > 0) out += ',';
        out += '[' + std::to_string(log_[k].first) + ',' + std::to_string(log_[k].second) + ']';
    }
    // Clamped to the range Resume accepts; a longer wait written as it is would make the whole
    // text unreadable there.
    out += "],\"shown\":" + std::to_string(std::clamp<int64_t>(sinceShown, 0, kMaxAnswerMs)) + '}';
    return out;
}

// Checks the header, reads the problems, makes a fresh screen from the settings the address names,
// then replays the answers. Any step that fails gives nothing, so a half-restored practice is not
// returned.
std::optional<PracticeScreen::Resumed> PracticeScreen::Resume(std::string_view text,
                                                              std::string_view opened) {
    const std::optional<Json> root = ReadJson(text);
    if (!root || root->kind != Json::kObject) return std::nullopt;
    std::string format;
    std::string at;
    std::string address;
    int64_t version = 0;
    int64_t shown = 0;
    if (!GetText(*root, "format", format) || format != kProgressFormat ||
        !GetInt(*root, "version", 0, INT32_MAX, version) || version != kProgressVersion ||
        !GetText(*root, "opened", at) || at != opened || !GetText(*root, "address", address) ||
        !GetInt(*root, "shown", 0, kMaxAnswerMs, shown))
        return std::nullopt;
    // An empty list of problems is refused, while an empty list of answers is a practice not yet
    // begun.
    const Json* items = root->Member("items");
    const Json* answers = root->Member("answers");
    if (items == nullptr || items->kind != Json::kArray || items->items.empty() ||
        answers == nullptr || answers->kind != Json::kArray)
        return std::nullopt;
    std::vector<PracticeItem> list;
    for (const Json& item : items->items) {
        std::optional<PracticeItem> read = ItemOfJson(item);
        if (!read) return std::nullopt;
        list.push_back(*read);
    }
    // The settings the address says; each problem must be one they make.
    std::optional<PracticeScreen> screen;
    if (IsMixedLink(address)) {
        const MixedLinkReading link = ReadMixedLink(address);
        if (!link.set) return std::nullopt;
        screen.emplace(link.set->settings, std::move(list), address);
    } else {
        const LinkReading link = ReadLink(address);
        if (!link.set) return std::nullopt;
        screen.emplace(link.set->settings, std::move(list), address);
    }
    // Goes through screen->items_ because `list` has been moved from. The part's range is tested
    // before ItemSettings picks settings by it.
    for (const PracticeItem& item : screen->items_) {
        if (item.part < 0 || static_cast<std::size_t>(item.part) >= screen->parts_.size() ||
            !AgreesWithItsProblem(ItemSettings(screen->parts_, item), item))
            return std::nullopt;
    }
    // The answers given again, in order, as the pad gave them.
    for (const Json& pair : answers->items) {
        // The ranges are checked before the number is narrowed to int32_t, and a time too long is
        // refused here, not clamped.
        if (pair.kind != Json::kArray || pair.items.size() != 2 ||
            pair.items[0].kind != Json::kNumber || pair.items[1].kind != Json::kNumber ||
            pair.items[0].number < INT32_MIN || pair.items[0].number > INT32_MAX ||
            pair.items[1].number < 0 || pair.items[1].number > kMaxAnswerMs)
            return std::nullopt;
        // Sets the entry directly, without Type; Answer still refuses a number with more digits
        // than this practice takes.
        screen->entry_ = IntToStr(static_cast<int32_t>(pair.items[0].number));
        // Answer gives nothing once the practice is done, so surplus answers refuse the text.
        // Replaying [6,4100] and [7,900] brings spent_ to 4100, then 5000.
        if (!screen->Answer(pair.items[1].number)) return std::nullopt;
        screen->ShowNext();
    }
    // ShowNext leaves the words of a last 「もういちど」 in place; they are cleared here so that the
    // resumed problem opens without them.
    screen->status_.clear();
    return Resumed{std::move(*screen), shown};
}

// ---- What follows ----

bool PracticeScreen::WeakAsksFirst() const { return lastMark_.has_value() && !Done(); }

PracticeScreen PracticeScreen::Retry(bool onlyWrong) const {
    // A mixed practice passes on mixed_, since settings_ holds just its first part with the grid
    // size cleared. The address stays the same for either kind.
    if (mixed_) return PracticeScreen(*mixed_, RetryItems(Result(), onlyWrong), address_);
    return PracticeScreen(settings_, RetryItems(Result(), onlyWrong), address_);
}

PracticeScreen PracticeScreen::Weak(const std::vector<PracticeRecord>& records,
                                    uint64_t seed) const {
    // Kept as what it is: the にがて of this form, with its own seed.
    if (mixed_) {
        // The same seed goes to the problems and to the address, so the two must be changed
        // together.
        return PracticeScreen(*mixed_, WeakItems(records, *mixed_, seed),
                              WeakAddressOf(*mixed_, seed));
    }
    return PracticeScreen(settings_, WeakItems(records, settings_, seed),
                          WeakAddressOf(settings_, seed));
}

// The order of the checks decides the answer: an address not for practice gives the default, with
// `practice` false; then come a link that does not read, one without a seed, and one whose sheet
// has no problems. The sheet is drawn only after the seed is known to be there.
PracticeOpening OpenPracticeLink(std::string_view fragment) {
    if (IsMixedLink(fragment)) {
        const MixedLinkReading link = ReadMixedLink(fragment);
        if (!link.practice) return {};
        if (!link.set) return {true, std::string(kPracticeUnreadable), link.refusal, std::nullopt};
        if (!link.set->seed) {
            return {true, std::string(kPracticeNoSeed), std::string(kPracticeNoSeedWhy),
                    std::nullopt};
        }
        PracticeScreen screen = PracticeScreen::OfMixedSet(*link.set, link.sheet);
        // The teacher's words are left empty here, as the link itself read well.
        if (screen.Empty()) return {true, std::string(kPracticeNoProblems), {}, std::nullopt};
        return {true, {}, {}, std::move(screen)};
    }
    const LinkReading link = ReadLink(fragment);
    if (!link.practice) return {};
    if (!link.set) return {true, std::string(kPracticeUnreadable), link.refusal, std::nullopt};
    if (!link.set->seed) {
        return {true, std::string(kPracticeNoSeed), std::string(kPracticeNoSeedWhy), std::nullopt};
    }
    PracticeScreen screen = PracticeScreen::OfSet(*link.set, link.sheet);
    if (screen.Empty()) return {true, std::string(kPracticeNoProblems), {}, std::nullopt};
    return {true, {}, {}, std::move(screen)};
}

}  // namespace hakorune
