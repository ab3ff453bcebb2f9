// Text measured as the desktop's page layer measures it on a PDF page, without a font engine.
// The sheet's two faces (IPA Mincho for "ＭＳ 明朝", IPA Gothic for "ＭＳ ゴシック") are
// fixed-pitch: a half-width character advances half an em, every other character a whole em.
// The desktop asks for the point size at the device's resolution, which its font engine rounds
// to a whole pixel size, adds the advances exactly (in 1/64 pixel) and rounds the sum half up.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/recorded_page.h"

namespace hakorune::web {

// The pixel size (the em) of `points` at `dotsPerInch`; sizes below 1 point are drawn at 1,
// as the desktop's canvas does.
int32_t PixelSize(int32_t points, int32_t dotsPerInch);

// Half-width characters: ASCII (U+0020..U+007E) and the half-width forms U+FF61..U+FFDC
// (half-width katakana and signs). Everything else is one em wide.
bool IsHalfWidth(char32_t c);

// The width of `utf8` in either face at `pixels` per em, rounded as the desktop rounds.
int32_t TextWidthAt(int32_t pixels, std::string_view utf8);

// The distance from a line's top to its baseline at `pixels` per em, in both faces.
int32_t AscentAt(int32_t pixels);

// A measure for RecordedPage at `dotsPerInch`, the same for both faces.
TextMeasure FixedPitchMeasure(int32_t dotsPerInch);

}  // namespace hakorune::web
