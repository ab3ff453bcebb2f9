// Text <-> integer, with the rules of the settings window's number fields.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hakorune {

// Raised when a text is not an integer; carries the offending text. What the teacher reads of it
// is the texts table's (texts/outcome_texts.h: ErrorText); what() is for developers.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(std::string text);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The value of one hexadecimal digit (0-9, a-f, A-F), or -1.
int HexDigit(char c);

// Leading spaces are skipped. Accepted: a decimal number with an optional "+" or "-"
// from -2147483648 to 2147483647, or up to eight hexadecimal digits of either case after
// "$", "x", "X", "0x" or "0X" (no sign), read as a 32-bit pattern ("$FFFFFFFF" is -1).
// Anything else, trailing spaces included, raises ConvertError.
int32_t StrToInt(std::string_view text);

// StrToInt's rules without the raise: the value, or nothing for a text StrToInt rejects.
std::optional<int32_t> TryStrToInt(std::string_view text);

// A text as typed with a Japanese input method, in ASCII where it matters for numbers: the
// full-width digits ０-９ become 0-9, ＋ becomes "+", － and the minus sign − (U+2212) become
// "-", and the full-width space (U+3000) becomes " ". Everything else is kept byte for byte.
std::string HalfWidth(std::string_view text);

// A number as the program reads it wherever it is ours (the command line, the class-set
// dialog): HalfWidth first, then blanks (spaces and tabs) before and after the number are
// ignored, and what is left follows StrToInt's rules (decimal with an optional sign, or
// hexadecimal after "$", "x" or "0x"). Nothing for anything else, blanks inside included.
std::optional<int32_t> ReadTypedInteger(std::string_view text);

// A text that would be an integer by ReadTypedInteger's rule but for its size: 1 when it is
// decimal above 2147483647 or has more than eight significant hexadecimal digits, -1 when
// decimal below -2147483648; 0 for anything else (an integer, or no number at all).
int PastInt32(std::string_view text);

// The same rule for a whole number from 0 to 18446744073709551615: decimal with an optional
// "+", or up to sixteen hexadecimal digits after "$", "x" or "0x".
std::optional<uint64_t> ReadTypedUnsigned(std::string_view text);

// Decimal, ASCII digits, a leading "-" when negative.
std::string IntToStr(int32_t value);

}  // namespace hakorune
