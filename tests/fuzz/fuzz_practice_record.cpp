// Any text the page hands back as a stored record, or as a record's summary, either reads or is
// skipped, never worse. A record that reads writes back to a text that reads as the same
// record, makes its CSV, and its summary reads back as its own; a summary that reads writes
// back to the same. What reads is listed and charted in any time zone with every point within
// the chart's axes. Any text is a date that reads or does not.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "practice/practice_csv.h"
#include "practice/practice_record.h"
#include "practice/records_view.h"

namespace {

// Listed and charted, in the time zones there are: every point within its axes.
void ListAndChart(const hakorune::RecordSummary& summary) {
    const std::vector<hakorune::RecordSummary> records{summary, summary};
    const std::vector<hakorune::RecordForm> forms = hakorune::RecordForms(records);
    for (const int32_t offset : {-720, 0, 840}) {
        if (hakorune::RecordRows(records, forms, offset).size() != 2) std::abort();
        for (const hakorune::RecordForm& form : forms) {
            const hakorune::RecordChart chart = hakorune::ChartOf(records, form, offset);
            for (const hakorune::ChartPoint& p : chart.points) {
                if (p.day < chart.days.min || p.day > chart.days.max || p.score > chart.score.max ||
                    p.seconds > chart.time.max)
                    std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)hakorune::RecordInstant(text);
    if (const std::optional<hakorune::RecordSummary> summary = hakorune::SummaryFromJson(text)) {
        if (hakorune::SummaryFromJson(hakorune::SummaryToJson(*summary)) != summary) std::abort();
        ListAndChart(*summary);
    }
    const std::optional<hakorune::PracticeRecord> record = hakorune::RecordFromJson(text);
    if (!record) {
        if (!hakorune::SummaryTextOf(text).empty()) std::abort();
        return 0;
    }
    if (hakorune::RecordFromJson(hakorune::RecordToJson(*record)) != record) std::abort();
    if (hakorune::PracticeCsv({*record}, 540).compare(0, 3, "\xEF\xBB\xBF") != 0) std::abort();
    if (hakorune::SummaryFromJson(hakorune::SummaryTextOf(text)) != hakorune::SummaryOf(*record))
        std::abort();
    ListAndChart(hakorune::SummaryOf(*record));
    return 0;
}
