// The records of practice as CSV: one row per problem answered.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/settings.h"
#include "practice/practice_record.h"

namespace hakorune {

// One problem's row as its cells see it: problem `index` of `record`, `text` the problem as
// the pupil read it, the dates written in the local time `offsetMinutes` from UTC.
struct CsvRow {
    const PracticeRecord& record;
    std::size_t index;
    const std::string& text;
    int32_t offsetMinutes;
};
// The columns, each with its heading, in order: the local date and time the practice ended
// (their headings name the zone, 「日づけ (UTC+09:00)」), name, address, the problem's number in
// its practice, the problem, its answer, the pupil's answers, right or not, milliseconds.
struct CsvColumn {
    std::string_view heading;
    bool zoned;  // the heading is followed by the zone: 「日づけ (UTC+09:00)」
    std::string (*cell)(const CsvRow& row);
};
extern const std::vector<CsvColumn> kPracticeCsvColumns;

// The zone of an offset from UTC in minutes: "UTC+09:00", "UTC-05:30", "UTC+00:00".
std::string ZoneText(int32_t offsetMinutes);

// One field as CSV writes it: in double quotes, its quotes doubled, when it holds a comma, a
// quote, a line break or begins or ends with a blank; as it is otherwise. A field a
// spreadsheet program would run as a formula (it begins with = + - @, a tab or a carriage
// return, and is not a minus and digits alone) is written as text: "'=1+2".
std::string CsvField(std::string_view text);
// The records as one CSV text: UTF-8 with a byte order mark (spreadsheet programs then read the
// Japanese), the headings, then a row per problem answered; lines end with CR LF. A record
// whose address does not read shows its problems as additions. Dates are written in the local
// time `offsetMinutes` from UTC (the face's, Japan +540), the date and the time of day in
// columns of their own that spreadsheet programs read as a date and a time ("2026-12-18",
// "11:38:20"); a record whose date does not read keeps it as stored, its time left empty.
std::string PracticeCsv(const std::vector<PracticeRecord>& records, int32_t offsetMinutes);

}  // namespace hakorune
