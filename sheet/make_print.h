// The worksheet drawn onto a canvas: heading, sheet number, name field, instruction line
// and up to 20 numbered problems in two columns; and its answer key, laid out like it.
// Positions are design units of the 277 × 380 drawing area, scaled to the target.
#pragma once

#include <cstdint>
#include <string>

#include "base/canvas.h"
#include "model/mixed.h"
#include "model/worksheet.h"

namespace hakorune {

double MinOf(double a, double b);

// The one factor for x and y that maps the 277 × 380 design space onto a W × H target,
// held as a 32-bit float: the smaller of the two ratios, or 1 for a target with no width
// or no height.
class SheetScale {
public:
    SheetScale(int32_t W, int32_t H);
    float scale() const { return scale_; }
    // A design coordinate on the target: scale × x rounded half to even.
    int32_t Scaled(int32_t x) const;

private:
    float scale_;
};

// "③ 12＋5", "⑦ 13－3－6": the circled number, one space, the numbers joined by the
// full-width signs. No "=" and no answer.
std::string ProblemText(const Worksheet& sheet, int32_t slot);

// The score box's corners in design units: at the top right, above the name field.
inline constexpr int32_t kScoreBoxLeft = 205;
inline constexpr int32_t kScoreBoxTop = 4;
inline constexpr int32_t kScoreBoxRight = 265;
inline constexpr int32_t kScoreBoxBottom = 31;

// The colour of the answers on an answer key.
inline constexpr Color kAnswerColor{255, 0, 0};

// "＝17": the full-width equals sign and the answer of slot `slot` (AnswerAt).
std::string AnswerText(const Worksheet& sheet, int32_t slot);

// Where a 百ます grid (model/grid.h) stands on a W × H target, in its device units: the
// top-left corner of its head row and column and the side of one square cell. The grid has
// a row and a column of heads more than it has rows; 10 rows are 21 design units a cell, 5
// rows 38, so that a cell on an A4 PDF page is about 15 mm and 27 mm. In large print the grid
// takes the page's width: 24 and 44 design units a cell (about 17 mm and 31 mm).
struct GridPlace {
    int32_t left = 0;
    int32_t top = 0;
    int32_t cell = 0;
};
GridPlace GridPlaceOf(int32_t gridSize, int32_t W, int32_t H, bool large = false);

// Large print (Settings::Large, 字の大きさ：大きい): the problems are set at 42 points where
// the sheet has 28 (1.5 times), ten to a page in two columns of five rows 64 design units
// apart (the sheet's rows are 31 apart), the columns from x = 5 and 141, 136 design units
// (six and a half em at 42 points) each. A line keeps room after it for an answer of two digits
// at its size; a box is as wide as two digits at least, with half an em to spare where the
// page's lines fit with it; a line ending in text or a box stops a whole em short of the next
// column, and the sheet's right column moves right as far as that needs, while its lines still
// end before the edge (its key keeps the sheet's places). So the widest lines of first-grade
// sheets keep the size: 「⑤ 19－9－5」 with its room, 「⑤ 18－□＝9」 or 「⑤ 1＋□＝10」 and
// their em; wider ones (a page of making ten's 「10＋□＝10」, 40 points, or a key's
// 「⑤ 99－10＝89」, 36, or 「⑤ 1＋9＋9＝19」, 34) are set smaller, all lines of the page alike, as
// the usual size does with long numbers. So a sheet of
// 20 problems takes two pages, ① to ⑩ on the first and ⑪ to ⑳ on the second, each with the
// heading, the sheet number and the name field (the score box on the first only); its key
// likewise. The problems are the same as the sheet in the usual size: only the layout changes.
// The heading and the sheet number are set 1.5 times as large too (18 and 15 points for 12 and
// 10), the number after the heading, on every page and key, a grid's too. Grids stay one page;
// a grid's cells and numbers grow (GridPlaceOf).
inline constexpr int32_t kLargeProblemsPerPage = 10;

// The choice as the faces name it: the desktop's シートの形 entry, checked for large print,
// and the page's group with its two choices.
inline constexpr char kLargePrintEntry[] = "字の大きさ：大きい";
inline constexpr char kPrintSizeCaption[] = "字の大きさ";
inline constexpr char kPrintSizeUsual[] = "ふつう";
inline constexpr char kPrintSizeLarge[] = "大きい";

// The pages sheet `settings` is drawn on: 2 for 20 problems in large print, else 1 (a grid is
// one page in either size). A mixed sheet's print size is the sheet's own (MixedSettings::Large)
// and its problems the parts' together.
int32_t SheetPageCount(const Settings& settings);
int32_t SheetPageCount(const MixedSettings& mixed);

// Draws `sheet` onto a target of W × H device units; every design font size is divided by
// FontDivisor (3 on screen, 1 on paper). When a problem line would reach into the right
// column or past the target's width, all problem lines of the page are set in the largest
// smaller size that fits. A number the sheet hides (model/blank.h) is a box standing on the
// text's baseline, as wide as the widest number hidden on the page and half an em, at least
// an em; the boxes count in the lines' widths. With ScoreBox, a box for the score, "てん",
// at the top right. A mixed sheet (model/mixed.h) shows each problem as its part's settings
// say, under the heading HeadingOf gives, its sheet number after the heading.
// A grid sheet (model/grid.h) is drawn instead as: the heading 「たしざん　百ます計算」 (or
// ひきざん, 25ます計算) and the sheet number, なまえ, the time box 「タイム　　分　　びょう」, and
// the grid: the sign in its top-left corner, the column heads along the top and the row heads
// down the left, every cell empty. All head numbers are set in one size that fits a cell,
// in Mincho, whose 0 is plain.
// `page` is the sheet's page, 0 to SheetPageCount - 1.
void MakePrint(const Worksheet& sheet, Canvas& canvas, int32_t W, int32_t H, int32_t FontDivisor,
               int32_t page = 0);

// The preview's mark of the page it shows, 「1／2」, drawn small at the bottom right of a W × H
// target (24 design points over FontDivisor); on screen only, the printed sheet has none.
// Nothing for a sheet of one page. `page` counts from 0.
std::string PreviewPageMark(int32_t page, int32_t pages);
void DrawPreviewPageMark(Canvas& canvas, int32_t page, int32_t pages, int32_t W, int32_t H,
                         int32_t FontDivisor);

// The answer key of `sheet`, to lay over it: the same heading, sheet number, columns and
// rows, no name field, "こたえ" for the instruction, and each problem followed by its
// "＝answer" in red; or, where the sheet hides a number, the whole equation with that number
// in red in its box's place. The problem lines fit their columns as on the sheet. The score
// box shows the full score, one point a problem ("20てん"), in red. A grid's key has no name
// field and "こたえ" in the time box's place, and every cell holds its number in red.
void MakeAnswerKey(const Worksheet& sheet, Canvas& canvas, int32_t W, int32_t H,
                   int32_t FontDivisor, int32_t page = 0);

}  // namespace hakorune
