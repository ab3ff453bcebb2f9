// 百ます grids: when the ranges fill one, the heads each sheet draws, the cells, the refusals,
// and the page with its key laid out on a PDF page.
#include "model/grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "address/settings_reading.h"
#include "base/random.h"
#include "model/class_set.h"
#include "practice/practice.h"
#include "recording_canvas.h"
#include "sheet/class_set_pages.h"
#include "sheet/make_print.h"
#include "sheet/pdf_page.h"
#include "texts/class_set_info.h"
#include "texts/count_line.h"

namespace hakorune {
namespace {

using test::RecordingCanvas;

// Checks number grids from settings to printed page, with each test starting from settings built
// by one helper that leaves the carry rule, digit fixing, enlarged print and score box at their
// defaults. Ranges go first through the fit check, which is compared with a brute-force answer.
// Settings that fit are drawn into sheets from a seeded generator, and a sheet is then laid out on
// canvases that record their texts and rectangles, or turned into practice items. A sheet holds
// one entry per row, not per cell: entry k gives the head of row k and the head of column k.
Settings Grid(int32_t size, int32_t operation, int32_t f0, int32_t f1, int32_t s0, int32_t s1,
              int32_t a0, int32_t a1) {
    Settings s;
    s.GridSize = size;
    s.Operation = operation;
    s.FirstMin = f0;
    s.FirstMax = f1;
    s.SecondMin = s0;
    s.SecondMax = s1;
    s.AnswerMin = a0;
    s.AnswerMax = a1;
    return s;
}

// Brute force: whether the ranges fill the grid, by trying every pair of numbers.
GridFit SlowFit(const Settings& s) {
    // Bounds may come in either order, so each pair is sorted first. Everything is held in 64
    // bits, so neither a width nor a sum can wrap.
    const int64_t fl = std::min(s.FirstMin, s.FirstMax), fh = std::max(s.FirstMin, s.FirstMax);
    const int64_t sl = std::min(s.SecondMin, s.SecondMax), sh = std::max(s.SecondMin, s.SecondMax);
    // The checks run in a fixed order, first range, second range, then cells, and the first
    // failure is the answer. 0..8 holds 8 - 0 + 1 = 9 numbers, one too few for a grid of 10.
    if (fh - fl + 1 < s.GridSize) return GridFit::kFewFirst;
    if (sh - sl + 1 < s.GridSize) return GridFit::kFewSecond;
    const int64_t al = std::min(s.AnswerMin, s.AnswerMax), ah = std::max(s.AnswerMin, s.AnswerMax);
    // The work grows with the product of the two widths, so this suits small ranges; the cases
    // near the ends of 32 bits below ask CheckGrid alone.
    for (int64_t a = fl; a <= fh; ++a) {
        for (int64_t b = sl; b <= sh; ++b) {
            const int64_t c = s.Operation == kAddition ? a + b : a - b;
            // One bad pair refuses the whole grid, since the heads are drawn freely and any two
            // may meet. For 0..9 plus 0..9 with answers up to 17, only 9 + 9 = 18 falls outside,
            // and that is enough.
            if (c < al || c > ah) return GridFit::kCellOutside;
        }
    }
    return GridFit::kFits;
}

// The table holds limits that just fit beside limits one off. For 5..14 minus 0..9 the lowest cell
// is 5 - 9 = -4 and the highest 14 - 0 = 14, so an answer range from 0 is refused and one from -4
// fits.
TEST(Grid, FitsExactlyWhenEveryPairOfHeadsGivesACellInTheAnswerRange) {
    struct Case {
        Settings s;
        GridFit fit;
    } cases[] = {
        {Grid(10, kAddition, 0, 9, 0, 9, 0, 18), GridFit::kFits},
        {Grid(10, kAddition, 0, 9, 0, 9, 0, 17), GridFit::kCellOutside},
        {Grid(10, kAddition, 0, 9, 0, 9, 1, 18), GridFit::kCellOutside},
        {Grid(10, kAddition, 9, 0, 9, 0, 18, 0), GridFit::kFits},  // bounds in either order
        {Grid(10, kAddition, 0, 8, 0, 9, 0, 18), GridFit::kFewFirst},
        {Grid(10, kAddition, 0, 9, 5, 13, 0, 99), GridFit::kFewSecond},
        {Grid(5, kAddition, 0, 4, 3, 7, 3, 11), GridFit::kFits},
        {Grid(5, kAddition, 0, 3, 0, 9, 0, 99), GridFit::kFewFirst},
        {Grid(10, kSubtraction, 10, 19, 0, 9, 1, 19), GridFit::kFits},
        {Grid(10, kSubtraction, 10, 19, 0, 9, 2, 19), GridFit::kCellOutside},
        {Grid(10, kSubtraction, 5, 14, 0, 9, 0, 14), GridFit::kCellOutside},
        {Grid(10, kSubtraction, 5, 14, 0, 9, -4, 14), GridFit::kFits},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckGrid(c.s), c.fit) << c.s.FirstMin << ".." << c.s.FirstMax;
        // The brute force is held to the same table, so a wrong expectation in a new case shows up
        // here as well.
        EXPECT_EQ(SlowFit(c.s), c.fit);
    }
    // Near the ends of 32 bits, where a cell passes them.
    EXPECT_EQ(CheckGrid(Grid(10, kAddition, INT32_MAX - 9, INT32_MAX, 0, 9, INT32_MIN, INT32_MAX)),
              GridFit::kCellOutside);
    // The lowest cell would be INT32_MIN - INT32_MAX = -4294967295, which even the full 32-bit
    // answer range does not hold.
    EXPECT_EQ(CheckGrid(Grid(10, kSubtraction, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX,
                             INT32_MIN, INT32_MAX)),
              GridFit::kCellOutside);
    // The widest ranges whose cells still stay inside: the lowest is INT32_MIN + 0 and the highest
    // -1 + INT32_MAX = 2147483646.
    EXPECT_EQ(CheckGrid(Grid(5, kAddition, INT32_MIN, -1, 0, INT32_MAX, INT32_MIN, INT32_MAX)),
              GridFit::kFits);
}

TEST(Grid, EachSheetDrawsDistinctHeadsFromItsRangesAndTheSameSeedTheSameSet) {
    // The third setting has exactly five first numbers, so each of its sheets must use them all
    // and only their order can vary. The last spans nearly all of 32 bits, with its lowest cell at
    // (INT32_MIN + 4) - 4 = INT32_MIN.
    const Settings settings[] = {
        Grid(10, kAddition, 0, 9, 0, 9, 0, 18),
        Grid(10, kSubtraction, 10, 19, 0, 9, 1, 19),
        Grid(5, kAddition, 3, 7, 0, 99, 0, 200),
        Grid(5, kSubtraction, INT32_MIN + 4, INT32_MAX, 0, 4, INT32_MIN, INT32_MAX),
    };
    for (const Settings& s : settings) {
        ASSERT_EQ(CheckGrid(s), GridFit::kFits);
        Mt64Random random(7);
        const ClassSet set = DrawClassSet(s, 20, 30, random);
        ASSERT_EQ(set.sheets.size(), 30U);
        std::set<std::vector<int32_t>> rowOrders;
        for (const std::vector<TProblem>& heads : set.sheets) {
            // The 20 problems asked for do not set the length of a grid's sheet; the grid size
            // does.
            ASSERT_EQ(static_cast<int32_t>(heads.size()), s.GridSize);
            std::set<int32_t> rows;
            std::set<int32_t> columns;
            std::vector<int32_t> order;
            for (const TProblem& h : heads) {
                EXPECT_GE(h.First, std::min(s.FirstMin, s.FirstMax));
                EXPECT_LE(h.First, std::max(s.FirstMin, s.FirstMax));
                EXPECT_GE(h.Second, std::min(s.SecondMin, s.SecondMax));
                EXPECT_LE(h.Second, std::max(s.SecondMin, s.SecondMax));
                rows.insert(h.First);
                columns.insert(h.Second);
                order.push_back(h.First);
            }
            // A repeated head would collapse in the set and leave it smaller than the grid, so
            // equal sizes prove the heads distinct.
            EXPECT_EQ(static_cast<int32_t>(rows.size()), s.GridSize);
            EXPECT_EQ(static_cast<int32_t>(columns.size()), s.GridSize);
            rowOrders.insert(order);
        }
        // Some repeats are allowed for: 3..7 has only 5! = 120 row orders, so two of 30 sheets may
        // well share one. The seed is fixed, so the count changes only when the drawing does.
        EXPECT_GT(rowOrders.size(), 25U) << "sheets should differ in their heads";
        // A fresh generator is needed, because the first has moved on from its seed while drawing.
        Mt64Random again(7);
        EXPECT_EQ(DrawClassSet(s, 20, 30, again).sheets, set.sheets);
    }
    // Each row order is as likely: over many sheets of 0..4, each number heads each row.
    Mt64Random random(1);
    // The range must stay 0..4 here, since each head is used directly as an index into the table
    // of counts.
    const ClassSet set = DrawClassSet(Grid(5, kAddition, 0, 4, 0, 4, 0, 8), 20, 500, random);
    int counts[5][5] = {};
    for (const auto& heads : set.sheets) {
        for (std::size_t k = 0; k < 5; ++k) ++counts[k][heads[k].First];
    }
    for (const auto& row : counts) {
        // Each number is expected at each row 500 / 5 = 100 times, with a standard deviation of
        // about 9, so 60 leaves wide room for chance while still catching a biased shuffle.
        for (int n : row) EXPECT_GT(n, 60);
    }
}

TEST(Grid, RangesThatCannotFillTheGridAreRefusedAndToldInTheCountLine) {
    // 0..5 holds six numbers where ten are needed. In the next settings both ranges are long
    // enough, but 0 - 9 = -9 lies below the answer range.
    const Settings few = Grid(10, kAddition, 0, 5, 0, 9, 0, 18);
    const Settings outside = Grid(10, kSubtraction, 0, 9, 0, 9, 0, 9);
    const Settings fits = Grid(10, kAddition, 0, 9, 0, 9, 0, 18);
    ASSERT_TRUE(RefusedSettings(few, false));
    EXPECT_EQ(RefusedSettings(few, false)->outcome, Outcome::kGridFewFirst);
    EXPECT_EQ(RefusedSettings(few, false)->Text(Language::kJapanese),
              "「第１項」の範囲にちがう数が10こありません。百ますをうめられません");
    EXPECT_EQ(
        RefusedSettings(Grid(5, kAddition, 0, 9, 0, 3, 0, 18), true)->Text(Language::kJapanese),
        "「第２項」の範囲にちがう数が5こありません。25ますをうめられません");
    EXPECT_EQ(RefusedSettings(outside, true)->outcome, Outcome::kGridCellOutside);
    EXPECT_FALSE(RefusedSettings(fits, true));
    // Drawing makes the same refusal itself: it gives back a set with no sheets rather than sheets
    // with cells outside the range.
    Mt64Random random(3);
    EXPECT_TRUE(DrawClassSet(outside, 20, 2, random).sheets.empty());
    // Carry rules and digit fixing that would admit no problem do not refuse a grid.
    Settings carried = fits;
    // Together these two leave no ordinary problem: a first number ending in 0 makes at most 0 + 9
    // = 9 in the ones, which never carries.
    carried.CarryMode = kAllCarry;
    carried.Fixing.FirstEndsIn0 = true;
    EXPECT_FALSE(RefusedSettings(carried, false));

    CountQuery query{
        .chosen = true, .settings = few, .fields = {"0", "5", "0", "9", "0", "18"}, .wanted = 20};
    EXPECT_EQ(
        DescribeCount(query),
        (CountStatus{"「第１項」の範囲にちがう数が10こありません。百ますをうめられません", true}));
    // Only the typed fields change, while the settings still say 0..5, yet the line turns from
    // refusal to count: the ranges are read from the fields.
    query.fields = {"0", "9", "0", "9", "0", "18"};
    EXPECT_EQ(
        DescribeCount(query),
        (CountStatus{"百ます：見出しの組み合わせ100通り（繰り上がりと0固定は使いません）", false}));
    // The line says the same whatever the carry rule and the boxes: they are not read.
    query.settings = carried;
    EXPECT_EQ(DescribeCount(query).text,
              "百ます：見出しの組み合わせ100通り（繰り上がりと0固定は使いません）");
    // A subtraction grid names the borrowing.
    query.settings = Grid(5, kSubtraction, 10, 19, 0, 9, 1, 19);
    // The count is of pairs of heads to draw from, ten numbers times ten, and not of the 25 cells.
    query.fields = {"10", "19", "0", "9", "1", "19"};
    EXPECT_EQ(
        DescribeCount(query),
        (CountStatus{"25ます：見出しの組み合わせ100通り（繰り下がりと0固定は使いません）", false}));
}

TEST(Grid, TheCommandLineReadsGridAndSaysItInThePdfsCommand) {
    SetOptions set;
    // An empty result means the option was accepted; a refusal comes back only for a value that
    // cannot be read. The same options object is reused, so the later size replaces the earlier
    // one.
    EXPECT_FALSE(ReadOption("grid", "10", set));
    EXPECT_EQ(set.settings.GridSize, kGrid10);
    EXPECT_FALSE(ReadOption("grid", "5", set));
    EXPECT_EQ(set.settings.GridSize, kGrid5);
    const std::optional<Refusal> refused = ReadOption("grid", "7", set);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->outcome, Outcome::kNotOneOf);
    EXPECT_EQ(refused->facts.choices, "10, 5");
    EXPECT_EQ(SettingsAsOptions(Grid(10, kSubtraction, 10, 19, 0, 9, 1, 19)),
              "--sub --grid 10 --first 10..19 --second 0..9 --answer 1..19");
}

