// Text <-> integer, with the rules of the settings window's number fields.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hakorune {

// Raised when a text is not an integer; carries the offending text.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(std::string text);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Leading spaces are skipped. Accepted: a decimal number with an optional "+" or "-"
// from -2147483648 to 2147483647, or up to eight hexadecimal digits of either case after
// "$", "x", "X", "0x" or "0X" (no sign), read as a 32-bit pattern ("$FFFFFFFF" is -1).
// Anything else, trailing spaces included, raises ConvertError.
int32_t StrToInt(std::string_view text);

// StrToInt's rules without the raise: the value, or nothing for a text StrToInt rejects.
std::optional<int32_t> TryStrToInt(std::string_view text);

// Decimal, ASCII digits, a leading "-" when negative.
std::string IntToStr(int32_t value);

// `text` (UTF-8) with what a Japanese input method types for a number made ASCII: the
// full-width digits "０"–"９", "＋", "－" and "−" (U+2212), and the full-width space.
// Everything else is kept as it is.
std::string HalfWidth(std::string_view text);

// A number as a teacher types it into the fields that are ours (まとめて作る): HalfWidth,
// then StrToInt's rules. Nothing for a text that holds no integer.
std::optional<int32_t> ReadTypedInteger(std::string_view text);

}  // namespace hakorune
