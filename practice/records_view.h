// きろく: the practice records kept on the device as the pupil and the teacher see them — a
// list of every record, the latest first; the forms of sheet practised; and, for one form, a
// chart of the score and the time over the days. The page draws what these give and decides
// nothing: which records belong together, where each point goes, the axes' ranges, their ticks
// and every word are here.
//
// Each works from the records' summaries (RecordSummary, practice/practice_record.h), never their
// problems, so that the screen opens without reading every practice in full.
//
// Dates are shown in the device's local time: the page gives its offset from UTC in minutes
// (Japan: +540), one offset for every record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/settings.h"
#include "practice/practice_record.h"
#include "practice/weak_sheet.h"

namespace hakorune {

// ---- The words of the きろく screen: hiragana, for first graders ----
inline constexpr std::string_view kRecordsButton = "きろく";
inline constexpr std::string_view kRecordsTitle = "れんしゅうの きろく";
inline constexpr std::string_view kRecordsName = "なまえ";
inline constexpr std::string_view kRecordsNone = "まだ きろくは ありません";
inline constexpr std::string_view kRecordsFormChooser = "どの シートの グラフ";
inline constexpr std::string_view kRecordsDateHeading = "ひづけ";
inline constexpr std::string_view kRecordsSheetHeading = "シート";
inline constexpr std::string_view kRecordsScoreHeading = "せいかい";
inline constexpr std::string_view kRecordsTimeHeading = "じかん";
inline constexpr std::string_view kRecordsCsv = "CSVでほぞん";
inline constexpr std::string_view kRecordsCsvFile = "れんしゅうのきろく.csv";
inline constexpr std::string_view kRecordsClear = "きろくをけす";
inline constexpr std::string_view kRecordsClearAsk = "きろくを ぜんぶ けしますか？";
inline constexpr std::string_view kRecordsClearYes = "けす";
inline constexpr std::string_view kRecordsClearNo = "やめる";
inline constexpr std::string_view kRecordsBack = "もどる";
// The chart's score axis: the share right, as a first grader says it.
inline constexpr std::string_view kChartScoreTitle = "せいかい";
inline constexpr std::string_view kChartScoreNone = "0";
inline constexpr std::string_view kChartScoreHalf = "はんぶん";
inline constexpr std::string_view kChartScoreAll = "ぜんぶ";
// A record whose address does not read (of a newer page, say) in the list's sheet column.
inline constexpr std::string_view kRecordsUnknownSheet = "わからない シート";

// ---- Dates ----
// A record's date as the page writes it, ISO 8601: "2026-12-16T09:30:05Z", with or without a
// fraction of a second ("…05.123Z"), "Z" or an offset ("+09:00"). The instant in seconds since
// 1970-01-01T00:00:00Z, or nothing for any other text.
std::optional<int64_t> RecordInstant(std::string_view date);
// The day of `instant` in local time, counted from 1970-01-01 (before it, below 0).
int64_t LocalDay(int64_t instant, int32_t offsetMinutes);
// 「12がつ16にち 9:30」 in local time.
std::string RecordDateText(int64_t instant, int32_t offsetMinutes);

// ---- The list ----
// The records' indices, the latest first: by their instants; a record of the same instant
// stored later counts as the later one; records whose date does not read come last, the one
// stored later first.
std::vector<std::size_t> LatestFirst(const std::vector<RecordSummary>& records);

struct RecordRow {
    std::string date;   // 「12がつ16にち 9:30」, or the date as stored when it does not read
    std::string sheet;  // the caption of its form (after kRecordsWeakSheet for a にがて
                        // practice), or kRecordsUnknownSheet
    std::string score;  // 「20もんちゅう 18もん せいかい」
    std::string time;   // 「1ぷん 23びょう」
    friend bool operator==(const RecordRow&, const RecordRow&) = default;
};

// ---- Forms ----
// The records of one form of sheet (SheetFormOf their addresses: the ProblemForm of the one
// setting, or of each part of a mixed sheet).
struct RecordForm {
    std::vector<Settings> form;
    std::string caption;  // FormCaption(form)
    std::vector<std::size_t> records;  // indices, in the order stored
};
// The words for a form (a ProblemForm), different for different forms of sheets the page
// makes: 「たしざん 1～9＋1～9＝2～10」, 「ひきざん 10～19－1～9＝1～18 くりさがり あり」,
// 「100ます たしざん 0～9＋0～9＝0～18」, 「3つのかずのけいさん（＋＋）」.
std::string FormCaption(const Settings& form);
// A sheet's form: a one-setting's as above; a mixed sheet's, 「まぜた シート（…／…）」 with each
// part's.
std::string FormCaption(const std::vector<Settings>& form);
inline constexpr std::string_view kRecordsMixedSheet = "まぜた シート";
// A にがて practice's sheet in the list: 「にがて　たしざん 1～9＋1～9＝2～10」.
inline constexpr std::string_view kRecordsWeakSheet = "にがて";
// The forms the records were practised on, the form of the latest record first, then each by
// its latest record. A record whose address does not read is of none.
std::vector<RecordForm> RecordForms(const std::vector<RecordSummary>& records);

// Every record's row, the latest first (LatestFirst), its sheet named as in `forms`.
std::vector<RecordRow> RecordRows(const std::vector<RecordSummary>& records,
                                  const std::vector<RecordForm>& forms, int32_t offsetMinutes);

// ---- The chart of one form ----
struct ChartTick {
    double at = 0;
    std::string label;
    friend bool operator==(const ChartTick&, const ChartTick&) = default;
};
struct ChartAxis {
    double min = 0;
    double max = 1;
    std::string title;
    std::vector<ChartTick> ticks;  // in order, each within min .. max
    friend bool operator==(const ChartAxis&, const ChartAxis&) = default;
};
// One practice: `day` on the days axis (the local day counted from the chart's first, and the
// time of day as its fraction), the share of its answers right (0 to 1) on the score axis, its
// time in seconds on the time axis, and what it says when pointed at.
struct ChartPoint {
    double day = 0;
    double score = 0;
    double seconds = 0;
    std::string label;  // 「12がつ16にち 9:30　20もんちゅう 18もん せいかい　1ぷん 23びょう」
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};
struct RecordChart {
    // Days: from the first day's start (0) to the last day's end; a tick in the middle of a
    // day, 「12/16」, every day or every few days (at most kMaxDayTicks).
    ChartAxis days;
    // The share right: 0 to 1, ticks 「0」「はんぶん」「ぜんぶ」, so that sheets of 10 and of 20
    // problems stand side by side.
    ChartAxis score;
    // Seconds: 0 to the longest practice's time rounded up to a tick, 「30びょう」「1ぷん」; past
    // a minute, ticks whole minutes apart.
    ChartAxis time;
    std::vector<ChartPoint> points;  // oldest first; records whose date does not read are left out
};
inline constexpr int32_t kMaxDayTicks = 8;
inline constexpr int32_t kMaxValueTicks = 7;  // ticks on the score and time axes, 0 included
RecordChart ChartOf(const std::vector<RecordSummary>& records, const RecordForm& form,
                    int32_t offsetMinutes);

}  // namespace hakorune
