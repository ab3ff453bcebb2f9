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
#include "model/mixed.h"
#include "model/rules.h"
#include "practice/practice_csv.h"
#include "practice/practice_record.h"
#include "practice/records_view.h"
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

// The problems are asked, not the ranges: an answer range below 0 brings no key when no
// problem of the sheet asks for a negative number. Checked against the items of each sheet.
TEST(PracticeMinus, OnlyWhereAProblemAsksForANegativeNumber) {
    struct Case {
        const char* fragment;
        bool minus;
    };
    const Case cases[] = {
        {"add&first=0..9&second=0..9&answer=0..18&seed=5", false},
        // Every one of its problems is 0 or more, whatever the answer range lets through.
        {"sub&first=0..9&second=0..9&answer=-9..9&seed=5", false},
        {"sub&first=10..19&second=0..9&answer=-20..19&seed=5", false},
        {"add&first=0..9&second=0..9&answer=-5..18&seed=5", false},
        // The first number is asked for, and it is below 0.
        {"add&first=-3..-1&second=0..9&answer=-3..14&blank=first&seed=5", true},
        {"add&first=0..5&second=-9..-1&answer=-9..4&blank=second&seed=5", true},
        {"add&first=0..5&second=-9..-1&answer=-9..4&blank=first&seed=5", false},
        {"add&first=-9..-1&second=0..9&answer=-9..9&seed=5", true},
        {"add&three=add-add&first=0..9&second=0..9&answer=0..27&seed=5", false},
        {"sub&first=0..9&second=0..9&answer=-9..9&grid=5&seed=5", true},
        {"sub&first=10..19&second=0..9&answer=1..19&grid=5&seed=5", false},
    };
    for (const Case& c : cases) {
        const SetOptions set = LinkSet(c.fragment);
        const std::vector<PracticeItem> items = PracticeItemsOfSet(set, 0);
        ASSERT_FALSE(items.empty()) << c.fragment;
        const bool asked = std::any_of(items.begin(), items.end(),
                                       [](const PracticeItem& item) { return item.expected < 0; });
        EXPECT_EQ(asked, c.minus) << c.fragment << ": the case's sheet";
        EXPECT_EQ(PracticeScreen::OfSet(set, 0).TakesMinus(), c.minus) << c.fragment;
    }
    // An item with a negative number to give (a record's, on a にがて sheet) brings the key.
    const Settings plain = LinkSet("add&first=0..9&second=0..9&answer=0..18").settings;
    EXPECT_TRUE(PracticeScreen(plain, {PracticeItem{.expected = 3}, PracticeItem{.expected = -1}}, "a").TakesMinus());
    EXPECT_FALSE(PracticeScreen(plain, {PracticeItem{.expected = 0}}, "a").TakesMinus());
}

// ---- The practice link ----

TEST(PracticeLink, TheWordIsReadOnceAloneAnywhereAndOpensTheSheetItNames) {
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
    // The practice link of a sheet is the set's address with the sheet's 問題No. and the word,
    // and reads back as the set and the sheet.
    EXPECT_EQ(PracticeLinkOf(set, 0), LinkOf(set) + "&sheet=3&practice");
    EXPECT_EQ(PracticeLinkOf(set, 2), LinkOf(set) + "&sheet=5&practice");
    EXPECT_EQ(LinkOf(set).find("practice"), std::string::npos);
    for (int32_t sheet = 0; sheet < set.sheets; ++sheet) {
        const LinkReading read = ReadLink(PracticeLinkOf(set, sheet));
        EXPECT_EQ(read.set, set);
        EXPECT_EQ(read.sheet, sheet);
    }
    // A grid's address says the grid.
    const SetOptions grid = LinkSet("add&first=1..9&second=1..9&answer=2..18&grid=5&seed=9");
    EXPECT_EQ(LinkSet(PracticeAddressOf(grid)), grid);
    EXPECT_EQ(LinkSet(PracticeLinkOf(grid, 0)), grid);

    // "sheet=" names a sheet of the set by its 問題No. (3 to 6 here), beside "practice" only.
    struct SheetCase {
        std::string parts;
        int32_t sheet;  // -1: refused
    };
    const SheetCase sheets[] = {
        {"&practice", 0},
        {"&sheet=3&practice", 0},
        {"&sheet=6&practice", 3},
        {"&practice&sheet=５", 2},
        {"&sheet=2&practice", -1},
        {"&sheet=7&practice", -1},
        {"&sheet=x&practice", -1},
        {"&sheet=&practice", -1},
        {"&sheet=4&sheet=4&practice", -1},
        {"&sheet=4", -1},
    };
    for (const SheetCase& c : sheets) {
        const LinkReading read = ReadLink(address + c.parts);
        EXPECT_EQ(read.set.has_value(), c.sheet >= 0) << c.parts;
        if (read.set) EXPECT_EQ(read.sheet, c.sheet) << c.parts;
    }
    EXPECT_EQ(ReadLink(address + "&sheet=7&practice").refusal,
              "リンクの「sheet=7」のシートはありません。このセットのシートは問題No.3から6までです");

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
        {"add&carry=some&seed=3&practice", true, std::string(kPracticeUnreadable)},
    };
    for (const Opening& o : openings) {
        const PracticeOpening opened = OpenPracticeLink(o.fragment);
        EXPECT_EQ(opened.practice, o.practice) << o.fragment;
        EXPECT_EQ(opened.refusal, o.refusal) << o.fragment;
        EXPECT_EQ(opened.screen.has_value(), o.practice && o.refusal.empty()) << o.fragment;
    }
    // A sheet named that is not there: the pupil's words, and the teacher's naming the part.
    const PracticeOpening outside = OpenPracticeLink(address + "&sheet=9&practice");
    EXPECT_EQ(outside.refusal, kPracticeUnreadable);
    EXPECT_NE(outside.why.find("sheet=9"), std::string::npos) << outside.why;
    // The sheet named is the one practised: the set's third, as the set draws it.
    {
        PracticeScreen third = *OpenPracticeLink(address + "&sheet=5&practice").screen;
        const std::vector<PracticeItem> items = PracticeItemsOfSet(set, 2);
        ASSERT_NE(items, PracticeItemsOfSet(set, 0));
        for (const PracticeItem& item : items) {
            EXPECT_EQ(third.CurrentView().before + "□" + third.CurrentView().after,
                      PracticeText(set.settings, item));
            for (const char c : IntToStr(item.expected)) ASSERT_TRUE(third.Type(c));
            ASSERT_EQ(third.Answer(100), Mark::kRight);
        }
        EXPECT_TRUE(third.Done());
    }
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

