/*
 * Packs the text into a single alphanumeric segment, lets the library encode it, and copies the
 * finished symbol into rows of booleans, so that callers need none of the library's types.
 */
#include "handin/handin_qr.h"

#include <string>

#include <qrcodegen.hpp>

namespace hakorune {

std::vector<std::vector<bool>> HandinQrModules(std::string_view text) {
    const std::string zeroEnded(text);
    // Tested first because makeAlphanumeric throws on a character outside its set, and the try
    // block below does not cover that call.
    if (!qrcodegen::QrSegment::isAlphanumeric(zeroEnded.c_str())) return {};
    const std::vector<qrcodegen::QrSegment> segments{
        qrcodegen::QrSegment::makeAlphanumeric(zeroEnded.c_str())};
    try {
        const qrcodegen::QrCode code =
            qrcodegen::QrCode::encodeSegments(segments, qrcodegen::QrCode::Ecc::MEDIUM);
        std::vector<std::vector<bool>> modules(
            static_cast<std::size_t>(code.getSize()),
            std::vector<bool>(static_cast<std::size_t>(code.getSize())));
        for (int y = 0; y < code.getSize(); ++y) {
            for (int x = 0; x < code.getSize(); ++x) {
                // getModule takes the column first, while the result is indexed by row first.
                modules[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                    code.getModule(x, y);
            }
        }
        return modules;
    } catch (const qrcodegen::data_too_long&) {
        return {};
    }
}

}  // namespace hakorune
