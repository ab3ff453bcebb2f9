#include "sheet/make_print.h"

#include <algorithm>
#include <string>

#include "platform/convert.h"
#include "platform/rounding.h"
#include "sheet/design.h"
#include "sheet/number_marks.h"

namespace hakorune {

namespace {

constexpr char kGothic[] = "ＭＳ ゴシック";
constexpr char kMincho[] = "ＭＳ 明朝";
constexpr char kPlus[] = "＋";
constexpr char kMinus[] = "－";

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
        text += sheet.ThreeTermKind == kAddAdd ? kPlus : kMinus;
        text += IntToStr(p.Second);
        text += sheet.ThreeTermKind == kSubSub ? kMinus : kPlus;
        text += IntToStr(p.Third);
    } else {
        text += sheet.Operation == kAddition ? kPlus : kMinus;
        text += IntToStr(p.Second);
    }
    return text;
}

void MakePrint(const Worksheet& sheet, Canvas& canvas, int32_t W, int32_t H, int32_t FontDivisor) {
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
    canvas.SetFontSize(fontSize(20));
    canvas.TextOut(s.Scaled(120), s.Scaled(35), "なまえ（　　　　　　　　）");
    canvas.SetFontSize(fontSize(18));
    canvas.TextOut(s.Scaled(28), s.Scaled(49), "けいさんしましょう");

    // Problems 1-10 down the left column, 11-20 down the right; rows are 31 design units
    // apart, the first at 81 (31 and 50 are scaled and rounded separately).
    canvas.SetFontSize(fontSize(28));
    const int32_t count = std::clamp(sheet.ProblemCount, 0, ProblemSlots::kCount);
    for (int32_t row = 1; row <= std::min(count, 10); ++row) {
        const int32_t y = s.Scaled(31 * row) + s.Scaled(50);
        canvas.TextOut(s.Scaled(23), y, ProblemText(sheet, row));
        if (row + 10 <= count) canvas.TextOut(s.Scaled(148), y, ProblemText(sheet, row + 10));
    }
}

}  // namespace hakorune
