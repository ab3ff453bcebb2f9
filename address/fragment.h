// The address fragment as the browser hands it over (the part after "#"): percent-encoded
// wherever the browser, a mail or a chat encoded it, and decoded here as the page's script
// would decode it (decodeURIComponent), so that the page reads the same text in every browser.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hakorune {

// `raw` with every "%XX" (two hex digits, either case) turned into its byte; the bytes of a
// character above ASCII must be escaped together and be UTF-8 of one code point (no overlong
// form, no surrogate, none past U+10FFFF). Nothing when an escape is cut short, holds no hex
// digits, or makes no such character. Everything else, "+" too, stays as it is.
std::optional<std::string> PercentDecoded(std::string_view raw);

// The text the page opens for the fragment `raw` while its address is `shown`: nothing for an
// empty fragment or one that says the address shown, as it is or decoded (the page's own
// address written back, or pasted again); else the fragment decoded, or as it is when it does
// not decode (it is then read as it is, and refused in words).
std::optional<std::string> FragmentToOpen(std::string_view raw, std::string_view shown);

}  // namespace hakorune
