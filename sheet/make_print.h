// The worksheet drawn onto a canvas: heading, sheet number, name field, instruction line
// and up to 20 numbered problems in two columns. Positions are design units of the
// 277 × 380 drawing area, scaled to the target.
#pragma once

#include <cstdint>
#include <string>

#include "model/worksheet.h"
#include "platform/canvas.h"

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

// Draws `sheet` onto a target of W × H device units; every design font size is divided by
// FontDivisor (3 on screen, 1 on paper).
void MakePrint(const Worksheet& sheet, Canvas& canvas, int32_t W, int32_t H, int32_t FontDivisor);

}  // namespace hakorune