// The pupil reads kana: no kanji and no Latin letters (「読めません」, 「seed」, 「order=mixed」).
bool KanaOnly(std::string_view text) {
    for (std::size_t k = 0; k < text.size();) {
        const auto c = static_cast<unsigned char>(text[k]);
        if (c < 0x80) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return false;
            ++k;
            continue;
        }
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        uint32_t code = c & (length == 4 ? 0x07 : length == 3 ? 0x0F : 0x1F);
        for (std::size_t j = 1; j < length && k + j < text.size(); ++j) {
            code = (code << 6) | (static_cast<unsigned char>(text[k + j]) & 0x3F);
        }
        if ((code >= 0x3400 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF)) return false;
        k += length;
    }
    return true;
}

// A practice link that cannot be practised says so in the pupil's words; the teacher's words
// why (the field, the seed) stay apart, never in the pupil's.
TEST(PracticeLink, ARefusalIsInThePupilsWordsAndTheWhyInTheTeachers) {
    ASSERT_FALSE(KanaOnly("リンクの「carry=some」は読めません"));
    ASSERT_FALSE(KanaOnly("seed"));
    ASSERT_TRUE(KanaOnly("この れんしゅうの リンクは 3つ。"));
    struct Case {
        const char* fragment;
        const char* why;  // in the teacher's words, or "" for none
    };
    const Case cases[] = {
        {"add&carry=some&seed=3&practice", "carry=some"},
        {"add&first=1..9&second=1..9&answer=2..10&practice", "seed"},
        {"order=mixed&number=5&sheets=3&answers=end&seed=11"
         "&part=add;first=1..9;second=1..9;answer=2..10;carry=some;problems=10&practice",
         "some"},
        {"order=mixed&part=add;first=1..9;second=1..9;answer=2..10;problems=10&practice", "seed"},
        {"add&first=1..9&second=1..9&answer=50..60&seed=3&practice", ""},
    };
    for (const Case& c : cases) {
        const PracticeOpening opened = OpenPracticeLink(c.fragment);
        ASSERT_TRUE(opened.practice) << c.fragment;
        EXPECT_FALSE(opened.screen) << c.fragment;
        EXPECT_FALSE(opened.refusal.empty()) << c.fragment;
        EXPECT_TRUE(KanaOnly(opened.refusal)) << c.fragment << ": " << opened.refusal;
        if (*c.why) {
            EXPECT_NE(opened.why.find(c.why), std::string::npos) << c.fragment << ": " << opened.why;
        } else {
            EXPECT_EQ(opened.why, "") << c.fragment;
        }
    }
    // Every word of the pupil's screen.
    for (const std::string_view text :
         {kPracticeRight, kPracticeTryAgain, kPracticeRetryWrong, kPracticeRetryAll, kPracticeWeak,
          kPracticeHideClock, kPracticeAnswerKey, kPracticeEraseKey, kPracticeShowClock, kPracticeBack,
          kPracticeMinusKey, kPracticeTitle, kPracticeResultTitle, kPracticeWrongListTitle,
          kPracticeEntryName, kPracticeClockName, kPracticeWeakAsk, kPracticeWeakAskYes,
          kPracticeWeakAskNo, kPracticeNoSeed, kPracticeNoProblems, kPracticeUnreadable,
          kPracticeForTeacher}) {
        EXPECT_TRUE(KanaOnly(text)) << text;
    }
    EXPECT_TRUE(KanaOnly(PracticeProblemSaid(2, "5＋□＝7")));
}

// ---- The pad ----

