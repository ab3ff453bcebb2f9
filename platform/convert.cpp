/*
 * Turns typed text into 32-bit integers and back. TryStrToInt does the parsing: it skips leading
 * spaces, then lets the prefix choose between ParseHex and ParseDecimal. StrToInt turns its empty
 * result into a ConvertError, while ReadTypedInteger first passes the text through HalfWidth.
 */
#include "platform/convert.h"

namespace hakorune {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Up to eight hex digits and nothing else, as a 32-bit pattern.
bool ParseHex(std::string_view digits, int32_t& out) {
    // A bare "$" arrives here empty and is refused. Eight digits fill the 32 bits exactly, so the
    // shifts below push no set bit out.
    if (digits.empty() || digits.size() > 8) return false;
    uint32_t pattern = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return false;
        // "1F" gives 1, then 1 * 16 + 15 = 31.
        pattern = (pattern << 4) | static_cast<uint32_t>(d);
    }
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
    // The negative side reaches one further: "-2147483648" is taken, "2147483648" is not.
    const int64_t limit = negative ? int64_t{2147483648} : int64_t{2147483647};
    int64_t magnitude = 0;
    for (char c : text) {
        if (!IsDigit(c)) return false;
        magnitude = magnitude * 10 + (c - '0');
        // Testing after each digit keeps the 64-bit magnitude from overflowing, however long the
        // text is.
        if (magnitude > limit) return false;
    }
    out = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

}  // namespace

// The base is built before text_, so the message copies the text before it is moved away.
ConvertError::ConvertError(std::string text)
    : std::runtime_error("'" + text + "' は有効な整数ではありません。"), text_(std::move(text)) {}

std::optional<int32_t> TryStrToInt(std::string_view text) {
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);

    int32_t value = 0;
    bool ok = false;
    // The prefix must come first, so "-$1" goes to ParseDecimal and fails at the "$".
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

std::string IntToStr(int32_t value) { return std::to_string(value); }

std::string HalfWidth(std::string_view text) {
    struct Wide {
        std::string_view from;
        char to;
    };
    static constexpr Wide kWide[] = {
        {"\uFF0B", '+'}, {"\uFF0D", '-'}, {"\u2212", '-'}, {"\u3000", ' '},
    };
    std::string out;
    // No replacement is longer than what it replaces, so the input size is enough.
    out.reserve(text.size());
    while (!text.empty()) {
        // "０"–"９" are EF BC 90 to EF BC 99.
        if (text.size() >= 3 && text.substr(0, 2) == "\xEF\xBC" &&
            static_cast<unsigned char>(text[2]) >= 0x90 &&
            static_cast<unsigned char>(text[2]) <= 0x99) {
            // EF BC 95 gives '0' + 5, which is '5'.
            out.push_back(static_cast<char>('0' + (static_cast<unsigned char>(text[2]) - 0x90)));
            text.remove_prefix(3);
            continue;
        }
        bool matched = false;
        for (const Wide& w : kWide) {
            if (text.starts_with(w.from)) {
                out.push_back(w.to);
                text.remove_prefix(w.from.size());
                matched = true;
                break;
            }
        }
        // Other text is copied byte by byte; a multi-byte character takes several rounds and comes
        // out unchanged.
        if (!matched) {
            out.push_back(text.front());
            text.remove_prefix(1);
        }
    }
    return out;
}

std::optional<int32_t> ReadTypedInteger(std::string_view text) {
    return TryStrToInt(HalfWidth(text));
}

}  // namespace hakorune
