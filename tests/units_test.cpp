// The settings window's grown parts, without the window: the count line's messages, the
// units of the course and the settings as kept between runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <string>

#include "model/count_status.h"
#include "model/generator.h"
#include "model/grid.h"
#include "model/problem_space.h"
#include "model/settings_text.h"
#include "model/units.h"
#include "support.h"
#include "texts/class_set_info.h"
#include "texts/count_line.h"

namespace hakorune {
namespace {

// Serves two purposes below: with the carry rule it admits nothing, as 0＋0 does not carry, and
// with three numbers it shows that the ranges are not used.
constexpr std::array<std::string_view, 6> kNoughts{"0", "0", "0", "0", "0", "0"};

// Leaves the ranges at their defaults, because the count is expected to follow the texts in the
// query's fields and not the numbers in its settings.
Settings TwoNumbers(int32_t operation, int32_t carry, DigitFixing fixing = {}) {
    Settings s;
    s.Operation = operation;
    s.CarryMode = carry;
    s.Fixing = fixing;
    return s;
}

Settings Kind(int32_t kind) {
    Settings s;
    s.ThreeTermMode = 1;
    s.ThreeTermKind = kind;
    return s;
}

TEST(CountStatus, SaysHowManyProblemsOrWhyItCannot) {
    // One state of the window and the line it should show. A query holds the six range fields as
    // typed, in the order first, second, answer with the left bound before the right, and the
    // number of problems wanted, where 0 means none is chosen.
    struct Case {
        const char* name;
        CountQuery query;
        CountStatus status;
    };
    // The counts can be worked by hand. 1 to 9 plus 1 to 9 with answers 2 to 10 has one pair for
    // 2, two for 3 and so on up to nine for 10: 45. 1 to 3 with 1 to 4 gives 3 × 4 = 12, short of
    // 20 but enough for 10. With 0固定, -15 to 15 leaves -10, 0 and 10, and two second numbers make
    // 6. Only a shortage sets the warning; a field that cannot be read gives a message without it,
    // and the first such field in order is the one named.
    const Case cases[] = {
        {"nothing chosen yet",
         {.chosen = false,
          .settings = TwoNumbers(0, 2),
          .fields = {"1", "9", "1", "9", "2", "10"},
          .wanted = 20},
         {}},
        {"additions within 10",
         {true, TwoNumbers(0, 2), {"1", "9", "1", "9", "2", "10"}, 20},
         {"作れる問題：45通り", false}},
        {"the bounds in either order",
         {true, TwoNumbers(0, 2), {"9", "1", "9", "1", "10", "2"}, 20},
         {"作れる問題：45通り", false}},
        {"12 of 20",
         {true, TwoNumbers(0, 2), {"1", "3", "1", "4", "0", "100"}, 20},
         {"作れる問題：12通り（20問には足りません）", true}},
        {"12 are enough for 10",
         {true, TwoNumbers(0, 2), {"1", "3", "1", "4", "0", "100"}, 10},
         {"作れる問題：12通り", false}},
        {"exactly 20 are enough",
         {true, TwoNumbers(0, 2), {"1", "4", "1", "5", "0", "100"}, 20},
         {"作れる問題：20通り", false}},
        {"6 of 10",
         {true, TwoNumbers(1, 2), {"5", "7", "1", "2", "0", "100"}, 10},
         {"作れる問題：6通り（10問には足りません）", true}},
        {"no count chosen: just the count",
         {true, TwoNumbers(0, 2), {"1", "3", "1", "4", "0", "100"}, 0},
         {"作れる問題：12通り", false}},
        {"nothing admitted",
         {true, TwoNumbers(0, 1), kNoughts, 20},
         {"作れる問題：0通り（20問には足りません）", true}},
        {"the carry rule counts",
         {true, TwoNumbers(0, 1), {"2", "9", "2", "9", "11", "18"}, 20},
         {"作れる問題：36通り", false}},
        {"the digit-fixing boxes count",
         {true,
          TwoNumbers(0, 2, {.FirstEndsIn0 = true, .SecondEndsIn0 = true}),
          {"10", "90", "10", "90", "20", "100"},
          20},
         {"作れる問題：45通り", false}},
        // A box that rounds a number of its range outside it is said beside the count: the
        // sheets stay as they are.
        {"0固定 on 1〜9 makes the first number 0, outside its range",
         {true, TwoNumbers(0, 2, {.FirstEndsIn0 = true}), {"1", "9", "1", "9", "0", "18"}, 0},
         {"作れる問題：9通り（0固定で「第１項」が範囲の外の数になります）", false}},
        {"00固定 on 150〜250 makes 100 of the second number",
         {true, TwoNumbers(0, 2, {.SecondEndsIn00 = true}), {"1", "9", "150", "250", "0", "999"}, 10},
         {"作れる問題：18通り（00固定で「第２項」が範囲の外の数になります）", false}},
        {"below zero, toward zero: -19〜-11 gives -10",
         {true, TwoNumbers(0, 2, {.FirstEndsIn0 = true}), {"-19", "-11", "1", "9", "-20", "0"}, 0},
         {"作れる問題：9通り（0固定で「第１項」が範囲の外の数になります）", false}},
        {"a range across zero keeps its numbers",
         {true, TwoNumbers(0, 2, {.FirstEndsIn0 = true}), {"-15", "15", "1", "2", "-20", "20"}, 0},
         {"作れる問題：6通り", false}},
        // The pairs of two almost whole ranges whose sum stays inside int32: past what a
        // signed 64-bit number holds.
        {"the pairs of two almost whole ranges with an int32 sum, exactly",
         {true,
          TwoNumbers(0, 2),
          {"-2147483648", "2147483646", "-2147483647", "2147483647", "-2147483648", "2147483647"},
          20},
         {"作れる問題：13,835,058,050,987,196,416通り", false}},
        {"two whole ranges: every pair whose sum stays inside int32, 3 × 2^62",
         {true,
          TwoNumbers(0, 2),
          {"-2147483648", "2147483647", "-2147483648", "2147483647", "-2147483648", "2147483647"},
          10},
         {"作れる問題：13,835,058,055,282,163,712通り", false}},
        {"a number past 32 bits is too large, not no number",
         {true, TwoNumbers(0, 2), {"99999999999", "9", "1", "9", "2", "10"}, 20},
         {"「99999999999」は大きすぎます（数は-2147483648から2147483647まで）", false}},
        {"and one below, too small",
         {true, TwoNumbers(0, 2), {"1", "9", "-2147483649", "9", "2", "10"}, 20},
         {"「-2147483649」は小さすぎます（数は-2147483648から2147483647まで）", false}},
        {"hexadecimal bounds as Preview reads them",
         {true, TwoNumbers(0, 2), {"$1", "x9", "0x1", "0X9", "2", "$A"}, 20},
         {"作れる問題：45通り", false}},
        {"a field that holds no integer",
         {true, TwoNumbers(0, 2), {"1", "abc", "1", "9", "2", "10"}, 20},
         {"「abc」は数ではありません", false}},
        {"the first such field in order, an empty one named",
         {true, TwoNumbers(0, 2), {"1", "9", "1", "9", "", "x"}, 20},
         {"「答え」の左の欄が空です", false}},
        {"each field by its group and side",
         {true, TwoNumbers(0, 2), {"", "", "", "", "", ""}, 20},
         {"「第１項」の左の欄が空です", false}},
        {"the right-hand field of 第１項",
         {true, TwoNumbers(0, 2), {"1", "", "", "", "", ""}, 20},
         {"「第１項」の右の欄が空です", false}},
        {"第２項's fields",
         {true, TwoNumbers(0, 2), {"1", "9", " ", "", "", ""}, 20},
         {"「第２項」の左の欄が空です", false}},
        {"blank is empty, full-width spaces too",
         {true, TwoNumbers(0, 2), {"1", "9", "1", "\u3000 ", "", ""}, 20},
         {"「第２項」の右の欄が空です", false}},
        {"the right-hand field of 答え",
         {true, TwoNumbers(0, 2), {"1", "9", "1", "9", "2", ""}, 20},
         {"「答え」の右の欄が空です", false}},
        {"trailing spaces are no integer",
         {true, TwoNumbers(0, 2), {"1", "9", "1 ", "９", "2", "10"}, 20},
         {"「1 」は数ではありません", false}},
        {"full-width digits: type them half-width",
         {true, TwoNumbers(0, 2), {"1", "9", "1", "９", "2", "10"}, 20},
         {"「９」は全角です。半角の数字で入力してください", false}},
        {"full-width signs and digits mixed with ASCII ones",
         {true, TwoNumbers(0, 2), {"－１2", "9", "1", "9", "2", "10"}, 20},
         {"「－１2」は全角です。半角の数字で入力してください", false}},
        {"full-width, but no number in ASCII either",
         {true, TwoNumbers(0, 2), {"1", "９a", "1", "9", "2", "10"}, 20},
         {"「９a」は数ではありません", false}},
        {"full-width past the int32 range",
         {true, TwoNumbers(0, 2), {"1", "9", "1", "9", "2", "３０００００００００"}, 20},
         {"「３０００００００００」は大きすぎます（数は-2147483648から2147483647まで）", false}},
        {"a+b+c whatever the ranges",
         {true, Kind(0), kNoughts, 20},
         {"作れる問題：405通り（3つの数の計算は範囲を使いません）", false}},
        {"a-b-c",
         {true, Kind(1), {"1", "9", "1", "9", "2", "10"}, 20},
         {"作れる問題：201通り（3つの数の計算は範囲を使いません）", false}},
        {"a-b+c", {true, Kind(2), kNoughts, 10},
         {"作れる問題：128通り（3つの数の計算は範囲を使いません）", false}},
        {"three numbers, a field that Preview would refuse",
         {true, Kind(0), {"0", "0", "0", "0", "0", "?"}, 20},
         {"「?」は数ではありません", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text and the warning are compared apart, so a right sentence with the wrong flag
        // still fails.
        const CountStatus got = DescribeCount(c.query);
        EXPECT_EQ(got.text, c.status.text);
        EXPECT_EQ(got.warn, c.status.warn);
    }
}

TEST(Units, TheCourseInTeachingOrderEachWithItsCount) {
    struct Listed {
        const char* caption;
        // How many different problems the unit's settings admit, not how many a sheet holds.
        uint64_t admits;
    };
    // The order is part of the test, as entry i is compared with kUnits[i]. Making ten has 11
    // problems, 0＋10 up to 10＋0, and a grid of ten row heads and ten column heads has 10 × 10 =
    // 100 pairs.
    const Listed listed[] = {
        {"10までのたしざん", 45},
        {"10までのひきざん", 45},
        {"10をつくるたしざん（3＋□＝10）", 11},
        {"□をもとめるたしざん（10まで）", 45},
        {"□をもとめるひきざん（10まで）", 45},
        {"20までのたしざん（10といくつ）", 45},
        {"20までのひきざん（10といくつ）", 45},
        {"3つのかずのけいさん（＋＋）", 405},
        {"3つのかずのけいさん（－－）", 201},
        {"3つのかずのけいさん（－＋）", 128},
        {"くりあがりのあるたしざん", 36},
        {"くりさがりのあるひきざん", 36},
        {"なんじゅうのたしざん", 45},
        {"なんじゅうのひきざん", 36},
        {"2けた＋1けた（くりあがりなし）", 405},
        {"2けた－1けた（くりさがりなし）", 405},
        // A grid's count is its pairs of heads.
        {"百ますたしざん", 100},
        {"百ますひきざん", 100},
    };
    // Stops the test when the lengths differ, since the loop below indexes both lists with the
    // same i.
    ASSERT_EQ(std::size(kUnits), std::size(listed));
    for (std::size_t i = 0; i < std::size(listed); ++i) {
        const Unit& unit = kUnits[i];
        SCOPED_TRACE(listed[i].caption);
        EXPECT_EQ(unit.caption, listed[i].caption);
        // A grid's number comes from GridTelling and not from CountAdmissible, which serves the
        // units that print problems.
        const ProblemTally admits = IsGrid(unit.settings)
                                        ? GridTelling(unit.settings).facts.admissible
                                        : CountAdmissible(unit.settings);
        // Compared as decimal text, because a tally can be larger than a signed 64-bit number and
        // is turned into digits by ToDecimal.
        EXPECT_EQ(ToDecimal(admits), std::to_string(listed[i].admits));
    }
}

// Whatever count the window shows before (none, 10問, 20問), a unit leaves one that its
// problems fill: the generator never gives up with 設定エラー on a unit's sheet. A grid
// unit's ranges fill its grid instead, whatever heads are drawn.
TEST(Units, EveryUnitFillsTheSheetItLeavesTheWindowAt) {
    for (const Unit& unit : kUnits) {
        SCOPED_TRACE(std::string(unit.caption));
        const Preset preset = PresetOf(unit);
        if (IsGrid(preset.settings)) {
            const Settings& s = preset.settings;
            EXPECT_EQ(CheckGrid(s), GridFit::kFits);
            EXPECT_FALSE(RefusedSettings(s, false));
            // Forty fixed seeds give the same draws on each run, so a failure can be repeated from
            // the seed in its message.
            for (uint64_t seed = 0; seed < 40; ++seed) {
                Worksheet sheet(s);
                Mt64Random random(seed);
                DrawGridSheet(sheet, random);
                // On a drawn grid the problem count is the number of heads on one side, 10 for a
                // grid of 10, while the cells number its square. The loops below rely on this
                // size, so a mismatch ends the test.
                ASSERT_EQ(sheet.ProblemCount, s.GridSize);
                for (int32_t row = 1; row <= s.GridSize; ++row) {
                    for (int32_t column = 1; column <= s.GridSize; ++column) {
                        const int64_t cell = GridCell(sheet, row, column);
                        // Both ends of the answer range are allowed. The cell is held in 64 bits,
                        // so the comparison itself cannot overflow.
                        EXPECT_TRUE(cell >= s.AnswerMin && cell <= s.AnswerMax)
                            << "seed " << seed << ": " << cell;
                    }
                }
            }
            // Grids are done here: the loop below asks for 10 or 20 separate problems, which has
            // no meaning for a sheet of heads.
            continue;
        }
        // The three states the count can be in before a unit is chosen; 0 stands for none.
        for (const int32_t before : {0, 10, 20}) {
            SCOPED_TRACE("the window at " + std::to_string(before));
            // A unit with a count of its own wins, so making ten asks for 10 in all three rounds.
            // Other units keep the window's 10 or 20, and fall back to 20 when none was chosen.
            const int32_t asked =
                preset.setsCount ? preset.settings.ProblemCount : (before == 0 ? 20 : before);
            ASSERT_TRUE(asked == 10 || asked == 20) << asked;
            // Enough different problems must exist before the generator can fill the sheet. The
            // seeds below then show that it does fill it, which the count alone would not prove.
            EXPECT_GE(CountAdmissible(preset.settings), static_cast<uint64_t>(asked));
            for (uint64_t seed = 0; seed < 40; ++seed) {
                Worksheet sheet(preset.settings);
                // Overrides the count that came with the preset, as the window's choice would.
                sheet.ProblemCount = asked;
                Mt64Random random(seed);
                ASSERT_TRUE(GenerateProblems(sheet, random)) << "seed " << seed;
                EXPECT_EQ(sheet.ProblemCount, asked);
            }
        }
    }
}

// Making ten sets 10問: its eleven problems, 0＋10 to 10＋0, fill no sheet of 20.
TEST(Units, MakingTenTakesEveryPairThatMakesTen) {
    const Unit& ten = kUnits[2];
    // The unit is reached by its place in the list, so its caption is checked first; after a
    // reordering the test stops here instead of testing another unit.
    ASSERT_EQ(ten.caption, "10をつくるたしざん（3＋□＝10）");
    const Preset preset = PresetOf(ten);
    EXPECT_TRUE(preset.setsCount);
    EXPECT_EQ(preset.settings.ProblemCount, 10);
    Worksheet sheet(preset.settings);
    sheet.ProblemCount = 10;
    Mt64Random random(5);
    ASSERT_TRUE(GenerateProblems(sheet, random));
    // Slots count from 1, so ten problems fill slots 1 to 10.
    for (int32_t slot = 1; slot <= 10; ++slot) {
        const TProblem& p = sheet.Problems[slot];
        EXPECT_EQ(p.First + p.Second, 10);
        // A sum of 10 alone would also accept -1＋11, so the signs are checked as well.
        EXPECT_TRUE(p.First >= 0 && p.Second >= 0) << p.First << "＋" << p.Second;
    }
}

TEST(Units, AUnitSetsItsChoicesTheLastSettingsEverything) {
    // A preset carries settings together with flags that say which groups of the window it may
    // overwrite. The flags matter as much as the values: a group whose flag is false keeps what
    // the teacher entered.
    const Preset within10 = PresetOf(kUnits[0]);
    EXPECT_EQ(within10.settings, kUnits[0].settings);
    EXPECT_TRUE(within10.setsRanges);
    EXPECT_FALSE(within10.setsCount) << "the teacher's count stays";
    for (const Unit& unit : kUnits) {
        // A unit's count of 0 means that it leaves the count alone, so the flag has to agree with
        // it for each unit.
        EXPECT_EQ(PresetOf(unit).setsCount, unit.count != 0) << unit.caption;
    }
    EXPECT_FALSE(within10.setsNumber) << "the sheet number stays";
    EXPECT_FALSE(within10.setsScoreBoxAndLarge) << "the score box and the print size stay";
    // Index 7 is the ＋＋ unit of three numbers, whose calculation does not use the ranges.
    const Preset threeNumbers = PresetOf(kUnits[7]);
    EXPECT_EQ(threeNumbers.settings.ThreeTermMode, 1);
    EXPECT_FALSE(threeNumbers.setsRanges) << "three numbers leave the range fields";

    // Starts from a unit and then changes the count and the number, so the preset is shown to
    // carry these two over and not the unit's values.
    Settings last = kUnits[12].settings;
    last.ProblemCount = 10;
    last.ProblemNumber = 7;
    EXPECT_EQ(PresetOf(last), (Preset{last, true, true, true}));
}

// The □ units show their problems with the blank where the unit says; the others with the
// answer to write, so that choosing one after a □ unit brings back the plain sheet.
// A unit taken as a part of a mixed sheet keeps its settings and takes its count, or half a
// sheet; its problems fill that count, so each unit makes a whole part.
TEST(Units, AUnitAsAPartKeepsItsSettingsAndFillsItsCount) {
    for (const Unit& unit : kUnits) {
        SCOPED_TRACE(std::string(unit.caption));
        const Settings part = PartOfUnit(unit);
        Settings expected = unit.settings;
        // A unit without a count takes 10, half of a 20-problem sheet. Only the count may differ
        // from the unit's settings, which the whole comparison below confirms.
        expected.ProblemCount = unit.count != 0 ? unit.count : 10;
        EXPECT_EQ(part, expected);
        EXPECT_GE(CountAdmissible(part), static_cast<ProblemTally>(part.ProblemCount));
    }
}

TEST(Units, TheBlankUnitsSetTheirPlace) {
    std::map<std::string_view, int32_t> places;
    // Keyed by caption, so a repeated caption would overwrite an entry and the total of plain
    // units below would come out too small.
    for (const Unit& unit : kUnits) places[unit.caption] = PresetOf(unit).settings.BlankPlace;
    EXPECT_EQ(places.at("10をつくるたしざん（3＋□＝10）"), kBlankAtSecond);
    EXPECT_EQ(places.at("□をもとめるたしざん（10まで）"), kBlankMixed);
    EXPECT_EQ(places.at("□をもとめるひきざん（10まで）"), kBlankMixed);
    int32_t plain = 0;
    for (const auto& [caption, place] : places) plain += place == kBlankAtAnswer ? 1 : 0;
    // Three units place a blank, so of the 18 units 15 must ask for the answer.
    EXPECT_EQ(plain, static_cast<int32_t>(std::size(kUnits)) - 3);
    const Settings& ten = kUnits[2].settings;
    // The answer range 10 to 10 does the work here: the terms may run from 0 to 10, and only pairs
    // that add up to 10 are left.
    EXPECT_EQ((std::array{ten.Operation, ten.FirstMin, ten.FirstMax, ten.SecondMin, ten.SecondMax,
                          ten.AnswerMin, ten.AnswerMax}),
              (std::array{kAddition, 0, 10, 0, 10, 10, 10}));
}

// The grid units set the grid and every other unit sets none, so that choosing one after a
// grid unit brings back the problems. Each grid unit's answer range is exactly the span of
// its cells, found by trying every pair of heads: no cell falls outside it, and no end of it
// is an answer no cell can have.
TEST(Units, TheGridUnitsSetTheGridWithAnswersThatSpanTheirCells) {
    struct Listed {
        std::string_view caption;
        int32_t operation;
        // First, second and answer range, each as minimum and maximum, in the order of the array
        // built from the settings below.
        std::array<int32_t, 6> ranges;
    };
    const Listed grids[] = {
        {"百ますたしざん", kAddition, {0, 9, 0, 9, 0, 18}},
        {"百ますひきざん", kSubtraction, {10, 19, 0, 9, 1, 19}},
    };
    int32_t found = 0;
    for (const Unit& unit : kUnits) {
        SCOPED_TRACE(std::string(unit.caption));
        const Settings& s = PresetOf(unit).settings;
        const auto listed = std::find_if(std::begin(grids), std::end(grids), [&](const Listed& g) {
            return g.caption == unit.caption;
        });
        // A unit whose caption is not listed above prints problems, so it must clear the grid;
        // otherwise a grid chosen earlier would stay on.
        if (listed == std::end(grids)) {
            EXPECT_EQ(s.GridSize, 0) << "a unit of problems takes the grid away";
            continue;
        }
        ++found;
        EXPECT_EQ(s.GridSize, kGrid10);
        EXPECT_EQ(s.Operation, listed->operation);
        EXPECT_EQ((std::array{s.FirstMin, s.FirstMax, s.SecondMin, s.SecondMax, s.AnswerMin,
                              s.AnswerMax}),
                  listed->ranges);
        EXPECT_EQ(s.ThreeTermMode, 0);
        EXPECT_EQ(s.BlankPlace, kBlankAtAnswer);
        // Starting from the opposite extremes lets the first cell replace both values.
        int64_t low = INT64_MAX;
        int64_t high = INT64_MIN;
        // Tries all the pairs of heads the ranges allow. For the subtraction grid the smallest
        // cell is 10 － 9 = 1 and the largest 19 － 0 = 19; for addition they are 0 and 18.
        for (int64_t a = s.FirstMin; a <= s.FirstMax; ++a) {
            for (int64_t b = s.SecondMin; b <= s.SecondMax; ++b) {
                const int64_t cell = s.Operation == kAddition ? a + b : a - b;
                low = std::min(low, cell);
                high = std::max(high, cell);
            }
        }
        // Equality is asked for and not just containment, so an answer range wider than the cells
        // fails too.
        EXPECT_EQ(low, s.AnswerMin);
        EXPECT_EQ(high, s.AnswerMax);
    }
    // A listed grid that is missing from kUnits would never be visited by the loop, and only this
    // total would show it.
    EXPECT_EQ(found, 2);
}

TEST(SettingsText, RoundTripsEveryField) {
    // The values are chosen to show losses and swaps: the ends of int32, a different number in
    // each range field and a negative sheet number. The grid and the large print keep their
    // defaults here and are read back in the test of older texts.
    const Settings settings{.Operation = 1,
                            .CarryMode = 0,
                            .ThreeTermMode = 1,
                            .ThreeTermKind = 2,
                            .FirstMin = -2147483648,
                            .FirstMax = 2147483647,
                            .SecondMin = 3,
                            .SecondMax = 4,
                            .AnswerMin = 5,
                            .AnswerMax = 6,
                            .Fixing = {.SecondEndsIn0 = true, .FirstEndsIn00 = true},
                            .ProblemCount = 10,
                            .ProblemNumber = -9,
                            .BlankPlace = kBlankMixed,
                            .ScoreBox = true};
    // The transparent comparison std::less<> lets find take a string_view without building a
    // string for it.
    std::map<std::string, std::string, std::less<>> stored;
    for (const auto& [name, text] : SettingsToTexts(settings)) {
        // emplace refuses a key that is already there, so two fields written under one name are
        // caught instead of one hiding the other.
        EXPECT_TRUE(stored.emplace(std::string(name), text).second) << "two fields named " << name;
    }
    // Names and texts are pinned here because a round trip alone would also pass if writer and
    // reader changed together, and texts kept from an earlier run would then no longer be found.
    EXPECT_EQ(stored.at("Operation"), "1");
    EXPECT_EQ(stored.at("FirstMin"), "-2147483648");
    EXPECT_EQ(stored.at("ckb3"), "1");
    // A missing name gives nullopt, which the reader can tell apart from a name stored with an
    // empty text.
    auto lookup = [&stored](std::string_view name) -> std::optional<std::string> {
        const auto found = stored.find(name);
        if (found == stored.end()) return std::nullopt;
        return found->second;
    };
    // An optional equals a plain value only when it holds one, so a refusal fails this line as
    // well as a wrong field.
    EXPECT_EQ(SettingsFromTexts(lookup), settings);
}

TEST(SettingsText, RefusesWhatTheWindowCannotShow) {
    std::map<std::string, std::string, std::less<>> good;
    // The texts of the default settings are the base, and each case below spoils exactly one of
    // them.
    for (const auto& [name, text] : SettingsToTexts(Settings{})) good.emplace(name, text);
    struct Case {
        const char* name;
        const char* value;  // nullptr: missing
    };
    // Covers numbers outside their choices (15 problems, a grid of 7), texts that are no integer,
    // and 2147483648, one past the largest int32. The missing names are ones the reader insists
    // on; the four names of the sheet's form may be absent, as the next test shows.
    const Case cases[] = {
        {"Operation", "7"},     {"Operation", "-1"},
        {"CarryMode", "3"},     {"ThreeTermMode", "2"},
        {"ThreeTermKind", "3"}, {"ProblemCount", "15"},
        {"ProblemCount", "0"},  {"ckb1", "2"},
        {"ckb4", "-1"},         {"FirstMin", "abc"},
        {"AnswerMax", ""},      {"ProblemNumber", "2147483648"},
        {"SecondMax", "1.5"},   {"ProblemNumber", nullptr},
        {"ckb2", nullptr},
        {"BlankPlace", "4"},    {"BlankPlace", "-1"},
        {"BlankPlace", "first"}, {"BlankPlace", ""},
        {"ScoreBox", "2"},      {"ScoreBox", "yes"},
        {"GridSize", "7"},      {"GridSize", "-10"},
        {"GridSize", "百"},
        {"Large", "2"},         {"Large", "大きい"},
    };
    for (const Case& c : cases) {
        // A null pointer cannot be joined to a string, so a missing value is named in words.
        SCOPED_TRACE(std::string(c.name) + " = " + (c.value ? c.value : "(missing)"));
        // A fresh copy for each case, so that one fault never carries over into the next.
        auto stored = good;
        if (c.value) {
            // at throws for a name that is not stored, so a misspelt name in the table cannot pass
            // for a refusal.
            stored.at(c.name) = c.value;
        } else {
            stored.erase(c.name);
        }
        auto lookup = [&stored](std::string_view name) -> std::optional<std::string> {
            const auto found = stored.find(name);
            if (found == stored.end()) return std::nullopt;
            return found->second;
        };
        // One bad field refuses the whole set; no partly read settings come back.
        EXPECT_EQ(SettingsFromTexts(lookup), std::nullopt);
    }
}

// Texts kept before the sheet had a form to choose hold neither name: they read as the sheet
// always was. Each name is read on its own.
TEST(SettingsText, OlderTextsWithoutTheSheetsFormReadAsBefore) {
    // The four form fields are given values other than the ones they fall back to; with the
    // defaults, a dropped name and a kept one would read alike.
    Settings settings;
    settings.FirstMax = 9;
    settings.BlankPlace = kBlankAtFirst;
    settings.ScoreBox = true;
    settings.GridSize = kGrid5;
    settings.Large = true;
    std::map<std::string, std::string, std::less<>> stored;
    for (const auto& [name, text] : SettingsToTexts(settings)) stored.emplace(name, text);
    EXPECT_EQ(stored.at("BlankPlace"), "1");
    EXPECT_EQ(stored.at("ScoreBox"), "1");
    EXPECT_EQ(stored.at("GridSize"), "5");
    // Holds stored by reference, so each call reads the texts as the erasures so far have left
    // them.
    auto read = [&stored] {
        return SettingsFromTexts([&stored](std::string_view name) -> std::optional<std::string> {
            const auto found = stored.find(name);
            if (found == stored.end()) return std::nullopt;
            return found->second;
        });
    };
    EXPECT_EQ(read(), settings);
    // The names go one at a time while expected follows: without Large only the print size falls
    // back, and the grid of 5, the score box and the blank still read as stored.
    stored.erase("Large");
    Settings expected = settings;
    expected.Large = false;
    EXPECT_EQ(read(), expected);
    stored.erase("GridSize");
    expected.GridSize = 0;
    EXPECT_EQ(read(), expected);
    stored.erase("ScoreBox");
    expected.ScoreBox = false;
    EXPECT_EQ(read(), expected);
    stored.erase("BlankPlace");
    expected.BlankPlace = kBlankAtAnswer;
    EXPECT_EQ(read(), expected);
    // Puts one name back while the other three stay away, so reading the score box is shown not to
    // depend on them.
    stored.emplace("ScoreBox", "1");
    expected.ScoreBox = true;
    EXPECT_EQ(read(), expected);
}

}  // namespace
}  // namespace hakorune