// The entry takes no more digits than the longest number the practice asks for (sign aside),
// and never a number past 32 bits.
TEST(PracticePad, TheEntryTakesDigitsASignWhereAskedForAndNoMoreDigitsThanTheLongestNumber) {
    struct Case {
        std::vector<int32_t> asked;  // the numbers the practice asks for
        std::string keys;            // 'e' erases
        std::string entry;
        int changed;  // how many keys changed the entry
    };
    const std::vector<int32_t> upTo18{3, 18, 7};
    const std::vector<int32_t> negative{-2, 5};
    const Case cases[] = {
        {upTo18, "12", "12", 2},
        {upTo18, "123", "12", 2},
        {upTo18, "00", "0", 1},
        {upTo18, "05", "5", 2},
        {upTo18, "-3", "3", 1},
        {upTo18, "x3 ", "3", 1},
        {upTo18, "12e3", "13", 4},
        {{7}, "75", "7", 1},
        {{0}, "0", "0", 1},
        {{133}, "1334", "133", 3},
        {negative, "-3", "-3", 2},
        {negative, "3-", "-3", 2},
        {negative, "-35", "-3", 2},
        {negative, "--", "", 2},
        {negative, "-0", "-0", 2},
        {negative, "-07", "-7", 3},
        {{-10, 4}, "-12", "-12", 3},
        {upTo18, "12e", "1", 3},
        {upTo18, "e", "", 0},
        {negative, "-e", "", 2},
        {{INT32_MAX}, "2147483647", "2147483647", 10},
        {{INT32_MAX}, "21474836470", "2147483647", 10},
        {{INT32_MAX}, "2147483648", "214748364", 9},
        {{INT32_MIN}, "-2147483648", "-2147483648", 11},
        {{INT32_MIN}, "-21474836489", "-2147483648", 11},
        {{INT32_MAX}, "99999999999", "999999999", 9},
    };
    const Settings plain = LinkSet("add&first=0..9&second=0..9&answer=0..18").settings;
    for (const Case& c : cases) {
        std::vector<PracticeItem> items;
        for (const int32_t n : c.asked) items.push_back(PracticeItem{.expected = n});
        PracticeScreen screen(plain, items, "a");
        int changed = 0;
        for (const char key : c.keys) changed += (key == 'e' ? screen.Erase() : screen.Type(key)) ? 1 : 0;
        EXPECT_EQ(screen.Entry(), c.entry) << c.keys;
        EXPECT_EQ(changed, c.changed) << c.keys;
    }
    const Settings negativeSettings = LinkSet("sub&first=0..9&second=0..9&answer=-9..9").settings;
    // Nothing to mark in an empty entry or a lone sign; a practice done takes no keys.
    PracticeScreen screen(negativeSettings, {PracticeItem{.expected = -2}}, "a");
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
    // 2: wrong, then right at もういちど. The first key shows the next problem at once, without
    // the last one's words: they are not this problem's.
    Give(screen, items[1].expected + 1);
    EXPECT_EQ(screen.Status(), "");
    EXPECT_FALSE(screen.AnsweredView());
    EXPECT_EQ(screen.Answer(2000), Mark::kTryAgain);
    EXPECT_EQ(screen.Status(), "もういちど");
    EXPECT_FALSE(screen.AnsweredView());
    EXPECT_EQ(screen.PauseMs(), 0);
    EXPECT_EQ(screen.Current(), 1u);
    EXPECT_EQ(screen.ClockMs(0), 3500);
    Give(screen, items[1].expected);
    EXPECT_EQ(screen.Status(), "もういちど") << "the same problem: its words stand";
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
    EXPECT_EQ(screen.CurrentView().box, "");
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

// The next problem comes without the last mark's words, and is said: after the pause (the
// page's ShowNext), or at once for the first key pressed meanwhile. 「もういちど」 stands while
// its problem is answered again.
TEST(PracticeScreen, TheNextProblemComesWithoutTheLastMarksWordsAndIsSaid) {
    const SetOptions set = LinkSet("add&first=0..9&second=0..9&answer=0..18&problems=10&seed=5");
    const std::vector<PracticeItem> items = PracticeItemsOfSet(set, 0);
    PracticeScreen screen = PracticeScreen::OfSet(set, 0);
    EXPECT_EQ(screen.ProblemSaid(), "1もんめ " + PracticeText(set.settings, items[0]));
    Give(screen, items[0].expected);
    ASSERT_EQ(screen.Answer(100), Mark::kRight);
    screen.ShowNext();
    EXPECT_EQ(screen.Status(), "");
    EXPECT_FALSE(screen.AnsweredView());
    EXPECT_EQ(screen.ProblemSaid(), "2もんめ " + PracticeText(set.settings, items[1]));
    Give(screen, items[1].expected + 1);
    ASSERT_EQ(screen.Answer(100), Mark::kTryAgain);
    screen.ShowNext();
    EXPECT_EQ(screen.Status(), "もういちど");
    Give(screen, items[1].expected + 1);
    ASSERT_EQ(screen.Answer(100), Mark::kWrong);
    EXPECT_EQ(screen.Status(), "こたえは " + IntToStr(items[1].expected));
    screen.ShowNext();
    EXPECT_EQ(screen.Status(), "");
    EXPECT_EQ(screen.ProblemSaid(), "3もんめ " + PracticeText(set.settings, items[2]));
    for (std::size_t k = 2; k < items.size(); ++k) {
        Give(screen, items[k].expected);
        screen.Answer(100);
    }
    ASSERT_TRUE(screen.Done());
    EXPECT_EQ(screen.ProblemSaid(), "");
    EXPECT_EQ(screen.Status(), "せいかい") << "the last mark, said on the result";
}

// にがて from the middle of a practice asks first once something would be thrown away.
TEST(PracticeScreen, WeakAsksFirstOnlyWhenAnAnswerWouldBeLost) {
    const SetOptions set = LinkSet("add&first=0..9&second=0..9&answer=0..18&problems=10&seed=5");
    const std::vector<PracticeItem> items = PracticeItemsOfSet(set, 0);
    PracticeScreen screen = PracticeScreen::OfSet(set, 0);
    EXPECT_FALSE(screen.WeakAsksFirst()) << "nothing answered";
    Give(screen, items[0].expected + 1);
    EXPECT_FALSE(screen.WeakAsksFirst()) << "an entry is no answer";
    screen.Answer(100);
    EXPECT_TRUE(screen.WeakAsksFirst()) << "a first try";
    Give(screen, items[0].expected);
    screen.Answer(100);
    EXPECT_TRUE(screen.WeakAsksFirst());
    for (std::size_t k = 1; k < items.size(); ++k) {
        Give(screen, items[k].expected);
        screen.Answer(100);
    }
    EXPECT_FALSE(screen.WeakAsksFirst()) << "done: the result keeps it";
    EXPECT_FALSE(screen.Retry(false).WeakAsksFirst());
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
    EXPECT_EQ(screen.Status(), "せいかい") << "said until the next cell's first key";
    Give(screen, items[1].expected + 1);
    EXPECT_EQ(screen.Status(), "") << "the next cell's first key";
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

    // The best time: the quickest whole grid of these settings with every cell right, this
    // one among the records; neither a retry of some cells, another grid's quicker time, nor a
    // grid with a wrong cell counts, however quick.
    const PracticeRecord done = screen.Record(0, "");  // 24 of 25 right, 49 s
    EXPECT_EQ(RecordFromJson(RecordToJson(done)), done) << "the cells keep their places";
    const auto gridAnswered = [&](auto answerCell) {
        PracticeScreen again = screen.Retry(false);
        for (std::size_t k = 0; k < 25; ++k) answerCell(again, items[k]);
        EXPECT_TRUE(again.Done());
        return again.Record(0, "");
    };
    // Every cell right in 1 minute 30 seconds; 0 typed everywhere (wrong twice) in 25 seconds.
    const PracticeRecord slower = gridAnswered([](PracticeScreen& s, const PracticeItem& item) {
        Give(s, item.expected);
        s.Answer(3600);
    });
    const PracticeRecord zeros = gridAnswered([](PracticeScreen& s, const PracticeItem&) {
        for (int tries = 0; tries < 2; ++tries) {
            s.Type('0');
            s.Answer(500);
        }
    });
    ASSERT_EQ(zeros.right, 0);
    const PracticeRecord whole = gridAnswered([](PracticeScreen& s, const PracticeItem& item) {
        Give(s, item.expected);
        s.Answer(1960);
    });
    PracticeScreen wrongAgain = screen.Retry(true);
    EXPECT_FALSE(wrongAgain.ShowsGrid()) << "one cell again is a problem on its own";
    Give(wrongAgain, items[1].expected);
    wrongAgain.Answer(300);
    const PracticeRecord retry = wrongAgain.Record(0, "");
    const SetOptions other = LinkSet("sub&first=10..19&second=0..9&answer=0..19&grid=5&seed=41");
    PracticeRecord otherGrid = whole;
    otherGrid.address = PracticeAddressOf(other);
    otherGrid.ms = 1000;
    PracticeRecord shuffled = whole;
    shuffled.problems[4] = shuffled.problems[3];  // a cell twice, one missing
    shuffled.ms = 2000;
    EXPECT_EQ(screen.BestText({slower, retry, otherGrid, shuffled}), "いちばんはやい 1ぷん 30びょう");
    EXPECT_EQ(screen.BestText({slower, whole, retry}), "いちばんはやい 49びょう");
    EXPECT_EQ(screen.BestText({slower, done, zeros}), "いちばんはやい 1ぷん 30びょう");
    EXPECT_EQ(screen.BestText({done, zeros}), "");
    EXPECT_EQ(screen.BestText({retry, otherGrid}), "");
    EXPECT_EQ(wrongAgain.BestText({whole}), "") << "no best time for a retry of some cells";
    PracticeScreen all = screen.Retry(false);
    EXPECT_TRUE(all.ShowsGrid());
    EXPECT_EQ(all.BestText({slower, whole}), "いちばんはやい 49びょう");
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

// ---- Mixed sheets ----

// Three parts, shuffled together: two-number problems with their □ anywhere, a □ in the second
// number's place, and three numbers.
constexpr std::string_view kMixedAddress =
    "order=mixed&number=1&sheets=3&answers=after&seed=2026&score"
    "&part=add;first=1..9;second=1..9;answer=2..10;carry=none;problems=8;blank=mixed"
    "&part=sub;first=2..10;second=1..9;answer=1..9;problems=6;blank=second"
    "&part=add;three=add-add;first=0..9;second=0..9;answer=0..18;problems=6";

MixedSet MixedLinkSet(std::string_view fragment) {
    const MixedLinkReading link = ReadMixedLink(fragment);
    EXPECT_TRUE(link.set.has_value()) << fragment << ": " << link.refusal;
    return link.set.value_or(MixedSet{});
}

// A mixed sheet's practice link opens the set's first sheet as the command line prints it: the
// problems in the sheet's order, each asking for the number its key shows in red, marked by its
// own part's rule. Its record keeps each problem's part and reads back; sheet 2 is its own.
TEST(PracticeMixed, ALinkOpensTheFirstSheetEachProblemMarkedByItsPart) {
    const MixedSet set = MixedLinkSet(kMixedAddress);
    const PracticeOpening opened = OpenPracticeLink(std::string(kMixedAddress) + "&practice");
    ASSERT_TRUE(opened.practice);
    ASSERT_TRUE(opened.screen) << opened.refusal << " / " << opened.why;
    PracticeScreen screen = *opened.screen;
    EXPECT_EQ(screen.Address(), MixedLinkOf(set));
    ASSERT_EQ(screen.Count(), 20u);

    // The sheet `hakorune make --part …` draws and prints, and its key's red numbers.
    Mt64Random random(*set.seed);
    const MixedClassSet drawn = DrawMixedClassSet(set.settings, set.sheets, random);
    const ClassSetPages pages(set.settings, drawn, set.settings.ProblemNumber, set.answers);
    const Worksheet sheet = pages.SheetAt(0);
    test::RecordingCanvas key;
    pages.DrawPage(1, key, 2480, 3508);
    std::vector<std::string> red;
    for (const auto& text : key.texts) {
        // The full score in the score box is red too.
        // A hidden answer is drawn with its "＝".
        if (text.color == kAnswerColor && !text.text.ends_with("てん")) {
            red.push_back(text.text.starts_with("＝") ? text.text.substr(std::string("＝").size())
                                                      : text.text);
        }
    }
    ASSERT_EQ(red.size(), 20u);
    std::vector<std::string> asks;
    std::set<int32_t> parts;
    std::set<int32_t> blanks;
    for (int32_t slot = 1; slot <= 20; ++slot) {
        const MixedSlot& s = drawn.sheets[0][static_cast<std::size_t>(slot - 1)];
        const Settings& part = set.settings.parts[static_cast<std::size_t>(s.part)];
        parts.insert(s.part);
        blanks.insert(s.blank);
        // The number asked for, worked out here from the slot.
        int32_t asked = s.problem.Answer;
        if (part.ThreeTermMode == 1) {
            asked = s.problem.First + s.problem.Second + s.problem.Third;
        } else if (s.blank == kBlankAtFirst) {
            asked = s.problem.First;
        } else if (s.blank == kBlankAtSecond) {
            asked = s.problem.Second;
        }
        asks.push_back(IntToStr(asked));
        const PracticeProblemView view = screen.CurrentView();
        const std::string text = view.before + "□" + view.after;
        const std::string sign = part.Operation == kSubtraction ? "－" : "＋";
        EXPECT_NE(text.find(sign), std::string::npos) << text << " slot " << slot;
        EXPECT_EQ(text.find(IntToStr(sheet.Problems[slot].First)) == 0, s.blank != kBlankAtFirst)
            << text;
        // A wrong answer first, then the right one.
        Give(screen, asked + 1);
        ASSERT_EQ(screen.Answer(100), Mark::kTryAgain) << text;
        Give(screen, asked);
        ASSERT_EQ(screen.Answer(100), Mark::kRight) << text;
        EXPECT_EQ(screen.Result().answered.back().item.part, s.part);
    }
    // The numbers asked for are those the key shows.
    std::sort(asks.begin(), asks.end());
    std::sort(red.begin(), red.end());
    EXPECT_EQ(asks, red);
    EXPECT_EQ(parts, (std::set<int32_t>{0, 1, 2}));
    EXPECT_EQ(blanks, (std::set<int32_t>{kBlankAtAnswer, kBlankAtFirst, kBlankAtSecond}));
    ASSERT_TRUE(screen.Done());
    EXPECT_EQ(screen.ScoreText(), PracticeScoreText(20, 20));

    // The record keeps each part, reads back, and does not read with a part the sheet lacks.
    const std::string json = RecordToJson(screen.Record(0, ""));
    ASSERT_EQ(RecordFromJson(json), screen.Record(0, "")) << json;
    std::string badPart = json;
    badPart.replace(badPart.find("\"part\":"), 8, "\"part\":3,\"x\":");
    EXPECT_FALSE(RecordFromJson(badPart)) << badPart;

    // Sheet 2 of the set is its own sheet; the teacher's れんしゅう of it gives the same.
    EXPECT_NE(PracticeItemsOfMixedSet(set, 1), PracticeItemsOfMixedSet(set, 0));
    EXPECT_EQ(PracticeItemsOfMixedSet(set, 1), PracticeItemsOf(pages.SheetAt(1)));
    EXPECT_TRUE(PracticeItemsOfMixedSet(set, 3).empty());

    // Retry keeps each problem's part: the first problem again is the same text.
    PracticeScreen again = screen.Retry(false);
    const PracticeProblemView first = again.CurrentView();
    ASSERT_EQ(PracticeScreen(*opened.screen).CurrentView().before, first.before);
    EXPECT_EQ(PracticeScreen(*opened.screen).CurrentView().after, first.after);
}

// What a mixed practice link cannot open is told as a one-setting link's is.
TEST(PracticeMixed, ALinkThatCannotBePractisedSaysSoInThePupilsWords) {
    const std::string noSeed =
        "order=parts&part=add;first=1..9;second=1..9;answer=2..10;problems=10&practice";
    const std::string twice = std::string(kMixedAddress) + "&practice&practice";
    const std::string nothing =
        "order=parts&seed=4&part=add;first=1..9;second=1..9;answer=50..60;problems=10&practice";
    const std::pair<std::string, std::string_view> cases[] = {
        {noSeed, kPracticeNoSeed}, {twice, kPracticeUnreadable}, {nothing, kPracticeNoProblems}};
    for (const auto& [fragment, refusal] : cases) {
        const PracticeOpening opened = OpenPracticeLink(fragment);
        EXPECT_TRUE(opened.practice) << fragment;
        EXPECT_EQ(opened.refusal, refusal) << fragment;
        EXPECT_FALSE(opened.screen) << fragment;
    }
    EXPECT_FALSE(OpenPracticeLink(kMixedAddress).practice);
    EXPECT_EQ(MixedLinkSet(MixedPracticeLinkOf(MixedLinkSet(kMixedAddress), 0)),
              MixedLinkSet(kMixedAddress));
}

// A mixed sheet's practice link names its sheet by its 問題No., as a plain one does: the link
// opens that sheet, and a sheet outside the set is refused in words.
TEST(PracticeLink, AMixedSetsLinkOpensTheSheetItNames) {
    MixedSet set = MixedLinkSet(kMixedAddress);
    set.sheets = 4;
    set.settings.ProblemNumber = 5;
    for (int32_t sheet = 0; sheet < 4; ++sheet) {
        const std::string link = MixedPracticeLinkOf(set, sheet);
        EXPECT_NE(link.find("&sheet=" + std::to_string(5 + sheet) + "&practice"),
                  std::string::npos)
            << link;
        EXPECT_EQ(ReadMixedLink(link).sheet, sheet) << link;
        const PracticeOpening opened = OpenPracticeLink(link);
        ASSERT_TRUE(opened.screen) << link;
        EXPECT_EQ(opened.screen->ProgressText("", 0),
                  PracticeScreen::OfMixedSet(set, sheet).ProgressText("", 0))
            << link;
    }
    const std::string past = MixedPracticeAddressOf(set) + "&sheet=9&practice";
    const MixedLinkReading read = ReadMixedLink(past);
    EXPECT_FALSE(read.set);
    EXPECT_NE(read.refusal.find("sheet=9"), std::string::npos) << read.refusal;
}

// にがて of a mixed sheet: the problem missed first, with its part; then a new mixed sheet's
// problems, none twice, to the sheet's count.
TEST(WeakSheet, AMixedSheetsWeakSheetKeepsEachProblemsPart) {
    const MixedSet set = MixedLinkSet(kMixedAddress);
    PracticeScreen screen = PracticeScreen::OfMixedSet(set, 0);
    const std::vector<PracticeItem> items = PracticeItemsOfMixedSet(set, 0);
    // The last three-number problem missed twice.
    std::size_t missed = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (items[k].part == 2) missed = k;
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
        const int32_t off = k == missed ? 1 : 0;
        for (int tries = 0; tries < 1 + off; ++tries) {
            Give(screen, items[k].expected + off);
            screen.Answer(1000);
        }
    }
    ASSERT_TRUE(screen.Done());
    const PracticeRecord record = screen.Record(0, "");
    const std::vector<PracticeItem> weak = WeakItems({record}, set.settings, 31);
    ASSERT_EQ(weak.size(), 20u);
    EXPECT_EQ(weak[0], items[missed]);
    for (std::size_t a = 0; a < weak.size(); ++a) {
        const Settings& part = set.settings.parts.at(static_cast<std::size_t>(weak[a].part));
        PracticeItem made = PracticeItemOf(part, weak[a].problem, weak[a].blank);
        made.part = weak[a].part;
        EXPECT_EQ(made, weak[a]) << a;
        for (std::size_t b = 0; b < a; ++b) {
            EXPECT_FALSE(SameProblem(part, weak[a].problem,
                                     set.settings.parts.at(static_cast<std::size_t>(weak[b].part)),
                                     weak[b].problem))
                << a << " and " << b;
        }
    }
    PracticeScreen practised = screen.Weak({record}, 31);
    EXPECT_EQ(practised.Count(), 20u);
    EXPECT_EQ(practised.CurrentView().before + "□" + practised.CurrentView().after,
              PracticeText(set.settings.parts[2], items[missed]));
}

// ---- にがて kept as what it is ----

// A にがて practice is recorded under the address of the にがて of its form, with its own seed,
// not the sheet it came from (whose problems it does not hold): the CSV says that address, and
// きろく lists it as にがて of the form, in the form's chart. For one setting and a mixed sheet.
TEST(WeakSheet, AWeakPracticeIsRecordedAsTheWeakOfItsFormWithItsOwnSeed) {
    const std::string one = "sub&first=11..18&second=2..9&answer=2..9&carry=all&problems=10&number=5&sheets=3&seed=7";
    for (const std::string& address : {one, std::string(kMixedAddress)}) {
        PracticeScreen sheet = *OpenPracticeLink(address + "&practice").screen;
        // The first problem missed twice, the rest right.
        for (std::size_t k = 0; !sheet.Done(); ++k) {
            PracticeScreen probe = sheet;
            int32_t right = 0;
            for (int32_t v = 0; v <= 99; ++v) {
                PracticeScreen trial = probe;
                for (const char c : IntToStr(v)) trial.Type(c);
                if (trial.Answer(1) == Mark::kRight) {
                    right = v;
                    break;
                }
            }
            for (int tries = 0; tries < (k == 0 ? 2 : 1); ++tries) {
                // A wrong answer of one digit, which every entry takes.
                Give(sheet, k == 0 ? (right + 1 + tries) % 10 : right);
                sheet.Answer(500);
            }
        }
        const PracticeRecord first = sheet.Record(1'800'000'000'000, "");
        PracticeScreen weak = sheet.Weak({first}, 4242);
        while (!weak.Done()) {
            PracticeScreen probe = weak;
            for (int32_t v = 0; v <= 99; ++v) {
                PracticeScreen trial = probe;
                for (const char c : IntToStr(v)) trial.Type(c);
                if (trial.Answer(1) == Mark::kRight) {
                    Give(weak, v);
                    weak.Answer(700);
                    break;
                }
            }
        }
        const PracticeRecord second = weak.Record(1'800'000'060'000, "");
        // Its address: the form, one sheet, the にがて's seed, the word.
        EXPECT_NE(second.address, first.address);
        EXPECT_TRUE(IsWeakAddress(second.address)) << second.address;
        EXPECT_FALSE(IsWeakAddress(first.address));
        EXPECT_NE(second.address.find("seed=4242"), std::string::npos) << second.address;
        EXPECT_NE(second.address.find("sheets=1"), std::string::npos) << second.address;
        EXPECT_EQ(SheetFormOf(second.address), SheetFormOf(first.address));
        EXPECT_EQ(RecordFromJson(RecordToJson(second)), second);
        // The CSV names it so.
        const std::string csv = PracticeCsv({first, second}, 540);
        EXPECT_NE(csv.find(CsvField(second.address)), std::string::npos);
        // きろく: one form, the にがて said.
        const std::vector<RecordSummary> summaries{SummaryOf(first), SummaryOf(second)};
        const std::vector<RecordForm> forms = RecordForms(summaries);
        ASSERT_EQ(forms.size(), 1u) << address;
        EXPECT_EQ(forms[0].records, (std::vector<std::size_t>{0, 1}));
        const std::vector<RecordRow> rows = RecordRows(summaries, forms, 540);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].sheet, std::string(kRecordsWeakSheet) + "　" + forms[0].caption);
        EXPECT_EQ(rows[1].sheet, forms[0].caption);
        // Its misses count for the next にがて as the sheet's do.
        EXPECT_EQ(WeakItems({first, second}, sheet.SettingsOf(), 5).empty(), false);
        // Resumed part way, it keeps its address.
        PracticeScreen again = sheet.Weak({first}, 4242);
        const auto resumed = PracticeScreen::Resume(again.ProgressText("x", 0), "x");
        ASSERT_TRUE(resumed);
        EXPECT_EQ(resumed->screen.Address(), second.address);
    }
}

