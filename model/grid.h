// 百ます計算: a square grid of cells, each the row's head (left) ＋ or － the column's head
// (top). The row heads are distinct numbers of the first range, the column heads distinct
// numbers of the second, each in random order. A grid sheet keeps its heads in the problem
// slots: slot k's First is row k's head and its Second column k's, for k = 1 .. the grid's size.
// Carry rules, digit fixing, three numbers and blanks are not read for a grid.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/random.h"
#include "model/settings.h"
#include "model/worksheet.h"

namespace hakorune {

// The grids there are: GridSize is 0 for problem sheets, else the number of rows (= columns).
inline constexpr int32_t kGrid10 = 10;  // 百ます（10×10）
inline constexpr int32_t kGrid5 = 5;    // 25ます（5×5）
inline bool IsGrid(const Settings& s) { return s.GridSize == kGrid10 || s.GridSize == kGrid5; }

// The grids as a sheet's form is chosen, beside the blank's places (model/blank.h), in the
// order the faces list them.
struct GridChoice {
    int32_t size;              // GridSize
    std::string_view caption;  // the page's choice
};
inline constexpr std::array<GridChoice, 2> kGridChoices{{
    {kGrid10, "百ます（10×10）"},
    {kGrid5, "25ます（5×5）"},
}};

// The settings a grid sheet reads: the operation, the ranges, the sheet number, the grid, large
// print and the score box; everything else (carry rule, digit fixing, three numbers, count,
// blank) as a new
// sheet has it, so that two settings making the same grid sheets are equal. Settings of no
// grid come back as they are.
Settings GridReads(const Settings& s);

// Whether the ranges fill the grid, or why not. Every cell must lie within the answer range
// whatever heads are drawn, so that no head is ever refused for one cell.
enum class GridFit {
    kFits,
    kFewFirst,     // fewer distinct numbers in the first range than the grid has rows
    kFewSecond,    // fewer in the second than it has columns
    kCellOutside,  // some row and column would give a cell outside the answer range
};
GridFit CheckGrid(const Settings& s);

// How many distinct numbers a range MIN..MAX holds (either order).
int64_t RangeWidth(int32_t a, int32_t b);

// One sheet's heads: GridSize problems, slot k holding row k's head in First and column k's
// in Second, each range's numbers distinct and in random order (the cells are computed by
// GridCell). Only for settings that CheckGrid fits.
std::vector<TProblem> DrawGridHeads(const Settings& s, RandomSource& random);

// A grid sheet drawn into `sheet`: its heads in slots 1 .. GridSize (as DrawGridHeads, one
// sheet of a class set, draws them) and ProblemCount the grid's size. Only for settings that
// CheckGrid fits; the faces refuse the others first (RefusedSettings, texts/class_set_info.h).
void DrawGridSheet(Worksheet& sheet, RandomSource& random);

// Where cell `index` (from 0) of a grid of `size` rows and columns stands: the cells go row by
// row, each row from the left. Its row and column count from 1, as GridCell's do, and as a
// table with the column heads in its row 0 and the row heads in its column 0 numbers them.
struct GridCellPlace {
    int32_t row = 0;
    int32_t column = 0;
    friend bool operator==(const GridCellPlace&, const GridCellPlace&) = default;
};
GridCellPlace GridCellPlaceOf(std::size_t index, int32_t size);

// The cell of row `row` and column `column` (1-based) of a grid sheet: row ＋ column or
// row － column, by the sheet's operation (64-bit, as the heads are 32-bit).
int64_t GridCell(const Worksheet& sheet, int32_t row, int32_t column);

}  // namespace hakorune