TEST(Grid, ThePageHasHeadingTimeBoxAndCellsOfAtLeast14mmAndTheKeyEveryCellInRed) {
    // 14 mm in PDF device units, rounded up.
    const int32_t mm14 = (14 * kPdfResolution * 10 + 253) / 254;
    // The second grid tries wide numbers: its cells run from -99999 to 99999 + 4 = 100003, and
    // must still fit their squares.
    for (const Settings& s : {Grid(10, kSubtraction, 10, 19, 0, 9, 1, 19),
                              Grid(5, kAddition, -99999, 99999, 0, 4, -99999, 100003)}) {
        Mt64Random random(11);
        const ClassSet set = DrawClassSet(s, 20, 1, random);
        // With the answers after each sheet, page 0 is the sheet and page 1 its key.
        const ClassSetPages pages(s, set, 42, AnswerPlacement::kAfterEach);
        const int32_t n = s.GridSize;
        const Worksheet sheet = pages.SheetAt(0);

        RecordingCanvas page(kPdfResolution);
        DrawPdfPage(pages, 0, page);
        RecordingCanvas key(kPdfResolution);
        DrawPdfPage(pages, 1, key);

        const auto has = [](const RecordingCanvas& c, const std::string& text) {
            return std::any_of(c.texts.begin(), c.texts.end(),
                               [&](const auto& t) { return t.text == text; });
        };
        // The size alone picks the heading because the loop pairs 10 with subtraction and 5 with
        // addition; a new case that breaks this pairing needs its own choice here and for the sign
        // below.
        const std::string heading = n == 10 ? "ひきざん　百ます計算" : "たしざん　25ます計算";
        EXPECT_TRUE(has(page, heading));
        EXPECT_TRUE(has(page, "問題No.42"));
        EXPECT_TRUE(has(page, "なまえ（　　　　　　　　）"));
        EXPECT_TRUE(has(page, "タイム　　分　　びょう"));
        EXPECT_TRUE(has(key, heading));
        EXPECT_TRUE(has(key, "こたえ"));
        EXPECT_FALSE(has(key, "なまえ（　　　　　　　　）"));
        EXPECT_TRUE(has(page, n == 10 ? "－" : "＋"));

        // The cells: (n + 1)² squares of one side, at least 14 mm, inside the printable area.
        const GridPlace place = GridPlaceOf(n, kPdfPrintableArea.width, kPdfPrintableArea.height);
        EXPECT_GE(place.cell, mm14);
        int cells = 0;
        for (const auto& r : page.rectangles) {
            // Rectangles are left, top, right, bottom. A cell's is one unit larger than the step
            // between cells, so neighbours share a border line; other sizes, such as the time box,
            // are passed over.
            if (r[2] - r[0] != place.cell + 1 || r[3] - r[1] != place.cell + 1) continue;
            ++cells;
            EXPECT_GE(r[0], kPdfPrintableArea.left);
            EXPECT_LE(r[2], kPdfPrintableArea.left + kPdfPrintableArea.width);
            EXPECT_LE(r[3], kPdfPrintableArea.top + kPdfPrintableArea.height);
        }
        // The extra row and column hold the heads and the corner: 121 squares for 10, 36 for 5.
        EXPECT_EQ(cells, (n + 1) * (n + 1));

        // No red on the sheet; on the key, n² red numbers, each the cell it stands in.
        EXPECT_TRUE(std::none_of(page.texts.begin(), page.texts.end(),
                                 [](const auto& t) { return t.color == kAnswerColor; }));
        // The grid's place is relative to the printable area, while recorded texts are in page
        // coordinates, so the two offsets are added.
        const int32_t left = kPdfPrintableArea.left + place.left;
        const int32_t top = kPdfPrintableArea.top + place.top;
        std::set<std::pair<int32_t, int32_t>> filled;
        for (const auto& t : key.texts) {
            if (t.color != kAnswerColor) continue;
            // Whole division by the cell's side turns a position into a cell number. Row 0 and
            // column 0 are the heads, so an answer must land in 1 to n.
            const int32_t column = (t.x - left) / place.cell;
            const int32_t row = (t.y - top) / place.cell;
            ASSERT_GE(column, 1);
            ASSERT_LE(column, n);
            ASSERT_GE(row, 1);
            ASSERT_LE(row, n);
            EXPECT_EQ(t.text, std::to_string(GridCell(sheet, row, column)));
            // The number stays inside its cell.
            EXPECT_LE(t.x + key.WidthAt(t.size, t.text), left + (column + 1) * place.cell);
            // Two answers in one cell would count once, so n² entries prove that every cell has
            // its number.
            filled.insert({row, column});
        }
        EXPECT_EQ(static_cast<int32_t>(filled.size()), n * n);
    }
}