// ---- The practice under way, kept on the device ----

// A practice left part way (a reload, the tab closed) resumes from its text at the same
// address: the same problems, every answer so far with its mark and time, a もういちど pending,
// and the time the problem had been shown; then it goes on as the first would have. For a
// sheet of one setting, a mixed sheet, a grid and にがて.
TEST(PracticeProgress, AReloadResumesTheSameProblemsAnswersAndTime) {
    const std::string one = "add&first=1..9&second=1..9&answer=2..18&problems=10&blank=mixed&seed=7";
    const std::string grid = "sub&first=10..19&second=1..9&answer=1..18&grid=5&seed=12";
    std::vector<std::pair<std::string, PracticeScreen>> cases{
        {one + "&practice", *OpenPracticeLink(one + "&practice").screen},
        {std::string(kMixedAddress) + "&practice",
         *OpenPracticeLink(std::string(kMixedAddress) + "&practice").screen},
        {grid + "&practice", *OpenPracticeLink(grid + "&practice").screen},
        {"#" + one, OpenPracticeLink(one + "&practice").screen->Weak({}, 5)},
    };
    for (auto& [opened, screen] : cases) {
        // Six answered: the second wrong then right, the fourth wrong twice; a seventh wrong
        // once, its もういちど pending.
        std::vector<PracticeItem> items;
        for (std::size_t k = 0; k < 7; ++k) {
            const PracticeScreen probe = screen;
            const int32_t expected = [&] {
                // The number asked for now: what marks it right.
                for (int32_t v = 0; v <= 99; ++v) {
                    PracticeScreen trial = probe;
                    for (const char c : IntToStr(v)) trial.Type(c);
                    if (trial.Answer(1) == Mark::kRight) return v;
                }
                return 0;
            }();
            const int32_t tries = k == 1 || k == 6 ? 1 : k == 3 ? 2 : 0;
            for (int32_t t = 0; t < tries; ++t) {
                Give(screen, expected + 1 + t);
                screen.Answer(1000 + static_cast<int64_t>(k));
            }
            if (k < 6 && k != 3) {
                Give(screen, expected);
                ASSERT_EQ(screen.Answer(2000 + static_cast<int64_t>(k)), Mark::kRight) << opened;
            }
            screen.ShowNext();
        }
        ASSERT_EQ(screen.Current(), 6u) << opened;
        const std::string text = screen.ProgressText(opened, 2300);
        const std::optional<PracticeScreen::Resumed> resumed = PracticeScreen::Resume(text, opened);
        ASSERT_TRUE(resumed) << opened << "\n" << text;
        const PracticeScreen& back = resumed->screen;
        EXPECT_EQ(resumed->sinceShown, 2300);
        EXPECT_EQ(back.Count(), screen.Count()) << opened;
        EXPECT_EQ(back.Current(), 6u) << opened;
        EXPECT_EQ(back.Result(), screen.Result()) << opened;
        EXPECT_EQ(back.ClockMs(2300), screen.ClockMs(2300)) << opened;
        EXPECT_EQ(back.ShowsGrid(), screen.ShowsGrid()) << opened;
        EXPECT_EQ(back.Address(), screen.Address()) << opened;
        EXPECT_EQ(back.ProblemSaid(), screen.ProblemSaid()) << opened;
        if (screen.ShowsGrid()) {
            ASSERT_EQ(back.Grid().cells.size(), screen.Grid().cells.size());
            for (std::size_t k = 0; k < screen.Grid().cells.size(); ++k) {
                EXPECT_EQ(back.Grid().cells[k].text, screen.Grid().cells[k].text) << k;
                EXPECT_EQ(back.Grid().cells[k].state, screen.Grid().cells[k].state) << k;
            }
        }
        // The pending もういちど: a second wrong answer ends the problem, as it would have.
        PracticeScreen a = screen;
        PracticeScreen b = back;
        Give(a, 99);
        Give(b, 99);
        EXPECT_EQ(a.Answer(10), Mark::kWrong) << opened;
        EXPECT_EQ(b.Answer(10), Mark::kWrong) << opened;
        EXPECT_EQ(a.Result(), b.Result());
        // Kept again, the same text.
        EXPECT_EQ(back.ProgressText(opened, 2300), text);

        // Another address, or a text that does not hold together, resumes nothing.
        EXPECT_FALSE(PracticeScreen::Resume(text, opened + "x"));
        const std::string expected = "\"expected\":";
        for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
                 {"\"version\":1", "\"version\":2"},
                 {expected, expected + "1"},
                 {"\"answers\":[", "\"answers\":[[1,-1],"},
                 {"\"answers\":[", "\"answers\":[[\"1\",1],"},
                 {"\"shown\":2300", "\"shown\":-1"},
                 {"\"items\":[", "\"items\":[{\"first\":1},"}}) {
            std::string damaged = text;
            damaged.replace(damaged.find(from), from.size(), to);
            EXPECT_FALSE(PracticeScreen::Resume(damaged, opened)) << damaged;
        }
    }
    // Answers past the last problem do not read.
    PracticeScreen done = *OpenPracticeLink(one + "&practice").screen;
    const std::string fresh = done.ProgressText("a", 0);
    std::string many = fresh;
    std::string answers;
    for (int k = 0; k < 11; ++k) answers += std::string(k ? "," : "") + "[0,1],[0,1]";
    many.replace(many.find("\"answers\":[]"), 13, "\"answers\":[" + answers + "]");
    EXPECT_TRUE(PracticeScreen::Resume(fresh, "a"));
    EXPECT_FALSE(PracticeScreen::Resume(many, "a"));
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
    // What it practises is the set's sheet, as the practice link of that sheet gives it.
    const PracticeScreen third = PracticeScreen::OfSet(*kept.set, 2);
    EXPECT_EQ(third.Count(), 20u);
    EXPECT_EQ(PracticeItemsOfSet(*kept.set, 2),
              PracticeItemsOfSet(LinkSet(PracticeLinkOf(*kept.set, 2)), 2));
    EXPECT_EQ(ReadLink(PracticeLinkOf(*kept.set, 2)).sheet, 2);
    EXPECT_EQ(OpenPracticeLink(PracticeLinkOf(*kept.set, 2)).screen->Result().Total(), 0);
    // Fields that say no set: the refusal, nothing made.
    s.SetText(PageField::kFirstMax, "x");
    const PageDecision refused = s.Decide(PageAction::kPractice, 24);
    EXPECT_FALSE(refused.set);
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->field, PageField::kFirstMax);
}

}  // namespace
}  // namespace hakorune
