#include "sheet/make_print.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/convert.h"
#include "base/rounding.h"
#include "model/blank.h"
#include "model/grid.h"
#include "model/mixed.h"
#include "model/settings.h"
#include "model/three_term_kinds.h"
#include "sheet/design.h"
#include "sheet/number_marks.h"

namespace hakorune {

namespace {

constexpr char kGothic[] = "ＭＳ ゴシック";
constexpr char kMincho[] = "ＭＳ 明朝";
constexpr char kPlus[] = "＋";
constexpr char kMinus[] = "－";
constexpr char kEquals[] = "＝";

}  // namespace

double MinOf(double a, double b) { return a < b ? a : b; }

SheetScale::SheetScale(int32_t W, int32_t H) {
    // The reference box is fixed: a target with no width (or no height) draws at scale 1.
    if (W <= 0 || H <= 0) {
        scale_ = 1.0F;
    } else {
        scale_ = static_cast<float>(
            MinOf(W / double{kSheetDesignWidth}, H / double{kSheetDesignHeight}));
    }
}

int32_t SheetScale::Scaled(int32_t x) const {
    return RoundHalfEven(static_cast<double>(scale_) * x);
}

std::string ProblemText(const Worksheet& sheet, int32_t slot) {
    const TProblem& p = sheet.Problems[slot];
    const Settings& settings = SlotSettings(sheet, slot);
    std::string text(NumberMarks[slot]);
    text += ' ';
    text += IntToStr(p.First);
    if (settings.ThreeTermMode == 1) {
        const ThreeKindRow row = RowOf(SheetKindOf(settings.ThreeTermKind));
        text += row.firstSign;
        text += IntToStr(p.Second);
        text += row.secondSign;
        text += IntToStr(p.Third);
    } else {
        text += settings.Operation == kAddition ? kPlus : kMinus;
        text += IntToStr(p.Second);
    }
    return text;
}

std::string AnswerText(const Worksheet& sheet, int32_t slot) {
    return kEquals + IntToStr(AnswerAt(sheet, slot));
}

namespace {

// The sheet's faces stand 1802 of their 2048-unit em above the baseline, so the baseline of a
// line drawn at y lies that far below y; their full-width signs are one em wide.
constexpr int64_t kAscender = 1802;
constexpr int64_t kUnitsPerEm = 2048;

int32_t AscentOf(int32_t em) {
    return static_cast<int32_t>((2 * em * kAscender + kUnitsPerEm) / (2 * kUnitsPerEm));
}

enum class Page { kSheet, kAnswerKey };

// A piece of a problem line: text in black; an answer in red after it (the sheet as it always
// was: "＝7" on the key, nothing on the sheet); or a hidden number, a box on the sheet and
// the number in red, centred in the box's place, on the key.
// In large print a sheet's line that leaves the answer to write ends in room for it: two
// digits, measured and never drawn.
struct Piece {
    enum Kind { kText, kRedText, kHidden, kRoom } kind;
    std::string text;
};

// The room a large line keeps for an answer, or a box at least: two digits at its size.
constexpr char kTwoDigits[] = "00";

// One problem line: where it stands, how far it may reach (the next column or the edge of
// the target), its pieces, and their widths in the font the lines are measured in.
struct Line {
    int32_t x;
    int32_t y;
    int32_t limit;
    std::vector<Piece> pieces;
    std::vector<int32_t> widths;
    bool beforeColumn = false;  // the limit is the next column's start, not the edge
};

// Slot `slot`'s pieces: "① 5＋2" (and "＝7" on the key) with the blank at the answer as the
// sheet always was; "① □＋2＝7", "① 5＋□＝7" with a number hidden; a mixed sheet's
// answer blank as "① 5＋2＝□".
std::vector<Piece> PiecesOf(Page page, const Worksheet& sheet, int32_t slot) {
    const int32_t blank = BlankOf(sheet, slot);
    const Settings& settings = SlotSettings(sheet, slot);
    if (blank == kBlankAtAnswer && !MixesBlanks(settings)) {
        std::vector<Piece> pieces{{Piece::kText, ProblemText(sheet, slot)}};
        if (page == Page::kAnswerKey) {
            pieces.push_back({Piece::kRedText, AnswerText(sheet, slot)});
        } else if (sheet.Large) {
            pieces.push_back({Piece::kRoom, kTwoDigits});
        }
        return pieces;
    }
    const TProblem& p = sheet.Problems[slot];
    const std::string sign = settings.Operation == kAddition ? kPlus : kMinus;
    const std::string mark = std::string(NumberMarks[slot]) + ' ';
    const std::string first = IntToStr(p.First);
    const std::string second = IntToStr(p.Second);
    const std::string answer = IntToStr(p.Answer);
    switch (blank) {
        case kBlankAtFirst:
            return {{Piece::kText, mark}, {Piece::kHidden, first},
                    {Piece::kText, sign + second + kEquals + answer}};
        case kBlankAtSecond:
            return {{Piece::kText, mark + first + sign},
                    {Piece::kHidden, second},
                    {Piece::kText, kEquals + answer}};
        default:
            return {{Piece::kText, mark + first + sign + second + kEquals},
                    {Piece::kHidden, answer}};
    }
}

// The width of a blank's box in the current font: the widest number hidden on the page (in
// large print two digits at least) and, with `spare`, half an em more; at least one em. So the
// box tells nothing of the number it hides.
int32_t BoxWidth(Canvas& canvas, const std::vector<Line>& lines, bool large, bool spare) {
    const int32_t em = canvas.TextWidth(kEquals);
    int32_t widest = large ? canvas.TextWidth(kTwoDigits) : 0;
    for (const Line& line : lines) {
        for (const Piece& piece : line.pieces) {
            if (piece.kind == Piece::kHidden) widest = std::max(widest, canvas.TextWidth(piece.text));
        }
    }
    return std::max(widest + (spare ? em / 2 : 0), em);
}

// Large print's right column: designed to start at `designed`; a sheet moves it right as far
// as its left column's lines and their gap need (`at`, while it still fits before the edge);
// a key keeps its sheet's (`fixed`), so that it lies over the sheet.
struct Column {
    int32_t designed = 0;
    int32_t at = 0;
    bool fixed = false;
};

// Measures every line in the canvas's current font; whether all stay within their limits. In
// large print a line that ends in text (or a box) stops a whole em short of the next column,
// twice the blank after its own circled number, so that it never reads on into the next
// problem's number; a line ending in the room for its answer has that em already. The right
// column's lines start where `column` says and reach no further than the edge.
bool MeasureLines(Canvas& canvas, std::vector<Line>& lines, int32_t& boxWidth, bool large,
                  bool spare, Column& column) {
    boxWidth = BoxWidth(canvas, lines, large, spare);
    const int32_t gap = large ? canvas.TextWidth(kEquals) : 0;
    int32_t leftNeed = 0;  // how far the large left column's lines reach with their gap
    for (Line& line : lines) {
        line.widths.clear();
        int32_t end = line.x;
        for (const Piece& piece : line.pieces) {
            line.widths.push_back(piece.kind == Piece::kHidden ? boxWidth
                                                              : canvas.TextWidth(piece.text));
            end += line.widths.back();
        }
        const bool endsInText = !line.pieces.empty() && line.pieces.back().kind != Piece::kRoom;
        if (line.beforeColumn) leftNeed = std::max(leftNeed, end + (endsInText ? gap : 0));
    }
    if (large && !column.fixed) column.at = std::max(column.designed, leftNeed);
    bool fit = true;
    for (Line& line : lines) {
        if (large && !line.beforeColumn) line.x = column.at;
        int32_t end = line.x;
        for (const int32_t width : line.widths) end += width;
        if (large && line.beforeColumn) {
            fit = fit && leftNeed <= column.at;
        } else {
            fit = fit && end <= line.limit;
        }
    }
    return fit;
}

// Draws one line, piece after piece. A box stands on the baseline and reaches up to the top
// of the text; it is filled white, so `brushSet` tells whether the brush is white already.
void DrawLine(Page page, Canvas& canvas, const Line& line, int32_t boxWidth, bool& brushSet) {
    int32_t x = line.x;
    for (std::size_t k = 0; k < line.pieces.size(); ++k) {
        const Piece& piece = line.pieces[k];
        switch (piece.kind) {
            case Piece::kText: canvas.TextOut(x, line.y, piece.text); break;
            case Piece::kRoom: break;
            case Piece::kRedText:
                canvas.SetTextColor(kAnswerColor);
                canvas.TextOut(x, line.y, piece.text);
                canvas.SetTextColor(kBlack);
                break;
            case Piece::kHidden:
                if (page == Page::kSheet) {
                    if (!brushSet) canvas.SetBrushColor(kWhite);
                    brushSet = true;
                    const int32_t baseline = line.y + AscentOf(canvas.TextWidth(kEquals));
                    canvas.Rectangle(x, line.y, x + boxWidth, baseline + 1);
                } else {
                    canvas.SetTextColor(kAnswerColor);
                    canvas.TextOut(x + (boxWidth - canvas.TextWidth(piece.text)) / 2, line.y,
                                   piece.text);
                    canvas.SetTextColor(kBlack);
                }
                break;
        }
        x += line.widths[k];
    }
}

// The box for the score, "てん" in its bottom right corner; on the key the full score, one point
// a problem or a grid's cell ("20てん", "100てん"), in red.
void DrawScoreBoxAt(Page page, int32_t fullScore, Canvas& canvas, const SheetScale& s,
                    int32_t labelSize, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const int32_t pad = s.Scaled(2);
    canvas.SetBrushColor(kWhite);
    canvas.Rectangle(left, top, right, bottom);
    canvas.SetFontSize(labelSize);
    const int32_t em = canvas.TextWidth(kEquals);
    const std::string label =
        page == Page::kSheet ? std::string("てん") : IntToStr(fullScore) + "てん";
    if (page == Page::kAnswerKey) canvas.SetTextColor(kAnswerColor);
    canvas.TextOut(right - pad - canvas.TextWidth(label), bottom - pad - em, label);
    if (page == Page::kAnswerKey) canvas.SetTextColor(kBlack);
}

// A problem sheet's score box, at the top right.
void DrawScoreBox(Page page, const Worksheet& sheet, Canvas& canvas, const SheetScale& s,
                  int32_t labelSize) {
    DrawScoreBoxAt(page, std::clamp(sheet.ProblemCount, 0, ProblemSlots::kCount), canvas, s,
                   labelSize, s.Scaled(kScoreBoxLeft), s.Scaled(kScoreBoxTop),
                   s.Scaled(kScoreBoxRight), s.Scaled(kScoreBoxBottom));
}

// The heading at the top left in Gothic, 12 points, and the sheet number in Mincho, 10 points,
// at x = 68 or, `afterHeading`, 8 design units after the heading when that is further. Large
// print sets both 1.5 times as large (18 and 15 points), the number always after the heading.
template <typename FontSize>
void DrawHeading(const Worksheet& sheet, Canvas& canvas, const SheetScale& s,
                 const FontSize& fontSize, const std::string& heading, bool afterHeading) {
    const auto size = [&](int32_t design) { return fontSize(sheet.Large ? design * 3 / 2 : design); };
    canvas.SetFontName(kGothic);
    canvas.SetFontSize(size(12));
    canvas.TextOut(s.Scaled(28), s.Scaled(21), heading);
    const int32_t numberX =
        afterHeading ? std::max(s.Scaled(68), s.Scaled(28) + canvas.TextWidth(heading) + s.Scaled(8))
                     : s.Scaled(68);
    canvas.SetFontName(kMincho);
    canvas.SetFontSize(size(10));
    canvas.TextOut(numberX, s.Scaled(21), "問題No." + IntToStr(sheet.ProblemNumber));
}

// The sheet and its answer key: the key has no name field, reads "こたえ" where the sheet
// asks to calculate, and shows in red what the sheet leaves to write.
void DrawPage(Page page, const Worksheet& sheet, Canvas& canvas, int32_t W, int32_t H,
              int32_t FontDivisor, int32_t sheetPage) {
    const SheetScale s(W, H);
    const auto fontSize = [&](int32_t design) {
        return RoundHalfEven(static_cast<double>(design) / FontDivisor);
    };

    // The heading follows the operation even for three-number problems; a mixed sheet's names
    // both operations when both are there, and its sheet number follows it.
    const std::string heading(sheet.PartCount > 0 ? HeadingOf(sheet)
                              : sheet.Operation == kAddition ? "たしざん"
                                                              : "ひきざん");
    DrawHeading(sheet, canvas, s, fontSize, heading, sheet.PartCount > 0 || sheet.Large);
    if (page == Page::kSheet) {
        canvas.SetFontSize(fontSize(20));
        canvas.TextOut(s.Scaled(120), s.Scaled(35), "なまえ（　　　　　　　　）");
    }
    canvas.SetFontSize(fontSize(18));
    canvas.TextOut(s.Scaled(28), s.Scaled(49),
                   page == Page::kSheet ? "けいさんしましょう" : "こたえ");
    if (sheet.ScoreBox && sheetPage == 0) DrawScoreBox(page, sheet, canvas, s, fontSize(12));

    // Problems 1-10 down the left column, 11-20 down the right; rows are 31 design units
    // apart, the first at 81 (31 and 50 are scaled and rounded separately). In large print,
    // a page's ten problems stand five down the left and five down the right, rows 64 apart,
    // the first at 81 again (64 and 17).
    const bool large = sheet.Large;
    const int32_t rows = large ? kLargeProblemsPerPage / 2 : 10;
    const int32_t left = s.Scaled(large ? 5 : 23);
    const int32_t right = s.Scaled(large ? 141 : 148);
    const int32_t edge = W > 0 ? W : s.Scaled(kSheetDesignWidth);
    const int32_t count = std::clamp(sheet.ProblemCount, 0, ProblemSlots::kCount);
    const int32_t first = large ? sheetPage * kLargeProblemsPerPage : 0;  // slots before this page
    const auto linesOf = [&](Page drawn) {
        std::vector<Line> lines;
        const auto add = [&](int32_t x, int32_t y, int32_t limit, int32_t slot) {
            lines.push_back({x, y, limit, PiecesOf(drawn, sheet, slot), {}, limit == right});
        };
        for (int32_t row = 1; row <= std::min(count - first, rows); ++row) {
            const int32_t y = large ? s.Scaled(64 * row) + s.Scaled(17)
                                    : s.Scaled(31 * row) + s.Scaled(50);
            add(left, y, right, first + row);
            if (row + rows <= count - first) add(right, y, edge, first + row + rows);
        }
        return lines;
    };

    // Lines too wide for their column (long numbers) are all set one size smaller, and
    // smaller again, until the widest fits; lines that fit keep the designed size. Large
    // boxes give up their spare half em before the size is made smaller.
    int32_t boxWidth = 0;
    const auto fit = [&](std::vector<Line>& lines, Column& column) {
        int32_t size = fontSize(large ? 42 : 28);
        bool spare = true;
        canvas.SetFontSize(size);
        while (!MeasureLines(canvas, lines, boxWidth, large, spare, column) && size > 1) {
            if (large && spare) {
                spare = false;
            } else {
                canvas.SetFontSize(--size);
            }
        }
    };
    Column column{right, right, false};
    if (large && page == Page::kAnswerKey) {
        // The key's right column starts where its sheet's does.
        std::vector<Line> sheetLines = linesOf(Page::kSheet);
        fit(sheetLines, column);
        column.fixed = true;
    }
    std::vector<Line> lines = linesOf(page);
    fit(lines, column);

    bool brushSet = sheet.ScoreBox && sheetPage == 0;  // the score box set it white
    for (const Line& line : lines) DrawLine(page, canvas, line, boxWidth, brushSet);
}

// A grid sheet and its key: heading, number, name field or "こたえ", time box, grid.
void DrawGridPage(Page page, const Worksheet& sheet, Canvas& canvas, int32_t W, int32_t H,
                  int32_t FontDivisor) {
    const SheetScale s(W, H);
    const auto fontSize = [&](int32_t design) {
        return RoundHalfEven(static_cast<double>(design) / FontDivisor);
    };
    const int32_t n = sheet.GridSize;
    const std::string heading = std::string(sheet.Operation == kAddition ? "たしざん" : "ひきざん") +
                                "　" + (n == kGrid10 ? "百" : IntToStr(n * n)) + "ます計算";
    DrawHeading(sheet, canvas, s, fontSize, heading, true);
    if (page == Page::kSheet) {
        canvas.SetFontSize(fontSize(20));
        canvas.TextOut(s.Scaled(120), s.Scaled(35), "なまえ（　　　　　　　　）");
    }

    // The time box: a framed line under the heading; the key says "こたえ" there. With the
    // score box, it stands beside the time box, as high, on the key too.
    canvas.SetFontSize(fontSize(16));
    const std::string timeBox = "タイム　　分　　びょう";
    const std::string timeText = page == Page::kSheet ? timeBox : "こたえ";
    const int32_t pad = s.Scaled(3);
    const int32_t timeX = s.Scaled(28);
    const int32_t timeY = s.Scaled(52);
    const int32_t timeRight = timeX + canvas.TextWidth(timeBox) + pad;
    const int32_t timeBottom = timeY + AscentOf(canvas.TextWidth(kEquals)) + 2 * pad;
    canvas.SetBrushColor(kWhite);
    if (page == Page::kSheet) canvas.Rectangle(timeX - pad, timeY - pad, timeRight, timeBottom);
    canvas.TextOut(timeX, timeY, timeText);
    if (sheet.ScoreBox) {
        const int32_t left = timeRight + s.Scaled(8);
        DrawScoreBoxAt(page, n * n, canvas, s, fontSize(12), left, timeY - pad,
                       left + s.Scaled(kScoreBoxRight - kScoreBoxLeft), timeBottom);
        canvas.SetBrushColor(kWhite);
    }

    // The cells, then the texts: the numbers of heads and cells in one size that fits a cell.
    const GridPlace place = GridPlaceOf(n, W, H, sheet.Large);
    const auto cellX = [&](int32_t column) { return place.left + column * place.cell; };
    const auto cellY = [&](int32_t row) { return place.top + row * place.cell; };
    for (int32_t row = 0; row <= n; ++row) {
        for (int32_t column = 0; column <= n; ++column) {
            canvas.Rectangle(cellX(column), cellY(row), cellX(column + 1) + 1, cellY(row + 1) + 1);
        }
    }
    std::vector<std::string> heads;
    for (int32_t k = 1; k <= n; ++k) {
        heads.push_back(IntToStr(sheet.Problems[k].First));
        heads.push_back(IntToStr(sheet.Problems[k].Second));
    }
    std::vector<std::string> cells;
    if (page == Page::kAnswerKey) {
        for (int32_t row = 1; row <= n; ++row) {
            for (int32_t column = 1; column <= n; ++column) {
                cells.push_back(std::to_string(GridCell(sheet, row, column)));
            }
        }
    }
    // The numbers are in Mincho, whose 0 is plain (Gothic's half-width 0 is slashed, which a
    // first-grader reads as another sign); the two faces measure alike. The sign stays Gothic.
    const int32_t designed = n == kGrid10 ? 20 : 32;
    int32_t size = fontSize(sheet.Large ? designed * 3 / 2 : designed);
    canvas.SetFontName(kMincho);
    const auto fits = [&] {
        const int32_t room = place.cell - place.cell / 8;
        for (const auto* texts : {&heads, &cells}) {
            for (const std::string& text : *texts) {
                if (canvas.TextWidth(text) > room) return false;
            }
        }
        return true;
    };
    canvas.SetFontSize(size);
    while (!fits() && size > 1) canvas.SetFontSize(--size);
    const int32_t em = canvas.TextWidth(kEquals);
    const auto centred = [&](int32_t column, int32_t row, const std::string& text) {
        canvas.TextOut(cellX(column) + (place.cell - canvas.TextWidth(text)) / 2 + 1,
                       cellY(row) + (place.cell - AscentOf(em)) / 2, text);
    };
    canvas.SetFontName(kGothic);
    centred(0, 0, sheet.Operation == kAddition ? kPlus : kMinus);
    canvas.SetFontName(kMincho);
    for (int32_t k = 1; k <= n; ++k) {
        centred(k, 0, IntToStr(sheet.Problems[k].Second));
        centred(0, k, IntToStr(sheet.Problems[k].First));
    }
    if (page == Page::kAnswerKey) {
        canvas.SetTextColor(kAnswerColor);
        std::size_t i = 0;
        for (int32_t row = 1; row <= n; ++row) {
            for (int32_t column = 1; column <= n; ++column) centred(column, row, cells[i++]);
        }
        canvas.SetTextColor(kBlack);
    }
}

}  // namespace

GridPlace GridPlaceOf(int32_t gridSize, int32_t W, int32_t H, bool large) {
    const SheetScale s(W, H);
    const int32_t cell = gridSize == kGrid10 ? (large ? 24 : 21) : (large ? 44 : 38);
    const int32_t side = cell * (gridSize + 1);
    return {s.Scaled((kSheetDesignWidth - side) / 2), s.Scaled(72), s.Scaled(cell)};
}

int32_t SheetPageCount(const Settings& settings) {
    if (!settings.Large || IsGrid(settings)) return 1;
    return settings.ProblemCount > kLargeProblemsPerPage ? 2 : 1;
}

int32_t SheetPageCount(const MixedSettings& mixed) {
    Settings sheet;  // no grid: grids are no parts
    sheet.Large = mixed.Large;
    sheet.ProblemCount = static_cast<int32_t>(std::min<int64_t>(ProblemsOf(mixed), ProblemSlots::kCount));
    return SheetPageCount(sheet);
}

std::string PreviewPageMark(int32_t page, int32_t pages) {
    return IntToStr(page + 1) + "／" + IntToStr(pages);
}

void DrawPreviewPageMark(Canvas& canvas, int32_t page, int32_t pages, int32_t W, int32_t H,
                         int32_t FontDivisor) {
    if (pages <= 1) return;
    const SheetScale s(W, H);
    const std::string mark = PreviewPageMark(page, pages);
    canvas.SetFontName(kMincho);
    canvas.SetFontSize(RoundHalfEven(24.0 / FontDivisor));
    const int32_t em = canvas.TextWidth(kEquals);
    canvas.TextOut(s.Scaled(kSheetDesignWidth - 4) - canvas.TextWidth(mark),
                   s.Scaled(kSheetDesignHeight - 4) - em, mark);
}

void MakePrint(const Worksheet& sheet, Canvas& canvas, int32_t W, int32_t H, int32_t FontDivisor,
               int32_t page) {
    if (IsGrid(sheet)) return DrawGridPage(Page::kSheet, sheet, canvas, W, H, FontDivisor);
    DrawPage(Page::kSheet, sheet, canvas, W, H, FontDivisor, page);
}

void MakeAnswerKey(const Worksheet& sheet, Canvas& canvas, int32_t W, int32_t H,
                   int32_t FontDivisor, int32_t page) {
    if (IsGrid(sheet)) return DrawGridPage(Page::kAnswerKey, sheet, canvas, W, H, FontDivisor);
    DrawPage(Page::kAnswerKey, sheet, canvas, W, H, FontDivisor, page);
}

}  // namespace hakorune
