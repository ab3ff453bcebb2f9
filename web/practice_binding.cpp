// The pupil's practice screen (practice/practice_screen.h) as the page's script sees it: a practice
// link or the teacher's set in, the pad's keys and times in, what to show as plain objects out.
// The script decides nothing of its own.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "address/share_link.h"
#include "base/random.h"
#include "model/field_reading.h"
#include "practice/practice.h"
#include "practice/practice_record.h"
#include "practice/practice_screen.h"
#include "practice/records_view.h"

using emscripten::val;

namespace hakorune::web {

namespace {

std::string MarkName(Mark mark) {
    switch (mark) {
        case Mark::kRight: return "right";
        case Mark::kTryAgain: return "again";
        case Mark::kWrong: return "wrong";
    }
    return {};
}

std::string StateName(CellState state) {
    switch (state) {
        case CellState::kTodo: return "todo";
        case CellState::kCurrent: return "current";
        case CellState::kRight: return "right";
        case CellState::kWrong: return "wrong";
    }
    return {};
}

val ProblemObject(const PracticeProblemView& view) {
    val o = val::object();
    o.set("before", view.before);
    o.set("after", view.after);
    o.set("box", view.box);
    o.set("mark", view.mark ? val(MarkName(*view.mark)) : val::null());
    return o;
}

// The records the page stored, from an array of JSON texts.
RecordsReading RecordsOf(const val& texts) {
    std::vector<std::string> all;
    const auto length = texts["length"].as<unsigned>();
    for (unsigned k = 0; k < length; ++k) {
        const val text = texts[k];
        if (text.isString()) all.push_back(text.as<std::string>());
    }
    return ReadRecords(all);
}

}  // namespace

class Practice {
public:
    // An address fragment (decoded): {practice: whether it asks for practice, refusal: the
    // pupil's words that it cannot be practised, or null, why: the teacher's words why, or
    // null}. A practice link that can be practised starts it.
    val OpenLink(const std::string& fragment) {
        PracticeOpening opening = OpenPracticeLink(fragment);
        val o = val::object();
        o.set("practice", opening.practice);
        o.set("refusal", opening.refusal.empty() ? val::null() : val(opening.refusal));
        o.set("why", opening.why.empty() ? val::null() : val(opening.why));
        if (opening.screen) screen_ = std::move(*opening.screen);
        return o;
    }
    // The practice of sheet `sheet` of the set an address says (the page session's); false when
    // it has no such sheet.
    bool Start(const std::string& address, int32_t sheet) {
        PracticeScreen screen;
        if (IsMixedLink(address)) {
            const MixedLinkReading link = ReadMixedLink(address);
            if (!link.set) return false;
            screen = PracticeScreen::OfMixedSet(*link.set, sheet);
        } else {
            const LinkReading link = ReadLink(address);
            if (!link.set) return false;
            screen = PracticeScreen::OfSet(*link.set, sheet);
        }
        if (screen.Empty()) return false;
        screen_ = std::move(screen);
        return true;
    }

    // The practice under way as the page keeps it on the device, the page having been opened
    // at `opened` and the problem now shown shown `sinceShown` ms ago; "" when there is none.
    std::string ProgressText(const std::string& opened, double sinceShown) const {
        if (screen_.Empty() || screen_.Done()) return {};
        return screen_.ProgressText(opened, static_cast<int64_t>(sinceShown));
    }
    // The practice kept at `opened` taken up again: the time since its problem was shown, or
    // null when the text holds none for this address.
    val Resume(const std::string& text, const std::string& opened) {
        std::optional<PracticeScreen::Resumed> resumed = PracticeScreen::Resume(text, opened);
        if (!resumed || resumed->screen.Done()) return val::null();
        screen_ = std::move(resumed->screen);
        return val(static_cast<double>(resumed->sinceShown));
    }

    // A key of the pad or the keyboard: "0".."9", "-", "erase"; whether the entry changed.
    bool Key(const std::string& key) {
        if (key == "erase") return screen_.Erase();
        return key.size() == 1 && screen_.Type(key[0]);
    }
    // 「こたえる」, `ms` after the problem was shown: {mark, status, pauseMs, answered} or null
    // when the entry holds no number.
    val Answer(double ms) {
        const std::optional<Mark> mark = screen_.Answer(static_cast<int64_t>(ms));
        if (!mark) return val::null();
        val o = val::object();
        o.set("mark", MarkName(*mark));
        o.set("status", screen_.Status());
        o.set("pauseMs", screen_.PauseMs());
        const std::optional<PracticeProblemView> answered = screen_.AnsweredView();
        o.set("answered", answered ? ProblemObject(*answered) : val::null());
        return o;
    }

    // The answered problem's pause is over: the next one is shown.
    void ShowNext() { screen_.ShowNext(); }

