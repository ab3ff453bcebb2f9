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

// The columns, each with its heading, in order: date, name, address, the problem's number in
// its practice, the problem, its answer, the pupil's answers, right or not, milliseconds.
struct CsvColumn {
    std::string_view heading;
    // The cell of problem `index` of `record`; `text` is the problem as the pupil read it.
    std::string (*cell)(const PracticeRecord& record, std::size_t index, const std::string& text);
};
extern const std::vector<CsvColumn> kPracticeCsvColumns;

// One field as CSV writes it: in double quotes, its quotes doubled, when it holds a comma, a
// quote, a line break or begins or ends with a blank; as it is otherwise. A field a
// spreadsheet program would run as a formula (it begins with = + - @, a tab or a carriage
// return, and is not a minus and digits alone) is written as text: "'=1+2".
std::string CsvField(std::string_view text);
// The records as one CSV text: UTF-8 with a byte order mark (spreadsheet programs then read the
// Japanese), the headings, then a row per problem answered; lines end with CR LF. A record
// whose address does not read shows its problems as additions.
std::string PracticeCsv(const std::vector<PracticeRecord>& records);

}  // namespace hakorune
