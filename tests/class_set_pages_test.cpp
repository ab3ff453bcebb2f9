#include "sheet/class_set_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_canvas.h"
#include "sheet/make_print.h"

namespace hakorune {
namespace {

using test::RecordingCanvas;

// The one list of a set's pages: by placement, and a large sheet of 20's two pages (its key's
// too) together, for a set of one setting and a set of mixed sheets alike.
TEST(PagesOf, ByPlacementAndPagesASheet) {
    using P = PagePlace;
    Settings usual;
    usual.ProblemCount = 20;
    EXPECT_EQ(PagesOf(usual, 3, AnswerPlacement::kNone),
              (std::vector<P>{{0, false}, {1, false}, {2, false}}));
    EXPECT_EQ(
        PagesOf(usual, 3, AnswerPlacement::kAfterEach),
        (std::vector<P>{{0, false}, {0, true}, {1, false}, {1, true}, {2, false}, {2, true}}));
    EXPECT_EQ(
        PagesOf(usual, 3, AnswerPlacement::kAtEnd),
        (std::vector<P>{{0, false}, {1, false}, {2, false}, {0, true}, {1, true}, {2, true}}));
    for (auto placement :
         {AnswerPlacement::kNone, AnswerPlacement::kAfterEach, AnswerPlacement::kAtEnd}) {
        EXPECT_TRUE(PagesOf(usual, 0, placement).empty());
    }
    // A large sheet of 20 is two pages: a sheet's pages stay together, and its key's.
    Settings large = usual;
    large.Large = true;
    Settings half;
    half.ProblemCount = 10;
    MixedSettings mixed;
    mixed.parts = {half, half};
    mixed.Large = true;
    const std::vector<P> afterEach{{0, false, 0}, {0, false, 1}, {0, true, 0}, {0, true, 1},
                                   {1, false, 0}, {1, false, 1}, {1, true, 0}, {1, true, 1}};
    const std::vector<P> atEnd{{0, false, 0}, {0, false, 1}, {1, false, 0}, {1, false, 1},
                               {0, true, 0},  {0, true, 1},  {1, true, 0},  {1, true, 1}};
    EXPECT_EQ(PagesOf(large, 2, AnswerPlacement::kAfterEach), afterEach);
    EXPECT_EQ(PagesOf(large, 2, AnswerPlacement::kAtEnd), atEnd);
    EXPECT_EQ(PagesOf(mixed, 2, AnswerPlacement::kAfterEach), afterEach);
    EXPECT_EQ(PagesOf(mixed, 2, AnswerPlacement::kAtEnd), atEnd);
    // The print's size is the mixed sheet's own: its parts' say nothing.
    MixedSettings usualMixed = mixed;
    usualMixed.Large = false;
    for (Settings& part : usualMixed.parts) part.Large = true;
    EXPECT_EQ(PagesOf(usualMixed, 2, AnswerPlacement::kNone),
              (std::vector<P>{{0, false}, {1, false}}));
}

// Which settings take two pages a sheet: 20 problems in large print, never a grid; a mixed
// sheet by its own print size and its parts' problems together.
TEST(SheetPageCount, TwentyLargeProblemsTakeTwoPages) {
    const struct {
        int32_t count;
        bool large;
        int32_t grid;
        int32_t pages;
    } cases[] = {{20, false, 0, 1}, {10, true, 0, 1}, {20, true, 0, 2}, {20, true, 10, 1},
                 {20, true, 5, 1}};
    for (const auto& c : cases) {
        Settings s;
        s.ProblemCount = c.count;
        s.Large = c.large;
        s.GridSize = c.grid;
        EXPECT_EQ(SheetPageCount(s), c.pages) << c.count << " " << c.large << " " << c.grid;
    }
    const struct {
        std::vector<int32_t> counts;
        bool large;
        int32_t pages;
    } mixedCases[] = {{{10, 10}, false, 1}, {{10, 10}, true, 2}, {{5, 5}, true, 1},
                      {{15, 5}, true, 2},   {{4, 3, 3}, true, 1}};
    for (const auto& c : mixedCases) {
        MixedSettings mixed;
        for (int32_t count : c.counts) {
            Settings part;
            part.ProblemCount = count;
            mixed.parts.push_back(part);
        }
        mixed.Large = c.large;
        EXPECT_EQ(SheetPageCount(mixed), c.pages) << c.counts.size() << " parts " << c.large;
    }
}

// Three subtraction sheets by hand, sheet s holding problems (10s + k) − k; the last one short.
ClassSet ThreeSheets() {
    ClassSet set;
    for (int32_t s = 1; s <= 3; ++s) {
        std::vector<TProblem> sheet;
        const int32_t count = s == 3 ? 7 : 10;
        for (int32_t k = 1; k <= count; ++k) sheet.push_back({10 * s + k, k, 10 * s, 0});
        set.sheets.push_back(sheet);
    }
    return set;
}

// What a page shows, read off its drawing: its number, whether it is a key, its first and
// last problem lines (with the answer on a key).
struct PageText {
    std::string number;
    std::string instruction;
    std::string first;
    std::string last;
};

PageText Read(const PageSource& pages, int32_t k) {
    RecordingCanvas canvas(600);
    pages.DrawPage(k, canvas, 4800, 6800);
    const auto& t = canvas.texts;
    const bool key = t[2].text == "こたえ";
    const std::size_t problems = key ? 3 : 4;
    std::string first = t[problems].text, last = t.back().text;
    if (key) {
        first += t[problems + 1].text;
        last = t[t.size() - 2].text + last;
    }
    return {t[1].text, t[key ? 2 : 3].text, first, last};
}

// A large set of two sheets of 20, keys at the end: each sheet and key on two pages, ① to ⑩
// then ⑪ to ⑳, the second page named as such, each page its part of the sheet drawn alone.
TEST(ClassSetPages, LargeSheetsOfTwentyTakeTwoPagesEach) {
    Settings settings;
    settings.Large = true;
    ClassSet set;
    for (int32_t s = 1; s <= 2; ++s) {
        std::vector<TProblem> sheet;
        for (int32_t k = 1; k <= 20; ++k) sheet.push_back({100 * s + k, k, 100 * s + 2 * k, 0});
        set.sheets.push_back(sheet);
    }
    const ClassSetPages pages(settings, set, 41, AnswerPlacement::kAtEnd);
    ASSERT_EQ(pages.PageCount(), 8);
    const std::vector<std::string> names{"問題No.41", "問題No.41（2まいめ）", "問題No.42",
                                         "問題No.42（2まいめ）", "問題No.41のこたえ",
                                         "問題No.41のこたえ（2まいめ）", "問題No.42のこたえ",
                                         "問題No.42のこたえ（2まいめ）"};
    for (int32_t k = 0; k < 8; ++k) {
        EXPECT_EQ(pages.PageName(k), names[static_cast<std::size_t>(k)]) << k;
        RecordingCanvas drawn, alone;
        pages.DrawPage(k, drawn, 4800, 6800);
        const Worksheet sheet = pages.SheetAt(k % 4 / 2);
        if (k < 4) {
            MakePrint(sheet, alone, 4800, 6800, 1, k % 2);
        } else {
            MakeAnswerKey(sheet, alone, 4800, 6800, 1, k % 2);
        }
        EXPECT_EQ(drawn.calls, alone.calls) << k;
    }
    EXPECT_EQ(Read(pages, 2).first, "① 201＋1");
    EXPECT_EQ(Read(pages, 2).last, "⑩ 210＋10");
    EXPECT_EQ(Read(pages, 3).first, "⑪ 211＋11");
    EXPECT_EQ(Read(pages, 3).last, "⑳ 220＋20");
    EXPECT_EQ(Read(pages, 7).last, "⑳ 220＋20＝240");
}

TEST(ClassSetPages, SheetsAndKeysInOrderWithConsecutiveNumbers) {
    Settings settings;
    settings.Operation = kSubtraction;
    const ClassSetPages pages(settings, ThreeSheets(), 41, AnswerPlacement::kAfterEach);
    ASSERT_EQ(pages.PageCount(), 6);
    const struct {
        const char* number;
        const char* instruction;
        const char* first;
        const char* last;
    } expected[] = {
        {"問題No.41", "けいさんしましょう", "① 11－1", "⑩ 20－10"},
        {"問題No.41", "こたえ", "① 11－1＝10", "⑩ 20－10＝10"},
        {"問題No.42", "けいさんしましょう", "① 21－1", "⑩ 30－10"},
        {"問題No.42", "こたえ", "① 21－1＝20", "⑩ 30－10＝20"},
        {"問題No.43", "けいさんしましょう", "① 31－1", "⑦ 37－7"},
        {"問題No.43", "こたえ", "① 31－1＝30", "⑦ 37－7＝30"},
    };
    for (int32_t k = 0; k < 6; ++k) {
        const PageText page = Read(pages, k);
        EXPECT_EQ(page.number, expected[k].number) << k;
        // Named as it prints its number, the key as that number's こたえ.
        EXPECT_EQ(pages.PageName(k),
                  std::string(expected[k].number) + (k % 2 == 1 ? "のこたえ" : "")) << k;
        EXPECT_EQ(page.instruction, expected[k].instruction) << k;
        EXPECT_EQ(page.first, expected[k].first) << k;
        EXPECT_EQ(page.last, expected[k].last) << k;
    }
    // Each page is exactly its sheet (or key) drawn alone.
    RecordingCanvas drawn, alone;
    pages.DrawPage(3, drawn, 4800, 6800);
    MakeAnswerKey(pages.SheetAt(1), alone, 4800, 6800, 1);
    EXPECT_EQ(drawn.calls, alone.calls);
}

TEST(ClassSetPages, KeysAtTheEndAndNumbersThatWrap) {
    Settings settings;
    settings.ThreeTermMode = 1;
    settings.ThreeTermKind = kSubAdd;
    ClassSet set;
    set.sheets = {{{5, 2, 0, 1}}, {{9, 4, 0, 3}}};
    const ClassSetPages pages(settings, set, 2147483647, AnswerPlacement::kAtEnd);
    ASSERT_EQ(pages.PageCount(), 4);
    EXPECT_EQ(Read(pages, 0).first, "① 5－2＋1");
    EXPECT_EQ(Read(pages, 1).number, "問題No.-2147483648");
    EXPECT_EQ(Read(pages, 1).first, "① 9－4＋3");
    EXPECT_EQ(Read(pages, 2).number, "問題No.2147483647");
    EXPECT_EQ(Read(pages, 2).first, "① 5－2＋1＝4");
    EXPECT_EQ(Read(pages, 3).first, "① 9－4＋3＝8");
    EXPECT_EQ(pages.PageName(1), "問題No.-2147483648");
    EXPECT_EQ(pages.PageName(3), "問題No.-2147483648のこたえ");

    EXPECT_EQ(ClassSetPages(settings, set, 1, AnswerPlacement::kNone).PageCount(), 2);
    EXPECT_EQ(ClassSetPages(settings, ClassSet{}, 1, AnswerPlacement::kAtEnd).PageCount(), 0);
}

}  // namespace
}  // namespace hakorune