// A grid with the score box: the box stands beside the time box, as high, clear of the cells,
// "てん" in it; on the key, where the sheet has it, the full score, a point a cell, in red.
// Without the choice there is none; the command line reads --score-box with --grid.
TEST(Grid, TheScoreBoxStandsBesideTheTimeBoxAndTheKeyHoldsAPointACell) {
    for (const Settings& base : {Grid(10, kAddition, 0, 9, 0, 9, 0, 18), Grid(5, kSubtraction, 10, 19, 0, 9, 1, 19)}) {
        for (const bool large : {false, true}) {
            Settings s = base;
            s.Large = large;
            s.ScoreBox = true;
            const int32_t n = s.GridSize;
            SCOPED_TRACE(std::to_string(n) + (large ? " large" : ""));
            Mt64Random random(5);
            const ClassSet set = DrawClassSet(s, 20, 1, random);
            const ClassSetPages pages(s, set, 1, AnswerPlacement::kAfterEach);
            RecordingCanvas page(kPdfResolution);
            DrawPdfPage(pages, 0, page);
            RecordingCanvas key(kPdfResolution);
            DrawPdfPage(pages, 1, key);
            // The pointer leads into the canvas's own list of texts, so it holds only while that
            // canvas lives and draws nothing more.
            const auto find = [](const RecordingCanvas& c, const std::string& text) {
                const auto it = std::find_if(c.texts.begin(), c.texts.end(), [&](const auto& t) { return t.text == text; });
                return it == c.texts.end() ? nullptr : &*it;
            };
            const auto* time = find(page, "タイム　　分　　びょう");
            ASSERT_NE(time, nullptr);
            // The time box: the rectangle round its text; the score box: the one to its right
            // with the same top and bottom.
            const auto around = [](const RecordingCanvas& c, int32_t x, int32_t y) {
                // This takes the first recorded rectangle holding the point, right and bottom
                // edges excluded, so a frame drawn earlier round the whole page would be found
                // instead of the box.
                return std::find_if(c.rectangles.begin(), c.rectangles.end(), [&](const auto& r) {
                    return r[0] <= x && x < r[2] && r[1] <= y && y < r[3];
                });
            };
            const auto timeBox = around(page, time->x, time->y);
            ASSERT_NE(timeBox, page.rectangles.end());
            const auto* label = find(page, "てん");
            ASSERT_NE(label, nullptr);
            const auto scoreBox = around(page, label->x, label->y);
            ASSERT_NE(scoreBox, page.rectangles.end());
            EXPECT_GT((*scoreBox)[0], (*timeBox)[2]) << "beside the time box, to its right";
            EXPECT_EQ((*scoreBox)[1], (*timeBox)[1]);
            EXPECT_EQ((*scoreBox)[3], (*timeBox)[3]);
            EXPECT_LE(label->x + page.WidthAt(label->size, label->text), (*scoreBox)[2]);
            // The enlarged choice must be passed on here too, so that the place worked out is the
            // one for the page that was drawn.
            const GridPlace place = GridPlaceOf(n, kPdfPrintableArea.width, kPdfPrintableArea.height, large);
            EXPECT_LT((*scoreBox)[3], kPdfPrintableArea.top + place.top) << "above the cells";
            // The key: the same box, the full score in red.
            const std::string full = std::to_string(n * n) + "てん";
            const auto* score = find(key, full);
            ASSERT_NE(score, nullptr);
            EXPECT_EQ(score->color, kAnswerColor);
            EXPECT_NE(std::find(key.rectangles.begin(), key.rectangles.end(), *scoreBox), key.rectangles.end());
            EXPECT_NE(around(key, score->x, score->y), key.rectangles.end());

            // Without the choice, none.
            s.ScoreBox = false;
            const ClassSetPages plain(s, set, 1, AnswerPlacement::kAfterEach);
            RecordingCanvas without(kPdfResolution);
            DrawPdfPage(plain, 0, without);
            EXPECT_EQ(find(without, "てん"), nullptr);
            EXPECT_EQ(without.rectangles.size() + 1, page.rectangles.size());
        }
    }
    // The command line reads --score-box with --grid, and a set's PDF names it.
    SetOptions set;
    EXPECT_FALSE(ReadOption("grid", "10", set));
    // The option is a plain switch and is read with an empty value.
    EXPECT_FALSE(ReadOption("score-box", "", set));
    EXPECT_TRUE(set.settings.ScoreBox);
    Settings scored = Grid(10, kSubtraction, 10, 19, 0, 9, 1, 19);
    scored.ScoreBox = true;
    EXPECT_EQ(SettingsAsOptions(scored), "--sub --grid 10 --first 10..19 --second 0..9 --answer 1..19 --score-box");
}

