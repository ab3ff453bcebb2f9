/*
 * Decodes a percent-encoded address fragment and decides whether it gives the page something new
 * to open. PercentDecoded walks the text once, with EscapedByte reading the three characters of an
 * escape, and gives up at the first bad one without a partial result. FragmentToOpen compares the
 * raw text, then the decoded one, with the address shown.
 */
#include "address/fragment.h"

#include <cstdint>

#include "base/convert.h"

namespace hakorune {

namespace {

// The byte of the escape "%XX" at `at`, or -1.
int EscapedByte(std::string_view raw, std::size_t at) {
    // The size check comes first, so raw[at] and the two digits after it exist: "%4" at 0 gives 0
    // + 2 >= 2 and is refused.
    if (at + 2 >= raw.size() || raw[at] != '%') return -1;
    const int high = HexDigit(raw[at + 1]);
    const int low = HexDigit(raw[at + 2]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

}  // namespace

std::optional<std::string> PercentDecoded(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t k = 0; k < raw.size();) {
        if (raw[k] != '%') {
            out += raw[k++];
            continue;
        }
        const int lead = EscapedByte(raw, k);
        if (lead < 0) return std::nullopt;
        k += 3;
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            continue;
        }
        // A character above ASCII: its lead byte says how many escaped bytes follow.
        int follow = 0;
        uint32_t code = 0;
        if ((lead & 0xE0) == 0xC0) {
            follow = 1;
            code = static_cast<uint32_t>(lead & 0x1F);
        } else if ((lead & 0xF0) == 0xE0) {
            follow = 2;
            code = static_cast<uint32_t>(lead & 0x0F);
        } else if ((lead & 0xF8) == 0xF0) {
            follow = 3;
            code = static_cast<uint32_t>(lead & 0x07);
        } else {
            return std::nullopt;  // a continuation byte, or no lead byte of UTF-8
        }
        std::string bytes(1, static_cast<char>(lead));
        for (int j = 0; j < follow; ++j, k += 3) {
            const int next = EscapedByte(raw, k);
            if (next < 0 || (next & 0xC0) != 0x80) return std::nullopt;
            // "%E3%81%82" starts from 3, becomes 3 * 64 + 1 = 193 and then 193 * 64 + 2 = 12354,
            // which is U+3042.
            code = code << 6 | static_cast<uint32_t>(next & 0x3F);
            bytes += static_cast<char>(next);
        }
        constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        // "%C0%80" would spell U+0000 in two bytes; its code 0 is below kLeast[1] = 0x80, so it is
        // refused.
        if (code < kLeast[follow] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return std::nullopt;
        }
        out += bytes;
    }
    return out;
}

std::optional<std::string> FragmentToOpen(std::string_view raw, std::string_view shown) {
    if (raw.empty() || raw == shown) return std::nullopt;
    std::optional<std::string> decoded = PercentDecoded(raw);
    if (!decoded) return std::string(raw);
    if (*decoded == shown) return std::nullopt;
    return decoded;
}

}  // namespace hakorune
