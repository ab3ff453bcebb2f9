/*
 * Checks that two ranges can head a square grid, draws the heads and computes cells from them.
 * CheckGrid must pass before anything is drawn, because drawing distinct heads ends only when each
 * range holds enough numbers. Cells are not stored: GridCell works each one out from the heads in
 * the problem slots.
 */
#include "model/grid.h"

#include <algorithm>
#include <unordered_set>

namespace hakorune {

Settings GridReads(const Settings& s) {
    if (!IsGrid(s)) return s;
    // Whatever is not copied below stays at its default, so a new setting that grids read must be
    // added here too.
    Settings read;
    read.Operation = s.Operation;
    read.FirstMin = s.FirstMin;
    read.FirstMax = s.FirstMax;
    read.SecondMin = s.SecondMin;
    read.SecondMax = s.SecondMax;
    read.AnswerMin = s.AnswerMin;
    read.AnswerMax = s.AnswerMax;
    read.ProblemNumber = s.ProblemNumber;
    read.GridSize = s.GridSize;
    read.Large = s.Large;
    read.ScoreBox = s.ScoreBox;
    return read;
}

// Widened before subtracting, since the full 32-bit range holds 4294967296 numbers. Both ends
// count, so 3..3 gives 1.
int64_t RangeWidth(int32_t a, int32_t b) { return int64_t{std::max(a, b)} - std::min(a, b) + 1; }

GridFit CheckGrid(const Settings& s) {
    const int64_t n = s.GridSize;
    if (RangeWidth(s.FirstMin, s.FirstMax) < n) return GridFit::kFewFirst;
    if (RangeWidth(s.SecondMin, s.SecondMax) < n) return GridFit::kFewSecond;
    const int64_t firstLow = std::min(s.FirstMin, s.FirstMax);
    const int64_t firstHigh = std::max(s.FirstMin, s.FirstMax);
    const int64_t secondLow = std::min(s.SecondMin, s.SecondMax);
    const int64_t secondHigh = std::max(s.SecondMin, s.SecondMax);
    // The extreme heads give the extreme cells: 10..19 minus 1..10 runs from 10 - 10 = 0 to 19 - 1
    // = 18.
    const int64_t low = s.Operation == kAddition ? firstLow + secondLow : firstLow - secondHigh;
    const int64_t high = s.Operation == kAddition ? firstHigh + secondHigh : firstHigh - secondLow;
    if (low < std::min(s.AnswerMin, s.AnswerMax) || high > std::max(s.AnswerMin, s.AnswerMax)) {
        return GridFit::kCellOutside;
    }
    return GridFit::kFits;
}

namespace {

// `n` distinct numbers of a..b in the order drawn: each draw uniform over the range, a number
// drawn before drawn again. The order of first appearances is a uniformly random one.
void DrawDistinct(int32_t a, int32_t b, int32_t n, RandomSource& random,
                  std::vector<int32_t>& out) {
    const int64_t low = std::min(a, b);
    const int64_t width = RangeWidth(a, b);
    std::unordered_set<int32_t> seen;
    // A range the grid fits in is narrower than 32 bits: the other range holds at least five
    // numbers, and one of them would take a cell past the answers' 32 bits.
    const auto draws = static_cast<uint32_t>(std::min<int64_t>(width, UINT32_MAX));
    // `out` must come in empty, because its size counts the numbers kept so far.
    while (static_cast<int32_t>(out.size()) < n) {
        const auto x = static_cast<int32_t>(low + int64_t{random.R(draws)});
        if (seen.insert(x).second) out.push_back(x);
    }
}

}  // namespace

std::vector<TProblem> DrawGridHeads(const Settings& s, RandomSource& random) {
    std::vector<int32_t> rows;
    std::vector<int32_t> columns;
    // All row heads are drawn before any column head; the other order would give different sheets
    // for the same random answers.
    DrawDistinct(s.FirstMin, s.FirstMax, s.GridSize, random, rows);
    DrawDistinct(s.SecondMin, s.SecondMax, s.GridSize, random, columns);
    std::vector<TProblem> heads(rows.size());
    for (std::size_t k = 0; k < heads.size(); ++k) {
        heads[k].First = rows[k];
        heads[k].Second = columns[k];
    }
    return heads;
}

void DrawGridSheet(Worksheet& sheet, RandomSource& random) {
    const std::vector<TProblem> heads = DrawGridHeads(sheet, random);
    sheet.ProblemCount = static_cast<int32_t>(heads.size());
    for (int32_t k = 1; k <= sheet.ProblemCount; ++k) {
        sheet.Problems[k] = heads[static_cast<std::size_t>(k - 1)];
    }
}

GridCellPlace GridCellPlaceOf(std::size_t index, int32_t size) {
    // A size below 1 counts as 1, which avoids dividing by zero. With size 5, index 7 gives row 7
    // / 5 + 1 = 2 and column 7 % 5 + 1 = 3.
    const auto n = static_cast<std::size_t>(std::max(size, 1));
    return {static_cast<int32_t>(index / n + 1), static_cast<int32_t>(index % n + 1)};
}

int64_t GridCell(const Worksheet& sheet, int32_t row, int32_t column) {
    // Row 2, column 3 takes First from slot 2 and Second from slot 3; the two numbers of one slot
    // meet only on the diagonal.
    const int64_t r = sheet.Problems[row].First;
    const int64_t c = sheet.Problems[column].Second;
    return sheet.Operation == kAddition ? r + c : r - c;
}

}  // namespace hakorune
