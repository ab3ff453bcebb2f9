// れんしゅう on the page: grid sheets as practice items (checked against their drawn keys), the
// minus key's rule, the practice link's word and what it opens, the pad's entry, the screen
// through a practice's marks, its result and record, the best time on a grid, にがて for a grid,
// and the teacher's れんしゅう in the page session.
#include "practice/practice_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "address/share_link.h"
#include "base/convert.h"
#include "base/random.h"
#include "model/blank.h"
#include "model/class_set.h"
#include "model/grid.h"
#include "practice/practice_record.h"
#include "practice/weak_sheet.h"
#include "recording_canvas.h"
#include "session/page_session.h"
#include "sheet/class_set_pages.h"
#include "sheet/make_print.h"

namespace hakorune {
namespace {

SetOptions LinkSet(std::string_view fragment) {
    const LinkReading link = ReadLink(fragment);
    EXPECT_TRUE(link.set.has_value()) << fragment << ": " << link.refusal;
    return link.set.value_or(SetOptions{});
}

// ---- Grid sheets as items ----

// Each cell is practised as the grid's key shows it (the key's red numbers, row by row), in
// rows from the left, its problem the row's head and the column's, computed here afresh.
TEST(PracticeGrid, ACellIsItsRowAndColumnHeadsAndItsNumberIsTheKeys) {
    for (const char* fragment :
         {"add&first=0..9&second=0..9&answer=0..18&grid=10&sheets=2&seed=3",
          "sub&first=10..19&second=0..9&answer=1..19&grid=5&sheets=3&seed=41"}) {
        const SetOptions set = LinkSet(fragment);
        const int32_t n = set.settings.GridSize;
        Mt64Random random(*set.seed);
        const ClassSet drawn = DrawClassSet(set.settings, set.settings.ProblemCount, set.sheets, random);
        const ClassSetPages pages(set.settings, drawn, 1, AnswerPlacement::kAfterEach);
        for (int32_t sheet = 0; sheet < set.sheets; ++sheet) {
            const std::vector<PracticeItem> items = PracticeItemsOfSet(set, sheet);
            ASSERT_EQ(items.size(), static_cast<std::size_t>(n * n)) << fragment;
            test::RecordingCanvas key;
            pages.DrawPage(2 * sheet + 1, key, 2480, 3508);
            std::vector<std::string> red;
            for (const auto& text : key.texts) {
                if (text.color == kAnswerColor) red.push_back(text.text);
            }
            ASSERT_EQ(red.size(), items.size());
            const std::vector<TProblem>& heads = drawn.sheets[static_cast<std::size_t>(sheet)];
            for (std::size_t k = 0; k < items.size(); ++k) {
                const PracticeItem& item = items[k];
                const int32_t row = static_cast<int32_t>(k) / n + 1;
                const int32_t column = static_cast<int32_t>(k) % n + 1;
                EXPECT_EQ(item.row, row);
                EXPECT_EQ(item.column, column);
                const int32_t a = heads[static_cast<std::size_t>(row - 1)].First;
                const int32_t b = heads[static_cast<std::size_t>(column - 1)].Second;
                EXPECT_EQ(item.problem.First, a);
                EXPECT_EQ(item.problem.Second, b);
                EXPECT_EQ(item.expected, set.settings.Operation == kAddition ? a + b : a - b);
                EXPECT_EQ(IntToStr(item.expected), red[k]) << fragment << " cell " << k;
                EXPECT_EQ(item.blank, kBlankAtAnswer);
                const std::string sign = set.settings.Operation == kAddition ? "＋" : "－";
                EXPECT_EQ(PracticeText(set.settings, item),
                          IntToStr(a) + sign + IntToStr(b) + "＝□");
            }
        }
    }
    // The grid's own rules, whatever else the settings say: no blank, no three numbers.
    const SetOptions odd = LinkSet("add&first=1..9&second=1..9&answer=2..18&three=sub-add&blank=first&grid=5&seed=9");
    const std::vector<PracticeItem> items = PracticeItemsOfSet(odd, 0);
    ASSERT_EQ(items.size(), 25u);
    EXPECT_EQ(items[6].expected, items[6].problem.First + items[6].problem.Second);
    EXPECT_EQ(PracticeText(odd.settings, items[6]).substr(
                  PracticeText(odd.settings, items[6]).size() - std::string("＝□").size()),
              "＝□");
    // A grid the ranges cannot fill has nothing to practise.
    EXPECT_TRUE(PracticeItemsOfSet(LinkSet("add&first=1..3&second=1..9&answer=2..18&grid=5&seed=9"), 0).empty());
}

// ---- The minus key ----

TEST(PracticeMinus, OnlyWhereANumberToGiveCanBeNegative) {
    struct Case {
        const char* fragment;
        bool minus;
    };
    const Case cases[] = {
        {"add&first=0..9&second=0..9&answer=0..18", false},
        {"sub&first=0..9&second=0..9&answer=-9..9", true},
        // The answer range lets negatives through, the ranges give none.
        {"sub&first=10..19&second=0..9&answer=-20..19", false},
        {"add&first=0..9&second=0..9&answer=-5..18", false},
        // The answers can be negative but are never asked for; the first number is.
        {"sub&first=0..9&second=0..9&answer=-9..9&blank=first", false},
        {"add&first=-3..5&second=0..9&answer=-3..14&blank=first", true},
        {"add&first=0..5&second=-3..9&answer=0..14&blank=second", true},
        {"add&first=0..5&second=-3..9&answer=0..14&blank=first", false},
        {"add&first=0..5&second=-3..9&answer=0..14&blank=mixed", true},
        {"add&three=sub-sub&first=0..9&second=0..9&answer=-9..9", true},
        {"add&three=add-add&first=0..9&second=0..9&answer=0..27", false},
        {"sub&first=0..9&second=0..9&answer=-9..9&grid=5", true},
        {"sub&first=10..19&second=0..9&answer=1..19&grid=5", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PracticeTakesMinus(LinkSet(c.fragment).settings, {}), c.minus) << c.fragment;
    }
    // An item with a negative number to give (a record's, on a にがて sheet) brings the key.
    const Settings plain = LinkSet("add&first=0..9&second=0..9&answer=0..18").settings;
    EXPECT_TRUE(PracticeTakesMinus(plain, {PracticeItem{.expected = -1}}));
    EXPECT_FALSE(PracticeTakesMinus(plain, {PracticeItem{.expected = 0}}));
}

// ---- The practice link ----

TEST(PracticeLink, TheWordIsReadOnceAloneAnywhereAndOpensTheFirstSheet) {
    const std::string address = "add&first=1..9&second=1..9&answer=2..10&carry=mixed&problems=20&number=3&sheets=4&seed=7";
    const SetOptions set = LinkSet(address);
    struct Case {
        std::string fragment;
        bool practice;
        bool reads;
    };
    const Case cases[] = {
        {address, false, true},
        {address + "&practice", true, true},
        {"practice&" + address, true, true},
        {address + "&&practice&", true, true},
        {address + "&practice&practice", true, false},
        {address + "&practice=1", false, false},
        {address + "&Practice", false, false},
        {"add&carry=some&practice", true, false},
    };
    for (const Case& c : cases) {
        const LinkReading link = ReadLink(c.fragment);
        EXPECT_EQ(link.practice, c.practice) << c.fragment;
        EXPECT_EQ(link.set.has_value(), c.reads) << c.fragment;
        if (link.set) EXPECT_EQ(*link.set, set) << c.fragment;
    }
    // The practice link of a set is its address with the word, and reads back as the set.
    EXPECT_EQ(PracticeLinkOf(set), LinkOf(set) + "&practice");
    EXPECT_EQ(LinkOf(set).find("practice"), std::string::npos);
    EXPECT_EQ(ReadLink(PracticeLinkOf(set)).set, set);
    // A grid's address says the grid.
    const SetOptions grid = LinkSet("add&first=1..9&second=1..9&answer=2..18&grid=5&seed=9");
    EXPECT_EQ(LinkSet(PracticeAddressOf(grid)), grid);
    EXPECT_EQ(LinkSet(PracticeLinkOf(grid)), grid);

    // What a practice link opens: the first sheet, or the words why not.
    struct Opening {
        std::string fragment;
        bool practice;
        std::string refusal;
    };
    const Opening openings[] = {
        {address, false, ""},
        {address + "&practice", true, ""},
        {"add&first=1..9&second=1..9&answer=2..10&practice", true, std::string(kPracticeNoSeed)},
        {"add&first=1..9&second=1..9&answer=50..60&seed=3&practice", true,
         std::string(kPracticeNoProblems)},
        {"add&carry=some&seed=3&practice", true,
         PracticeLinkRefusal(ReadLink("add&carry=some&seed=3").refusal)},
    };
    for (const Opening& o : openings) {
        const PracticeOpening opened = OpenPracticeLink(o.fragment);
        EXPECT_EQ(opened.practice, o.practice) << o.fragment;
        EXPECT_EQ(opened.refusal, o.refusal) << o.fragment;
        EXPECT_EQ(opened.screen.has_value(), o.practice && o.refusal.empty()) << o.fragment;
    }
    EXPECT_NE(PracticeLinkRefusal("リンクの「carry=some」は読めません").find("carry=some"), std::string::npos);
    const PracticeOpening opened = OpenPracticeLink(address + "&practice");
    ASSERT_TRUE(opened.screen);
    EXPECT_EQ(opened.screen->Count(), 20u);
    EXPECT_EQ(opened.screen->Address(), LinkOf(set));
    // The same problems as the set's first sheet, in its order.
    PracticeScreen screen = *opened.screen;
    const std::vector<PracticeItem> first = PracticeItemsOfSet(set, 0);
    for (const PracticeItem& item : first) {
        EXPECT_EQ(screen.CurrentView().before + "□" + screen.CurrentView().after,
                  PracticeText(set.settings, item));
        for (const char c : IntToStr(item.expected)) ASSERT_TRUE(screen.Type(c));
        ASSERT_EQ(screen.Answer(100), Mark::kRight);
    }
    EXPECT_TRUE(screen.Done());
}

// ---- The pad ----

TEST(PracticePad, TheEntryTakesDigitsASignWhereAdmittedAndNoMoreThan32Bits) {
    const Settings plain = LinkSet("add&first=0..9&second=0..9&answer=0..18").settings;
    const Settings negative = LinkSet("sub&first=0..9&second=0..9&answer=-9..9").settings;
    struct Case {
        bool minus;
        std::string keys;  // 'e' erases
        std::string entry;
        int changed;  // how many keys changed the entry
    };
    const Case cases[] = {
        {false, "12", "12", 2},
        {false, "00", "0", 1},
        {false, "05", "5", 2},
        {false, "-3", "3", 1},
        {false, "x3 ", "3", 1},
        {true, "-3", "-3", 2},
        {true, "3-", "-3", 2},
        {true, "--", "", 2},
        {true, "-0", "-0", 2},
        {true, "-07", "-7", 3},
        {false, "12e", "1", 3},
        {false, "e", "", 0},
        {true, "-e", "", 2},
        {false, "2147483647", "2147483647", 10},
        {false, "21474836470", "2147483647", 10},
        {false, "2147483648", "214748364", 9},
        {true, "-2147483648", "-2147483648", 11},
        {true, "-21474836489", "-2147483648", 11},
        {false, "99999999999", "999999999", 9},
    };
    for (const Case& c : cases) {
        PracticeScreen screen(c.minus ? negative : plain, {PracticeItem{.expected = 1}}, "a");
        int changed = 0;
        for (const char key : c.keys) changed += (key == 'e' ? screen.Erase() : screen.Type(key)) ? 1 : 0;
        EXPECT_EQ(screen.Entry(), c.entry) << c.keys;
        EXPECT_EQ(changed, c.changed) << c.keys;
    }
    // Nothing to mark in an empty entry or a lone sign; a practice done takes no keys.
    PracticeScreen screen(negative, {PracticeItem{.expected = -2}}, "a");
    EXPECT_FALSE(screen.Answer(10));
    screen.Type('-');
    EXPECT_FALSE(screen.Answer(10));
    EXPECT_EQ(screen.Current(), 0u);
    screen.Type('2');
    EXPECT_EQ(screen.Answer(10), Mark::kRight);
    EXPECT_EQ(screen.Entry(), "");
    EXPECT_FALSE(screen.Type('1'));
    EXPECT_FALSE(screen.Answer(10));
}

// ---- A practice through its marks ----

void Give(PracticeScreen& screen, int32_t value) {
    for (const char c : IntToStr(value)) ASSERT_TRUE(screen.Type(c)) << value;
}

TEST(PracticeScreen, MarksShowsTheClockAndEndsInTheResultAndItsRecord) {
    const SetOptions set = LinkSet("add&first=0..9&second=0..9&answer=0..18&problems=10&blank=first&seed=5");
    const std::vector<PracticeItem> items = PracticeItemsOfSet(set, 0);
    ASSERT_EQ(items.size(), 10u);
    PracticeScreen screen = PracticeScreen::OfSet(set, 0);
    EXPECT_FALSE(screen.ShowsGrid());
    // The box stands in the first number's place.
    EXPECT_EQ(screen.CurrentView().before, "");
    EXPECT_EQ(screen.CurrentView().after,
              "＋" + IntToStr(items[0].problem.Second) + "＝" + IntToStr(items[0].problem.Answer));
    screen.Type('1');
    EXPECT_EQ(screen.CurrentView().box, "1");
    screen.Erase();

    // 1: right.
    Give(screen, items[0].expected);
    EXPECT_EQ(screen.Answer(1500), Mark::kRight);
    EXPECT_EQ(screen.Status(), "せいかい");
    EXPECT_EQ(screen.PauseMs(), kPracticeRightPauseMs);
    ASSERT_TRUE(screen.AnsweredView());
    EXPECT_EQ(screen.AnsweredView()->box, IntToStr(items[0].expected));
    EXPECT_EQ(screen.AnsweredView()->mark, Mark::kRight);
    EXPECT_EQ(screen.Current(), 1u);
    EXPECT_EQ(PracticeProgressText(screen.Current(), screen.Count()), "2 / 10");
    EXPECT_EQ(screen.ClockMs(250), 1750);
    // 2: wrong, then right at もういちど.
    Give(screen, items[1].expected + 1);
    EXPECT_EQ(screen.Answer(2000), Mark::kTryAgain);
    EXPECT_EQ(screen.Status(), "もういちど");
    EXPECT_FALSE(screen.AnsweredView());
    EXPECT_EQ(screen.PauseMs(), 0);
    EXPECT_EQ(screen.Current(), 1u);
    EXPECT_EQ(screen.ClockMs(0), 3500);
    Give(screen, items[1].expected);
    EXPECT_EQ(screen.Answer(1000), Mark::kRight);
    // 3: wrong twice: the right answer is shown and the next problem comes.
    Give(screen, items[2].expected + 1);
    EXPECT_EQ(screen.Answer(1000), Mark::kTryAgain);
    Give(screen, items[2].expected + 2);
    EXPECT_EQ(screen.Answer(-50), Mark::kWrong);
    EXPECT_EQ(screen.Status(), "こたえは " + IntToStr(items[2].expected));
    EXPECT_EQ(screen.AnsweredView()->box, IntToStr(items[2].expected));
    EXPECT_EQ(screen.AnsweredView()->mark, Mark::kWrong);
    EXPECT_EQ(screen.PauseMs(), kPracticeWrongPauseMs);
    EXPECT_EQ(screen.Current(), 3u);
    for (std::size_t k = 3; k < items.size(); ++k) {
        Give(screen, items[k].expected);
        EXPECT_EQ(screen.Answer(1000), Mark::kRight);
    }
    ASSERT_TRUE(screen.Done());
    EXPECT_EQ(screen.ClockMs(99999), 4500 + 1000 + 7000);

    EXPECT_EQ(screen.ScoreText(), "10もんちゅう 9もん せいかい");
    EXPECT_EQ(screen.TimeText(), "12びょう");
    EXPECT_TRUE(screen.HasWrong());
    const std::string missed = PracticeText(set.settings, items[2]);
    EXPECT_EQ(screen.WrongTexts(),
              std::vector<std::string>{PracticeWrongText(missed, items[2].expected, items[2].expected + 2)});
    EXPECT_EQ(screen.BestText({}), "") << "no best time off a grid";

    const PracticeRecord record = screen.Record(1765877405123, "はると");
    EXPECT_EQ(record.date, "2025-12-16T09:30:05Z");
    EXPECT_EQ(record.address, LinkOf(set));
    EXPECT_EQ(record.name, "はると");
    EXPECT_EQ(record.total, 10);
    EXPECT_EQ(record.right, 9);
    EXPECT_EQ(record.ms, 12500);
    EXPECT_EQ(record.problems[1].answers, (std::vector<int32_t>{items[1].expected + 1, items[1].expected}));
    EXPECT_EQ(RecordFromJson(RecordToJson(record)), record);

    // Again: only the wrong one, or all of them in their order, each afresh.
    PracticeScreen wrong = screen.Retry(true);
    EXPECT_EQ(wrong.Count(), 1u);
    EXPECT_EQ(wrong.CurrentView().after,
              PracticeScreen(set.settings, {items[2]}, "").CurrentView().after);
    Give(wrong, items[2].expected);
    EXPECT_EQ(wrong.Answer(10), Mark::kRight);
    EXPECT_EQ(wrong.Address(), screen.Address());
    PracticeScreen all = screen.Retry(false);
    EXPECT_EQ(all.Count(), 10u);
    EXPECT_EQ(all.Current(), 0u);
    EXPECT_EQ(all.ClockMs(0), 0);
    EXPECT_EQ(all.CurrentView().after, PracticeScreen::OfSet(set, 0).CurrentView().after);
}

TEST(PracticeScreen, DatesAreIsoUtcToTheSecond) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {-1, "1970-01-01T00:00:00Z"},
        {951782400000, "2000-02-29T00:00:00Z"},
        {1765877405999, "2025-12-16T09:30:05Z"},
        {4102444799999, "2099-12-31T23:59:59Z"},
        {INT64_MAX, "9999-12-31T23:59:59Z"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(IsoUtcDate(ms), text) << ms;
}

// ---- A grid ----

TEST(PracticeScreen, AGridIsShownWholeItsCellsMarkedAndItsBestTimeFoundInTheRecords) {
    const SetOptions set = LinkSet("sub&first=10..19&second=0..9&answer=1..19&grid=5&seed=41");
    PracticeScreen screen = PracticeScreen::OfSet(set, 0);
    ASSERT_TRUE(screen.ShowsGrid());
    const std::vector<PracticeItem> items = PracticeItemsOfSet(set, 0);
    PracticeGridView grid = screen.Grid();
    EXPECT_EQ(grid.size, 5);
    EXPECT_EQ(grid.sign, "－");
    ASSERT_EQ(grid.cells.size(), 25u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(grid.rowHeads[k], items[5 * k].problem.First);
        EXPECT_EQ(grid.columnHeads[k], items[k].problem.Second);
    }
    EXPECT_EQ(grid.cells[0].state, CellState::kCurrent);
    EXPECT_EQ(grid.cells[1].state, CellState::kTodo);
    EXPECT_EQ(grid.cells[7].name, PracticeText(set.settings, items[7]));

    // Cell 1 right, cell 2 wrong twice, the rest right; the entry shows in the current cell.
    Give(screen, items[0].expected);
    screen.Answer(1000);
    EXPECT_EQ(screen.PauseMs(), 0) << "the next cell comes at once";
    Give(screen, items[1].expected + 1);
    screen.Answer(1000);
    screen.Type('7');
    grid = screen.Grid();
    EXPECT_EQ(grid.cells[0].state, CellState::kRight);
    EXPECT_EQ(grid.cells[0].text, IntToStr(items[0].expected));
    EXPECT_EQ(grid.cells[1].state, CellState::kCurrent);
    EXPECT_EQ(grid.cells[1].text, "7");
    const std::string second = PracticeText(set.settings, items[1]);
    EXPECT_EQ(grid.cells[1].name, second.substr(0, second.size() - std::string("□").size()) + "7");
    EXPECT_EQ(grid.cells[2].name, PracticeText(set.settings, items[2]));
    screen.Erase();
    Give(screen, items[1].expected + 2);
    EXPECT_EQ(screen.Answer(1000), Mark::kWrong);
    EXPECT_EQ(screen.PauseMs(), 0);
    grid = screen.Grid();
    EXPECT_EQ(grid.cells[1].state, CellState::kWrong);
    EXPECT_EQ(grid.cells[1].text, IntToStr(items[1].expected));
    EXPECT_EQ(grid.cells[2].state, CellState::kCurrent);
    for (std::size_t k = 2; k < 25; ++k) {
        Give(screen, items[k].expected);
        screen.Answer(2000);
    }
    ASSERT_TRUE(screen.Done());
    EXPECT_EQ(screen.Result().Ms(), 1000 + 2 * 1000 + 23 * 2000);
    EXPECT_EQ(screen.ScoreText(), "25もんちゅう 24もん せいかい");

    // The best time: the quickest whole grid of these settings, this one among the records;
    // neither a retry of some cells nor another grid's quicker time counts.
    const PracticeRecord done = screen.Record(0, "");
    EXPECT_EQ(RecordFromJson(RecordToJson(done)), done) << "the cells keep their places";
    PracticeRecord slower = done;
    slower.ms = 90000;
    PracticeScreen wrongAgain = screen.Retry(true);
    EXPECT_FALSE(wrongAgain.ShowsGrid()) << "one cell again is a problem on its own";
    Give(wrongAgain, items[1].expected);
    wrongAgain.Answer(300);
    const PracticeRecord retry = wrongAgain.Record(0, "");
    const SetOptions other = LinkSet("sub&first=10..19&second=0..9&answer=0..19&grid=5&seed=41");
    PracticeRecord otherGrid = done;
    otherGrid.address = PracticeAddressOf(other);
    otherGrid.ms = 1000;
    PracticeRecord shuffled = done;
    shuffled.problems[4] = shuffled.problems[3];  // a cell twice, one missing
    shuffled.ms = 2000;
    EXPECT_EQ(screen.BestText({slower, retry, otherGrid, shuffled}), "いちばんはやい 1ぷん 30びょう");
    EXPECT_EQ(screen.BestText({slower, done, retry}), "いちばんはやい 49びょう");
    EXPECT_EQ(screen.BestText({retry, otherGrid}), "");
    EXPECT_EQ(wrongAgain.BestText({done}), "") << "no best time for a retry of some cells";
    PracticeScreen all = screen.Retry(false);
    EXPECT_TRUE(all.ShowsGrid());
    EXPECT_EQ(all.BestText({slower, done}), "いちばんはやい 49びょう");
}

TEST(PracticeRecords, AGridCellsPlaceReadsOnlyWhole) {
    const SetOptions set = LinkSet("add&first=1..9&second=1..9&answer=2..18&grid=5&seed=2");
    PracticeScreen screen = PracticeScreen::OfSet(set, 0);
    Give(screen, PracticeItemsOfSet(set, 0)[0].expected);
    ASSERT_EQ(screen.Answer(10), Mark::kRight);
    const std::string good = RecordToJson(screen.Record(0, ""));
    ASSERT_NE(good.find("\"row\":1,\"column\":1"), std::string::npos) << good;
    ASSERT_TRUE(RecordFromJson(good));
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"\"row\":1,", ""},
             {",\"column\":1", ""},
             {"\"row\":1", "\"row\":0"},
             {"\"column\":1", "\"column\":11"},
             {"\"row\":1", "\"row\":\"1\""}}) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        EXPECT_FALSE(RecordFromJson(text)) << text;
    }
}

