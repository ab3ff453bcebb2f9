#include "web/fixed_pitch.h"

#include <cmath>

namespace hakorune::web {

namespace {

// The faces' ascender in font units of their 2048-unit em (both faces share it).
constexpr int64_t kAscender = 1802;
constexpr int64_t kUnitsPerEm = 2048;

// Steps over one UTF-8 sequence starting at `i`; a malformed byte counts as one character.
char32_t NextCharacter(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t c = lead;
    if (lead >= 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else if (lead >= 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if (lead >= 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    }
    ++i;
    for (int k = 0; k < extra && i < s.size() && (byte(i) & 0xC0) == 0x80; ++k, ++i) {
        c = (c << 6) | (byte(i) & 0x3F);
    }
    return c;
}

}  // namespace

int32_t PixelSize(int32_t points, int32_t dotsPerInch) {
    const int64_t p = points > 0 ? points : 1;
    // points × dpi / 72, rounded half up
    return static_cast<int32_t>((2 * p * dotsPerInch + 72) / 144);
}

bool IsHalfWidth(char32_t c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFFDC);
}

int32_t TextWidthAt(int32_t pixels, std::string_view utf8) {
    int64_t halfEms = 0;
    for (std::size_t i = 0; i < utf8.size();) halfEms += IsHalfWidth(NextCharacter(utf8, i)) ? 1 : 2;
    // halfEms × pixels / 2, rounded half up
    return static_cast<int32_t>((halfEms * pixels + 1) / 2);
}

int32_t AscentAt(int32_t pixels) {
    return static_cast<int32_t>((2 * pixels * kAscender + kUnitsPerEm) / (2 * kUnitsPerEm));
}

TextMeasure FixedPitchMeasure(int32_t dotsPerInch) {
    return [dotsPerInch](const std::string&, int32_t points, const std::string& text) {
        return TextWidthAt(PixelSize(points, dotsPerInch), text);
    };
}

}  // namespace hakorune::web
