/*
 * Turns typed text into 32-bit or unsigned 64-bit integers. A strict path takes ASCII text:
 * TryStrToInt skips leading spaces, picks hexadecimal or decimal by prefix, and StrToInt turns its
 * empty result into a ConvertError. A lenient path for typed text first runs TypedNumber, which
 * maps full-width characters to ASCII and trims blanks, then applies the strict rules or, for
 * unsigned values, its own loop. PastInt32 is for text the lenient path rejects, and tells whether
 * size was the reason. The functions share no mutable state, so they can be called in any order.
 */
#include "base/convert.h"

namespace hakorune {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Up to eight hex digits and nothing else, as a 32-bit pattern.
bool ParseHex(std::string_view digits, int32_t& out) {
    // Eight digits of four bits fill the pattern exactly, so the shift below never pushes a set
    // bit out.
    if (digits.empty() || digits.size() > 8) return false;
    uint32_t pattern = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return false;
        pattern = (pattern << 4) | static_cast<uint32_t>(d);
    }
    // The top bit becomes the sign: "80000000" gives -2147483648.
    out = static_cast<int32_t>(pattern);
    return true;
}

// An optional sign and one or more decimal digits, within the int32_t range.
bool ParseDecimal(std::string_view text, int32_t& out) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    // The negative side reaches one further, so the magnitude is built in 64 bits and negated only
    // at the end: "-2147483648" passes, "2147483648" does not.
    const int64_t limit = negative ? int64_t{2147483648} : int64_t{2147483647};
    int64_t magnitude = 0;
    for (char c : text) {
        if (!IsDigit(c)) return false;
        magnitude = magnitude * 10 + (c - '0');
        // Checking after each digit keeps the magnitude small enough that the next multiplication
        // by ten cannot overflow, however long the text is.
        if (magnitude > limit) return false;
    }
    out = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

}  // namespace

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The base class is initialised before text_, so the message copies the text before it is moved
// from.
ConvertError::ConvertError(std::string text)
    : std::runtime_error("not an integer: '" + text + "'"), text_(std::move(text)) {}

std::optional<int32_t> TryStrToInt(std::string_view text) {
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);

    int32_t value = 0;
    bool ok = false;
    // The prefix is looked for before any sign, so "-$1" goes to ParseDecimal and fails there at
    // the "$".
    if (!rest.empty() && (rest.front() == '$' || rest.front() == 'x' || rest.front() == 'X')) {
        ok = ParseHex(rest.substr(1), value);
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        ok = ParseHex(rest.substr(2), value);
    } else {
        ok = ParseDecimal(rest, value);
    }
    if (!ok) return std::nullopt;
    return value;
}

int32_t StrToInt(std::string_view text) {
    const std::optional<int32_t> value = TryStrToInt(text);
    if (!value) throw ConvertError(std::string(text));
    return *value;
}

std::string HalfWidth(std::string_view text) {
    // The UTF-8 forms of the characters read as ASCII.
    static constexpr struct {
        std::string_view wide;
        char ascii;
    } kWide[] = {
        {"\u3000", ' '},
        {"\uFF0B", '+'},
        {"\uFF0D", '-'},
        {"\u2212", '-'},
    };
    static constexpr std::string_view kZero = "\uFF10";  // ０ .. ９ are EF BC 90 .. EF BC 99
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        // The digits share their first two bytes and differ in the third: "３" is EF BC 93, and
        // 0x93 - 0x90 gives 3. The casts matter where char is signed, since bytes from 0x80 up
        // would compare as negative.
        if (rest.size() >= 3 && rest.substr(0, 2) == kZero.substr(0, 2) &&
            static_cast<unsigned char>(rest[2]) >= 0x90 &&
            static_cast<unsigned char>(rest[2]) <= 0x99) {
            out += static_cast<char>('0' + (static_cast<unsigned char>(rest[2]) - 0x90));
            i += 3;
            continue;
        }
        bool mapped = false;
        for (const auto& w : kWide) {
            if (rest.substr(0, w.wide.size()) == w.wide) {
                out += w.ascii;
                i += w.wide.size();
                mapped = true;
                break;
            }
        }
        // Other characters are copied one byte at a time. A multi-byte character stays whole,
        // because its continuation bytes can never start a match in UTF-8.
        if (!mapped) out += text[i++];
    }
    return out;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// HalfWidth, with the blanks around the number taken off.
std::string TypedNumber(std::string_view text) {
    std::string ascii = HalfWidth(text);
    std::size_t begin = 0;
    std::size_t end = ascii.size();
    while (begin < end && IsBlank(ascii[begin])) ++begin;
    while (end > begin && IsBlank(ascii[end - 1])) --end;
    return ascii.substr(begin, end - begin);
}

}  // namespace

std::optional<int32_t> ReadTypedInteger(std::string_view text) {
    return TryStrToInt(TypedNumber(text));
}

int PastInt32(std::string_view text) {
    const std::string number = TypedNumber(text);
    // Whatever reads as an integer leaves here, so the checks below look only at the form:
    // "2147483648" is all digits yet did not read, and gives 1.
    if (ReadTypedInteger(number)) return 0;
    std::string_view rest = number;
    const auto allOf = [](std::string_view digits, bool hex) {
        if (digits.empty()) return false;
        for (const char c : digits) {
            const bool digit = c >= '0' && c <= '9';
            const bool letter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            if (!digit && !(hex && letter)) return false;
        }
        return true;
    };
    if (!rest.empty() && (rest.front() == '$' || rest.front() == 'x' || rest.front() == 'X')) {
        return allOf(rest.substr(1), true) ? 1 : 0;
    }
    if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        return allOf(rest.substr(2), true) ? 1 : 0;
    }
    const bool negative = !rest.empty() && rest.front() == '-';
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) rest.remove_prefix(1);
    if (!allOf(rest, false)) return 0;
    return negative ? -1 : 1;
}

std::optional<uint64_t> ReadTypedUnsigned(std::string_view text) {
    const std::string number = TypedNumber(text);
    std::string_view rest = number;
    if (rest.empty()) return std::nullopt;
    int base = 10;
    if (rest.front() == '$' || rest.front() == 'x' || rest.front() == 'X') {
        rest.remove_prefix(1);
        base = 16;
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        rest.remove_prefix(2);
        base = 16;
    } else if (rest.front() == '+') {
        rest.remove_prefix(1);
    }
    if (rest.empty() || (base == 16 && rest.size() > 16)) return std::nullopt;
    // The wider type holds the step past the limit: 18446744073709551615 times ten would wrap in
    // 64 bits and could slip under the check below.
    unsigned __int128 value = 0;
    for (char c : rest) {
        // A "-" is not skipped above, so it arrives here as a non-digit and the text is rejected,
        // "-0" included.
        const int d = base == 16 ? HexDigit(c) : (IsDigit(c) ? c - '0' : -1);
        if (d < 0) return std::nullopt;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        if (value > UINT64_MAX) return std::nullopt;
    }
    return static_cast<uint64_t>(value);
}

std::string IntToStr(int32_t value) { return std::to_string(value); }

}  // namespace hakorune