// にがて on a grid's settings: the cells missed first, then new cells of a grid drawn from the
// seed, each a problem on its own, ProblemCount of them.
TEST(WeakSheet, AGridsWeakSheetIsItsMissedCellsThenNewCells) {
    const SetOptions set = LinkSet("add&first=1..9&second=1..9&answer=2..18&grid=5&problems=10&seed=8");
    PracticeScreen screen = PracticeScreen::OfSet(set, 0);
    const std::vector<PracticeItem> items = PracticeItemsOfSet(set, 0);
    for (std::size_t k = 0; k < items.size(); ++k) {
        const int32_t off = k == 12 ? 1 : 0;
        Give(screen, items[k].expected + off);
        screen.Answer(1000);
        if (off) {
            Give(screen, items[k].expected + off);
            screen.Answer(1000);
        }
    }
    ASSERT_TRUE(screen.Done());
    const PracticeRecord record = screen.Record(0, "");
    PracticeScreen weak = screen.Weak({record}, 77);
    EXPECT_FALSE(weak.ShowsGrid());
    ASSERT_EQ(weak.Count(), 10u);
    EXPECT_EQ(weak.CurrentView().before + "□", PracticeText(set.settings, PracticeItem{.problem = items[12].problem}));
    const std::vector<PracticeItem> weakItems = WeakItems({record}, set.settings, 77);
    EXPECT_EQ(weakItems[0].problem, items[12].problem);
    EXPECT_EQ(weakItems[0].row, 0) << "shown on its own";
    std::set<std::pair<int32_t, int32_t>> seen;
    for (const PracticeItem& item : weakItems) {
        EXPECT_EQ(item.row, 0);
        EXPECT_GE(item.problem.First, 1);
        EXPECT_LE(item.problem.First, 9);
        EXPECT_GE(item.problem.Second, 1);
        EXPECT_LE(item.problem.Second, 9);
        EXPECT_EQ(item.expected, item.problem.First + item.problem.Second);
        EXPECT_TRUE(seen.insert({item.problem.First, item.problem.Second}).second) << "distinct";
    }
    EXPECT_EQ(WeakItems({record}, set.settings, 77), weakItems);
}

