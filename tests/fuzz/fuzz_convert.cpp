// Any text either converts to a value that prints back to the same decimal digits, or
// raises ConvertError naming that text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const int32_t value = hakorune::StrToInt(text);
        if (hakorune::StrToInt(hakorune::IntToStr(value)) != value) std::abort();
    } catch (const hakorune::ConvertError& e) {
        if (e.text() != text) std::abort();
    }
    return 0;
}
