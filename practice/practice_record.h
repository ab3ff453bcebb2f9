// The records of practice (practice/practice.h) the page keeps on the device, and their
// summaries. Their CSV is practice/practice_csv.h, the にがて sheet drawn from them
// practice/weak_sheet.h, a grid's best time practice/best_time.h.
//
// A record is one JSON text, as the page stores it (one per practice):
//   {"format":"hakorune-practice","version":1,"date":"2026-12-16T09:30:05Z",
//    "address":"add&first=1..9&...&seed=7","name":"はると","total":20,"right":18,"ms":83000,
//    "problems":[{"first":5,"second":2,"third":0,"answer":7,"blank":0,"expected":7,
//                 "answers":[6,7],"right":true,"ms":4100}, ...]}
// A grid's cell has its place besides: ..."expected":11,"row":3,"column":4,"answers":...
// "address" is the page's address fragment of the sheet practised (address/share_link.h),
// "date" the time it ended in ISO 8601 (UTC), "name" may be empty, "ms" the whole time and
// each problem's own. A record of another version, or one that does not hold together, is
// skipped with a note; reading never fails.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "model/settings.h"
#include "practice/practice.h"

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

// A problem to practise as a record's problem writes it (its numbers, blank, expected number,
// part and grid place: "first":5,"second":2,…, without braces), and read back from such an
// object: nothing for a blank that is no place, or a part or place out of range.
void AppendItemJson(std::string& out, const PracticeItem& item);
std::optional<PracticeItem> ItemOfJson(const Json& json);
// Whether a problem read holds together under the settings it is shown by: a two-number
// problem's (or a grid cell's) answer is its numbers' sum or difference, and its blank stands
// where those settings let it stand and hides the number that stands there.
bool AgreesWithItsProblem(const Settings& settings, const PracticeItem& item);

// The record of a practice done.
PracticeRecord RecordOf(const PracticeResult& result, std::string date, std::string address,
                        std::string name);

// The record as JSON text, and read back: nothing for a text of another format or version,
// damaged, whose counts do not agree with its problems, or with a problem whose answer or
// blank does not agree with its numbers under the settings its address names (a record with
// problems and an address that names no settings does not read).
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

}  // namespace hakorune