TEST(Grid, CellsAreRowPlusOrMinusColumn) {
    Worksheet sheet;
    sheet.GridSize = kGrid5;
    sheet.ProblemCount = 5;
    // Problems are numbered from 1. Row k is headed 10k and column k is headed k, so row 2, column
    // 3 gives 20 + 3 = 23 or 20 - 3 = 17, and swapping row and column would show.
    for (int32_t k = 1; k <= 5; ++k) sheet.Problems[k] = {k * 10, k, 0, 0};
    sheet.Operation = kAddition;
    EXPECT_EQ(GridCell(sheet, 2, 3), 23);
    sheet.Operation = kSubtraction;
    EXPECT_EQ(GridCell(sheet, 2, 3), 17);
    // Still a subtraction: the cell is -4294967295, so the result has to be 64 bits wide.
    sheet.Problems[1] = {INT32_MIN, INT32_MAX, 0, 0};
    EXPECT_EQ(GridCell(sheet, 1, 1), int64_t{INT32_MIN} - INT32_MAX);
}

// The practice screen's cells, in the order the pupil answers them, stand where
// GridCellPlaceOf says: the page's table puts cell k there.
TEST(Grid, CellPlacesAreThePracticeCellsRowAndColumn) {
    for (const int32_t n : {kGrid10, kGrid5}) {
        Worksheet sheet(Grid(n, kAddition, 0, 9, 10, 19, 10, 28));
        Mt64Random random(3);
        DrawGridSheet(sheet, random);
        const std::vector<PracticeItem> items = PracticeItemsOf(sheet);
        ASSERT_EQ(items.size(), static_cast<std::size_t>(n * n));
        for (std::size_t k = 0; k < items.size(); ++k) {
            // Cells are counted from 0 along each row, but rows and columns from 1. With five
            // columns, cell 5 is row 5 / 5 + 1 = 2, column 5 % 5 + 1 = 1.
            const GridCellPlace place = GridCellPlaceOf(k, n);
            EXPECT_EQ(place, (GridCellPlace{items[k].row, items[k].column})) << n << " " << k;
            // The item's own numbers are checked as well, so a place that agrees with the item but
            // points at the wrong heads would fail.
            EXPECT_EQ(items[k].problem.First, sheet.Problems[place.row].First);
            EXPECT_EQ(items[k].problem.Second, sheet.Problems[place.column].Second);
        }
    }
    EXPECT_EQ(GridCellPlaceOf(4, kGrid5), (GridCellPlace{1, 5})) << "a row's last";
    EXPECT_EQ(GridCellPlaceOf(5, kGrid5), (GridCellPlace{2, 1})) << "the next row's first";
    EXPECT_EQ(GridCellPlaceOf(99, kGrid10), (GridCellPlace{10, 10}));
}

}  // namespace
}  // namespace hakorune
