#include "sheet/make_print.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/convert.h"
#include "base/rounding.h"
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
    std::string text(NumberMarks[slot]);
    text += ' ';
    text += IntToStr(p.First);
    if (sheet.ThreeTermMode == 1) {
        const ThreeKindRow row = RowOf(SheetKindOf(sheet.ThreeTermKind));
        text += row.firstSign;
        text += IntToStr(p.Second);
        text += row.secondSign;
        text += IntToStr(p.Third);
    } else {
        text += sheet.Operation == kAddition ? kPlus : kMinus;
        text += IntToStr(p.Second);
    }
    return text;
}

std::string AnswerText(const Worksheet& sheet, int32_t slot) {
    return kEquals + IntToStr(AnswerOf(sheet, sheet.Problems[slot]));
}

namespace {

// One problem line: where it stands, how far it may reach (the next column or the edge of
// the target), its problem text and, on the answer key, its "＝answer" part; and how wide
// the problem text is in the font the lines are measured in.
struct Line {
    int32_t x;
    int32_t y;
    int32_t limit;
    std::string problem;
    std::string answer;
    int32_t problemWidth = 0;
};

// Measures every line in the canvas's current font; whether all stay within their limits.
bool MeasureLines(Canvas& canvas, std::vector<Line>& lines) {
    bool fit = true;
    for (Line& line : lines) {
        line.problemWidth = canvas.TextWidth(line.problem);
        int32_t end = line.x + line.problemWidth;
        if (!line.answer.empty()) end += canvas.TextWidth(line.answer);
        fit = fit && end <= line.limit;
    }
    return fit;
}

enum class Page { kSheet, kAnswerKey };

// The sheet and its answer key: the key has no name field, reads "こたえ" where the sheet
// asks to calculate, and follows each problem with "＝" and its answer in red.
void DrawPage(Page page, const Worksheet& sheet, Canvas& canvas, int32_t W, int32_t H,
              int32_t FontDivisor) {
    const SheetScale s(W, H);
    const auto fontSize = [&](int32_t design) {
        return RoundHalfEven(static_cast<double>(design) / FontDivisor);
    };

    // The heading follows the operation even for three-number problems.
    canvas.SetFontName(kGothic);
    canvas.SetFontSize(fontSize(12));
    canvas.TextOut(s.Scaled(28), s.Scaled(21),
                   sheet.Operation == kAddition ? "たしざん" : "ひきざん");
    canvas.SetFontName(kMincho);
    canvas.SetFontSize(fontSize(10));
    canvas.TextOut(s.Scaled(68), s.Scaled(21), "問題No." + IntToStr(sheet.ProblemNumber));
    if (page == Page::kSheet) {
        canvas.SetFontSize(fontSize(20));
        canvas.TextOut(s.Scaled(120), s.Scaled(35), "なまえ（　　　　　　　　）");
    }
    canvas.SetFontSize(fontSize(18));
    canvas.TextOut(s.Scaled(28), s.Scaled(49),
                   page == Page::kSheet ? "けいさんしましょう" : "こたえ");

    // Problems 1-10 down the left column, 11-20 down the right; rows are 31 design units
    // apart, the first at 81 (31 and 50 are scaled and rounded separately).
    const int32_t left = s.Scaled(23);
    const int32_t right = s.Scaled(148);
    const int32_t edge = W > 0 ? W : s.Scaled(kSheetDesignWidth);
    const int32_t count = std::clamp(sheet.ProblemCount, 0, ProblemSlots::kCount);
    std::vector<Line> lines;
    const auto add = [&](int32_t x, int32_t y, int32_t limit, int32_t slot) {
        lines.push_back({x, y, limit, ProblemText(sheet, slot),
                         page == Page::kAnswerKey ? AnswerText(sheet, slot) : std::string()});
    };
    for (int32_t row = 1; row <= std::min(count, 10); ++row) {
        const int32_t y = s.Scaled(31 * row) + s.Scaled(50);
        add(left, y, right, row);
        if (row + 10 <= count) add(right, y, edge, row + 10);
    }

    // Lines too wide for their column (long numbers) are all set one size smaller, and
    // smaller again, until the widest fits; lines that fit keep the designed size.
    int32_t size = fontSize(28);
    canvas.SetFontSize(size);
    while (!MeasureLines(canvas, lines) && size > 1) canvas.SetFontSize(--size);

    for (const Line& line : lines) {
        canvas.TextOut(line.x, line.y, line.problem);
        if (!line.answer.empty()) {
            canvas.SetTextColor(kAnswerColor);
            canvas.TextOut(line.x + line.problemWidth, line.y, line.answer);
            canvas.SetTextColor(kBlack);
        }
    }
}

}  // namespace

void MakePrint(const Worksheet& sheet, Canvas& canvas, int32_t W, int32_t H, int32_t FontDivisor) {
    DrawPage(Page::kSheet, sheet, canvas, W, H, FontDivisor);
}

void MakeAnswerKey(const Worksheet& sheet, Canvas& canvas, int32_t W, int32_t H,
                   int32_t FontDivisor) {
    DrawPage(Page::kAnswerKey, sheet, canvas, W, H, FontDivisor);
}

}  // namespace hakorune
