// Any text the page hands back as a stored record either reads or is skipped, never worse; a
// record that reads writes back to a text that reads as the same record, and makes its CSV.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "sheet/practice_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<hakorune::PracticeRecord> record = hakorune::RecordFromJson(text);
    if (!record) return 0;
    if (hakorune::RecordFromJson(hakorune::RecordToJson(*record)) != record) std::abort();
    if (hakorune::PracticeCsv({*record}).compare(0, 3, "\xEF\xBB\xBF") != 0) std::abort();
    return 0;
}
