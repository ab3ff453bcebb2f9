// The worksheet drawn onto a canvas: heading, sheet number, name field, instruction line
// and up to 20 numbered problems in two columns. Positions are design units of the
// 277 × 380 drawing area, scaled to the target.
#pragma once

#include <cstdint>

#include "model/worksheet.h"
#include "platform/canvas.h"

namespace hakorune {

// Draws `sheet` onto a target of W × H device units; every design font size is divided by
// FontDivisor (3 on screen, 1 on paper).
void MakePrint(const Worksheet& sheet, Canvas& canvas, int32_t W, int32_t H, int32_t FontDivisor);

}  // namespace hakorune