// ---- The teacher's れんしゅう ----

TEST(PageSessionPractice, TakesTheSetShownOrMakesOneAndPractisesTheSheetInView) {
    PageSession s;
    s.ChooseOperation(kAddition);
    s.ChooseCount(1);
    const std::array<std::string, 6> ranges{"1", "9", "1", "9", "2", "10"};
    for (std::size_t i = 0; i < ranges.size(); ++i) s.SetText(static_cast<PageField>(i), ranges[i]);
    s.SetText(PageField::kSheets, "3");
    s.ChooseAnswers(1);
    // No set: one is made and its first sheet drawn, as プレビュー would.
    const PageDecision made = s.Decide(PageAction::kPractice, 21);
    ASSERT_TRUE(made.set);
    EXPECT_EQ(made.set->seed, 21u);
    EXPECT_EQ(s.DrawnPages(), 1);
    EXPECT_EQ(s.PracticeSheet(0), 0);
    EXPECT_EQ(s.PracticeSheet(4), 0) << "a page not drawn";
    // The whole set drawn: it stays, drawn, and the page in view gives the sheet (a key, its own).
    s.Decide(PageAction::kMake, 22);
    const PageDecision kept = s.Decide(PageAction::kPractice, 23);
    ASSERT_TRUE(kept.set);
    EXPECT_EQ(kept.set->seed, 22u);
    EXPECT_EQ(s.DrawnPages(), 6);
    const int32_t sheets[] = {0, 0, 1, 1, 2, 2};
    for (int32_t page = 0; page < 6; ++page) EXPECT_EQ(s.PracticeSheet(page), sheets[page]) << page;
    EXPECT_EQ(s.PracticeSheet(-1), 0);
    // What it practises is the set's sheet, as a practice link of the set gives its first.
    const PracticeScreen third = PracticeScreen::OfSet(*kept.set, 2);
    EXPECT_EQ(third.Count(), 20u);
    EXPECT_EQ(PracticeItemsOfSet(*kept.set, 2),
              PracticeItemsOfSet(LinkSet(PracticeLinkOf(*kept.set)), 2));
    EXPECT_EQ(OpenPracticeLink(PracticeLinkOf(*kept.set)).screen->Result().Total(), 0);
    // Fields that say no set: the refusal, nothing made.
    s.SetText(PageField::kFirstMax, "x");
    const PageDecision refused = s.Decide(PageAction::kPractice, 24);
    EXPECT_FALSE(refused.set);
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->field, PageField::kFirstMax);
}

}  // namespace
}  // namespace hakorune
