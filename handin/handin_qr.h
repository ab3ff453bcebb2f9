// The QR symbol of a practice's record for the teacher (handin/handin_record.h), made by nayuki's
// QR Code generator. The page will make the same symbol with the same library's JavaScript
// build: one segment in alphanumeric mode, error correction M, the smallest version that holds
// it (1 to 40), the mask the library chooses, and the level raised when the same version has
// room for it (the library's defaults, in both of its builds).
//
// Level M (about 15% of the symbol may be lost): the symbol is shown on a tablet's screen,
// which is neither printed nor worn, and the record's own checksum refuses a misread one. M
// keeps the largest record, a 百ます grid's of up to 700 characters, within version 17 (85
// modules a side), and a sheet's of 300 within version 10 (57); Q would take versions 20 (97)
// and 13 (69): smaller modules on the same screen for the teacher's camera.
//
// This file is not in the page's WebAssembly build, which does not link the library.
#pragma once

#include <string_view>
#include <vector>

namespace hakorune {

// The symbol's modules, row by row from the top, each row from the left: true is dark. The
// quiet zone around it is not included. Empty when the text holds a character that is none of
// the alphanumeric mode's (WriteHandin never writes one) or is longer than a symbol holds.
std::vector<std::vector<bool>> HandinQrModules(std::string_view text);

}  // namespace hakorune
