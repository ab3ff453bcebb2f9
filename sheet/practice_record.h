// The records of practice (sheet/practice.h) the page keeps on the device, their CSV, and the
// にがて sheet drawn from them.
//
// A record is one JSON text, as the page stores it (one per practice):
//   {"format":"hakorune-practice","version":1,"date":"2026-12-16T09:30:05Z",
//    "address":"add&first=1..9&...&seed=7","name":"はると","total":20,"right":18,"ms":83000,
//    "problems":[{"first":5,"second":2,"third":0,"answer":7,"blank":0,"expected":7,
//                 "answers":[6,7],"right":true,"ms":4100}, ...]}
// A grid's cell has its place besides: ..."expected":11,"row":3,"column":4,"answers":...
// "address" is the page's address fragment of the sheet practised (sheet/share_link.h),
// "date" the time it ended in ISO 8601 (UTC), "name" may be empty, "ms" the whole time and
// each problem's own. A record of another version, or one that does not hold together, is
// skipped with a note; reading never fails.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/settings.h"
#include "sheet/practice.h"

namespace hakorune {

inline constexpr std::string_view kPracticeFormat = "hakorune-practice";
inline constexpr int32_t kPracticeVersion = 1;

struct PracticeRecord {
    std::string date;
    std::string address;
    std::string name;
    int32_t total = 0;
    int32_t right = 0;
    int64_t ms = 0;
    std::vector<AnsweredItem> problems;
    friend bool operator==(const PracticeRecord&, const PracticeRecord&) = default;
};

// The record of a practice done.
PracticeRecord RecordOf(const PracticeResult& result, std::string date, std::string address,
                        std::string name);

// The record as JSON text, and read back: nothing for a text of another format or version,
// damaged, or whose counts do not agree with its problems.
std::string RecordToJson(const PracticeRecord& record);
std::optional<PracticeRecord> RecordFromJson(std::string_view json);

// The records the page has stored, read in their order; those that do not read are skipped
// and counted, and `note` tells the pupil (empty when none was skipped).
struct RecordsReading {
    std::vector<PracticeRecord> records;
    int32_t skipped = 0;
    std::string note;
};
RecordsReading ReadRecords(const std::vector<std::string>& texts);
// 「よめない きろくが 2つ あったので、とばしました」
std::string SkippedRecordsNote(int32_t skipped);

// ---- Summaries: what the list and the chart need of a record ----
// Beside each record's text the page keeps its summary, made by the core when the record is
// stored (or, for a record stored before summaries were kept, once when きろく first reads
// it), so that きろく opens without reading every problem of every practice:
//   {"format":"hakorune-practice-summary","version":1,"date":"2026-12-16T09:30:05Z",
//    "address":"add&first=1..9&...&seed=7","total":20,"right":18,"ms":83000}
// A record that does not read has the empty text for its summary, which does not read either.
inline constexpr std::string_view kSummaryFormat = "hakorune-practice-summary";
inline constexpr int32_t kSummaryVersion = 1;

struct RecordSummary {
    std::string date;
    std::string address;
    int32_t total = 0;
    int32_t right = 0;
    int64_t ms = 0;
    friend bool operator==(const RecordSummary&, const RecordSummary&) = default;
};
RecordSummary SummaryOf(const PracticeRecord& record);

// The summary as JSON text, and read back: nothing for a text of another format or version,
// damaged, or whose counts cannot be (right above total, a count or a time below 0).
std::string SummaryToJson(const RecordSummary& summary);
std::optional<RecordSummary> SummaryFromJson(std::string_view json);
// The summary text kept beside a stored record's text: its summary's JSON, or the empty text
// when the record does not read.
std::string SummaryTextOf(std::string_view recordText);

// The summaries the page has kept, read in their order: those that do not read are skipped
// and counted as their records are (ReadRecords), with the same note.
struct SummariesReading {
    std::vector<RecordSummary> summaries;
    int32_t skipped = 0;
    std::string note;
};
SummariesReading ReadSummaries(const std::vector<std::string>& texts);

// ---- The CSV: one row per problem answered ----
// The columns, each with its heading, in order: date, name, address, the problem's number in
// its practice, the problem, its answer, the pupil's answers, right or not, milliseconds.
struct CsvColumn {
    std::string_view heading;
    // The cell of problem `index` of `record`; `text` is the problem as the pupil read it.
    std::string (*cell)(const PracticeRecord& record, std::size_t index, const std::string& text);
};
extern const std::vector<CsvColumn> kPracticeCsvColumns;

// One field as CSV writes it: in double quotes, its quotes doubled, when it holds a comma, a
// quote, a line break or begins or ends with a blank; as it is otherwise.
std::string CsvField(std::string_view text);
// The records as one CSV text: UTF-8 with a byte order mark (spreadsheet programs then read the
// Japanese), the headings, then a row per problem answered; lines end with CR LF. A record
// whose address does not read shows its problems as additions.
std::string PracticeCsv(const std::vector<PracticeRecord>& records);

// ---- The form of sheet a record was practised on ----
// The settings that decide which problems a sheet may hold, and nothing else: the count, the
// sheet number, the blank's place and the score box cleared, each range's bounds in order, and
// what the kind of sheet does not read cleared too (three numbers read only their kind; a grid
// reads no carry rule and no digit fixing). Two sheets of one form give the same problems.
Settings ProblemForm(const Settings& settings);

// ---- にがて ----
// Whether a record is of a sheet of the same form as `settings`: its address reads, and the
// ProblemForm of both agree (the count, the sheet number, the blank's place and the score box
// may differ).
bool RecordOfSettings(const PracticeRecord& record, const Settings& settings);

// A sheet of settings.ProblemCount problems for practising what this device found hard, from
// the records of the same settings and a seed:
//  1. the problems answered wrong, most recent first (the records by date, latest first, and
//     within one record its last problem first), each once;
//  2. then the problems answered right but slowly, slowest first: those whose slowest time is
//     above the median time of all right answers in those records (ties: the most recent
//     first);
//  3. then new problems, drawn as a class set of one sheet from `seed`, leaving out those
//     already on the sheet.
// A problem keeps the place of the blank it had; new ones take the settings' place (on a mixed
// sheet, places drawn after the problems from the same seed). The same records and seed give
// the same sheet.
// For a grid's settings the sheet is settings.ProblemCount problems shown one at a time, the
// new ones the cells of a grid drawn from `seed`, row by row.
std::vector<PracticeItem> WeakItems(const std::vector<PracticeRecord>& records,
                                    const Settings& settings, uint64_t seed);

// ---- The best time on a grid ----
// The shortest time of the records of the same grid (RecordOfSettings) that did the whole grid,
// every cell once; nothing for settings of no grid or when no record did it.
std::optional<int64_t> BestGridMs(const std::vector<PracticeRecord>& records,
                                  const Settings& settings);
// 「いちばんはやい 1ぷん 2びょう」
std::string BestGridText(int64_t ms);

}  // namespace hakorune