    // What the screen shows now: {count, current, progress, done, entry, takesMinus,
    // entryDigits, status, said, weakAsks, problem, grid}.
    val View() const {
        val o = val::object();
        o.set("entryDigits", static_cast<double>(screen_.EntryDigits()));
        o.set("status", screen_.Status());
        o.set("said", screen_.ProblemSaid());
        o.set("weakAsks", screen_.WeakAsksFirst());
        o.set("count", static_cast<double>(screen_.Count()));
        o.set("current", static_cast<double>(screen_.Current()));
        o.set("progress", PracticeProgressText(screen_.Current(), screen_.Count()));
        o.set("done", screen_.Done());
        o.set("entry", screen_.Entry());
        o.set("takesMinus", screen_.TakesMinus());
        o.set("problem", ProblemObject(screen_.CurrentView()));
        if (!screen_.ShowsGrid()) {
            o.set("grid", val::null());
            return o;
        }
        const PracticeGridView g = screen_.Grid();
        val grid = val::object();
        grid.set("size", g.size);
        grid.set("sign", g.sign);
        val rows = val::array();
        for (const int32_t head : g.rowHeads) rows.call<void>("push", head);
        val columns = val::array();
        for (const int32_t head : g.columnHeads) columns.call<void>("push", head);
        grid.set("rowHeads", rows);
        grid.set("columnHeads", columns);
        val cells = val::array();
        for (const PracticeCell& cell : g.cells) {
            val c = val::object();
            c.set("text", cell.text);
            c.set("state", StateName(cell.state));
            c.set("name", cell.name);
            cells.call<void>("push", c);
        }
        grid.set("cells", cells);
        o.set("grid", grid);
        return o;
    }
    std::string ClockText(double sinceShown) const {
        return PracticeTimeText(screen_.ClockMs(static_cast<int64_t>(sinceShown)));
    }

    // The result: {score, time, wrongs: [text], hasWrong}.
    val Result() const {
        val o = val::object();
        o.set("score", screen_.ScoreText());
        o.set("time", screen_.TimeText());
        val wrongs = val::array();
        for (const std::string& text : screen_.WrongTexts()) wrongs.call<void>("push", text);
        o.set("wrongs", wrongs);
        o.set("hasWrong", screen_.HasWrong());
        return o;
    }
    // The record of the practice done, as JSON text, ended at `epochMs`.
    std::string RecordJson(double epochMs, const std::string& name) const {
        return RecordToJson(screen_.Record(static_cast<int64_t>(epochMs), name));
    }
    // 「いちばんはやい …」 for a whole grid, from the stored records' texts; "" otherwise.
    std::string BestText(const val& texts) const { return screen_.BestText(RecordsOf(texts).records); }

    void Retry(bool onlyWrong) { screen_ = screen_.Retry(onlyWrong); }
    // にがて from the stored records' texts and a fresh decimal seed; the note on records that
    // did not read ("" when all did), or null for a seed that does not read.
    val Weak(const val& texts, const std::string& seed) {
        const std::optional<uint64_t> s = ReadSeed(seed);
        if (!s) return val::null();
        const RecordsReading reading = RecordsOf(texts);
        screen_ = screen_.Weak(reading.records, *s);
        return val(reading.note);
    }

private:
    PracticeScreen screen_;
};

// The screen's words: {title, resultTitle, answerKey, eraseKey, minusKey, hideClock, showClock,
// retryWrong, retryAll, weak, back, copyLink, button, wrongList, entry, clock, weakAsk,
// weakAskYes, weakAskNo, forTeacher, name, records}.
val PracticeTexts() {
    val o = val::object();
    const auto put = [&](const char* name, std::string_view text) { o.set(name, std::string(text)); };
    put("title", kPracticeTitle);
    put("resultTitle", kPracticeResultTitle);
    put("answerKey", kPracticeAnswerKey);
    put("eraseKey", kPracticeEraseKey);
    put("minusKey", kPracticeMinusKey);
    put("hideClock", kPracticeHideClock);
    put("showClock", kPracticeShowClock);
    put("retryWrong", kPracticeRetryWrong);
    put("retryAll", kPracticeRetryAll);
    put("weak", kPracticeWeak);
    put("back", kPracticeBack);
    put("copyLink", kPracticeCopyLink);
    put("button", kPracticeButton);
    put("wrongList", kPracticeWrongListTitle);
    put("entry", kPracticeEntryName);
    put("clock", kPracticeClockName);
    put("weakAsk", kPracticeWeakAsk);
    put("weakAskYes", kPracticeWeakAskYes);
    put("weakAskNo", kPracticeWeakAskNo);
    put("forTeacher", kPracticeForTeacher);
    put("name", kRecordsName);
    put("records", kRecordsButton);
    return o;
}

}  // namespace hakorune::web

EMSCRIPTEN_BINDINGS(hakorune_practice) {
    using namespace emscripten;
    using hakorune::web::Practice;
    function("practiceTexts", &hakorune::web::PracticeTexts);
    class_<Practice>("Practice")
        .constructor<>()
        .function("openLink", &Practice::OpenLink)
        .function("start", &Practice::Start)
        .function("key", &Practice::Key)
        .function("progressText", &Practice::ProgressText)
        .function("resume", &Practice::Resume)
        .function("answer", &Practice::Answer)
        .function("showNext", &Practice::ShowNext)
        .function("view", &Practice::View)
        .function("clockText", &Practice::ClockText)
        .function("result", &Practice::Result)
        .function("recordJson", &Practice::RecordJson)
        .function("bestText", &Practice::BestText)
        .function("retry", &Practice::Retry)
        .function("weak", &Practice::Weak);
}
