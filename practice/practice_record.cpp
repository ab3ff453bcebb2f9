/*
 * Writes practice records and their short summaries as JSON and reads them back. A record is read
 * in stages: the format and version, the plain fields, each problem by itself, each problem
 * against the settings its address stands for, and last the counts. The first check that fails
 * gives up the whole record, never just one problem. ReadRecords and ReadSummaries do this for a
 * list of texts, keep what reads and count the rest. The writers and readers must agree on the key
 * names and on which keys may be left out, so a change to one side needs the same change to the
 * other.
 */
#include "practice/practice_record.h"

#include <algorithm>
#include <climits>
#include <map>
#include <utility>

#include "address/practice_link.h"
#include "address/share_link.h"
#include "base/convert.h"
#include "base/json.h"
#include "base/random.h"
#include "model/blank.h"
#include "model/class_set.h"
#include "model/grid.h"

namespace hakorune {
namespace {

// PracticeRun lets one answer count for at most 2^40 ms, so a problem with two answers comes to at
// most 2^41. It takes 512 such problems to reach this limit of 2^50, which serves both for one
// problem and for the total.
constexpr int64_t kMaxMs = int64_t{1} << 50;

}  // namespace

// Reads the numbers and the place of a problem but does not ask whether they fit together;
// AgreesWithItsProblem does that once the settings are known.
std::optional<PracticeItem> ItemOfJson(const Json& json) {
    if (json.kind != Json::kObject) return std::nullopt;
    PracticeItem item;
    if (!GetInt32(json, "first", item.problem.First) ||
        !GetInt32(json, "second", item.problem.Second) ||
        !GetInt32(json, "third", item.problem.Third) ||
        !GetInt32(json, "answer", item.problem.Answer) || !GetInt32(json, "blank", item.blank) ||
        !GetInt32(json, "expected", item.expected))
        return std::nullopt;
    if (item.blank != kBlankAtAnswer && item.blank != kBlankAtFirst && item.blank != kBlankAtSecond)
        return std::nullopt;
    // A grid's cell says where it stands: a row and a column, both or neither.
    const bool placed = json.Member("row") != nullptr || json.Member("column") != nullptr;
    // Finding either key makes both required, so a row without a column is refused. With neither,
    // row and column stay 0, which marks a problem that is no grid cell.
    if (placed) {
        int64_t row = 0;
        int64_t column = 0;
        if (!GetInt(json, "row", 1, kGrid10, row) || !GetInt(json, "column", 1, kGrid10, column))
            return std::nullopt;
        item.row = static_cast<int32_t>(row);
        item.column = static_cast<int32_t>(column);
    }
    // A mixed sheet's problem names its part; the first part's leave it out.
    if (json.Member("part") != nullptr) {
        int64_t part = 0;
        // The lower bound is 1 because part 0 is written by leaving the key out; the upper one is
        // kMaxParts - 1 because parts count from 0.
        if (!GetInt(json, "part", 1, kMaxParts - 1, part)) return std::nullopt;
        item.part = static_cast<int32_t>(part);
    }
    return item;
}

// Appends the members without the braces around them, so that the caller can add its own to the
// same object, as RecordToJson does with the answers and the time.
void AppendItemJson(std::string& out, const PracticeItem& item) {
    const TProblem& p = item.problem;
    out += "\"first\":" + std::to_string(p.First) + ",\"second\":" + std::to_string(p.Second) +
           ",\"third\":" + std::to_string(p.Third) + ",\"answer\":" + std::to_string(p.Answer) +
           ",\"blank\":" + std::to_string(item.blank) +
           ",\"expected\":" + std::to_string(item.expected);
    // Part 0 is left out, and ItemOfJson gives an item without the key part 0 again, so the round
    // trip keeps it.
    if (item.part > 0) out += ",\"part\":" + std::to_string(item.part);
    if (item.row > 0 || item.column > 0) {
        out += ",\"row\":" + std::to_string(item.row) + ",\"column\":" + std::to_string(item.column);
    }
}

namespace {

// Reads one answered problem and checks it against the way PracticeRun::Answer marks: there is at
// least one answer and at most two, since the second closes the problem.
std::optional<AnsweredItem> ProblemOfJson(const Json& json) {
    const std::optional<PracticeItem> item = ItemOfJson(json);
    if (!item) return std::nullopt;
    AnsweredItem a;
    a.item = *item;
    int64_t ms = 0;
    if (!GetInt(json, "ms", 0, kMaxMs, ms)) return std::nullopt;
    a.ms = ms;
    const Json* right = json.Member("right");
    const Json* answers = json.Member("answers");
    if (right == nullptr || right->kind != Json::kBool || answers == nullptr ||
        answers->kind != Json::kArray || answers->items.empty() || answers->items.size() > 2)
        return std::nullopt;
    a.right = right->flag;
    for (const Json& given : answers->items) {
        // The range is tested before the cast, because a number outside int32_t could not keep its
        // value through it.
        if (given.kind != Json::kNumber || given.number < INT32_MIN || given.number > INT32_MAX)
            return std::nullopt;
        a.answers.push_back(static_cast<int32_t>(given.number));
    }
    // Marking's own rule: right is the last answer being the expected one, and only a wrong
    // first answer has a second.
    if (a.right != (a.answers.back() == a.item.expected)) return std::nullopt;
    // Where 7 is expected, the answers 5 and 7 are kept, but 7 and 7 are refused: the first 7
    // would have closed the problem.
    if (a.answers.size() == 2 && a.answers.front() == a.item.expected) return std::nullopt;
    return a;
}

// Whether a problem read holds together under the settings of its record's address: a
// two-number problem's (or a grid cell's) answer is its numbers' sum or difference, and its
// blank stands where those settings let it stand and hides the number that stands there. A
// record damaged otherwise would give a sheet that asks one thing and takes another.
}  // namespace

// Makes the item afresh with PracticeItemOf and compares the blank and the expected number. For
// 5＋2 with the blank at the second number, an expected 2 agrees and a 7 does not. Settings that
// force the blank to the answer, those of a grid or of three numbers, thereby refuse a blank
// elsewhere.
bool AgreesWithItsProblem(const Settings& settings, const PracticeItem& item) {
    const TProblem& p = item.problem;
    if (IsGrid(settings) || settings.ThreeTermMode != 1) {
        // The sum is taken in 64 bits: 2,000,000,000 twice makes 4,000,000,000, which equals no
        // int32_t answer, where 32-bit arithmetic would overflow.
        const int64_t answer = settings.Operation == kAddition ? int64_t{p.First} + p.Second
                                                               : int64_t{p.First} - p.Second;
        if (p.Answer != answer) return false;
    }
    const PracticeItem made = PracticeItemOf(settings, p, item.blank);
    return made.blank == item.blank && made.expected == item.expected;
}

// The counts and the time are worked out from the result itself, so total and right match what
// RecordFromJson counts again from the problems.
PracticeRecord RecordOf(const PracticeResult& result, std::string date, std::string address,
                        std::string name) {
    return {.date = std::move(date),
            .address = std::move(address),
            .name = std::move(name),
            .total = result.Total(),
            .right = result.Right(),
            .ms = result.Ms(),
            .problems = result.answered};
}

std::string RecordToJson(const PracticeRecord& record) {
    std::string out = "{\"format\":";
    AppendJsonString(out, kPracticeFormat);
    out += ",\"version\":" + std::to_string(kPracticeVersion) + ",\"date\":";
    AppendJsonString(out, record.date);
    out += ",\"address\":";
    AppendJsonString(out, record.address);
    out += ",\"name\":";
    AppendJsonString(out, record.name);
    out += ",\"total\":" + std::to_string(record.total) + ",\"right\":" +
           std::to_string(record.right) + ",\"ms\":" + std::to_string(record.ms) +
           ",\"problems\":[";
    for (std::size_t i = 0; i < record.problems.size(); ++i) {
        const AnsweredItem& a = record.problems[i];
        if (i > 0) out += ',';
        out += '{';
        // This must come first inside the brace: the members that follow begin with a comma and
        // rely on the item having written something before them.
        AppendItemJson(out, a.item);
        out += ",\"answers\":[";
        for (std::size_t k = 0; k < a.answers.size(); ++k) {
            if (k > 0) out += ',';
            out += std::to_string(a.answers[k]);
        }
        // The std::string is needed because two plain character pointers cannot be added.
        out += "],\"right\":" + std::string(a.right ? "true" : "false") +
               ",\"ms\":" + std::to_string(a.ms) + '}';
    }
    out += "]}";
    return out;
}

std::optional<PracticeRecord> RecordFromJson(std::string_view json) {
    const std::optional<Json> root = ReadJson(json);
    if (!root || root->kind != Json::kObject) return std::nullopt;
    std::string format;
    int64_t version = 0;
    // The version must be exactly the current one; an older number is refused just as a newer one
    // is.
    if (!GetText(*root, "format", format) || format != kPracticeFormat ||
        !GetInt(*root, "version", 0, INT32_MAX, version) || version != kPracticeVersion)
        return std::nullopt;
    PracticeRecord record;
    if (!GetText(*root, "date", record.date) || !GetText(*root, "address", record.address) ||
        !GetText(*root, "name", record.name) || !GetInt32(*root, "total", record.total) ||
        !GetInt32(*root, "right", record.right) || !GetInt(*root, "ms", 0, kMaxMs, record.ms))
        return std::nullopt;
    const Json* problems = root->Member("problems");
    if (problems == nullptr || problems->kind != Json::kArray) return std::nullopt;
    for (const Json& item : problems->items) {
        std::optional<AnsweredItem> a = ProblemOfJson(item);
        if (!a) return std::nullopt;
        record.problems.push_back(std::move(*a));
    }
    // The address is read when there are problems to hold against it. If it gives no settings
    // then, the record is refused, since nothing could tell what its problems asked.
    if (!record.problems.empty()) {
        const std::optional<std::vector<Settings>> parts = PracticeSettingsOf(record.address);
        if (!parts) return std::nullopt;
        for (const AnsweredItem& a : record.problems) {
            // The part number has to be tested before ItemSettings is called, which would quietly
            // take the first part for a number beyond the list and check the problem against the
            // wrong settings.
            if (static_cast<std::size_t>(a.item.part) >= parts->size() ||
                !AgreesWithItsProblem(ItemSettings(*parts, a.item), a.item))
                return std::nullopt;
        }
    }
    // The stored counts must equal those of the problems: a record saying 20 in total with 19
    // problems listed is refused, and so is one whose number right is off by one.
    int32_t right = 0;
    for (const AnsweredItem& a : record.problems) right += a.right ? 1 : 0;
    if (record.total != static_cast<int32_t>(record.problems.size()) || record.right != right)
        return std::nullopt;
    return record;
}

std::string SkippedRecordsNote(int32_t skipped) {
    return "よめない きろくが " + std::to_string(skipped) + "つ あったので、とばしました";
}

// The records keep the order of their texts, but their positions close up over the skipped ones:
// of three texts with the second unreadable, the third becomes records[1]. The note stays empty
// when nothing was skipped.
RecordsReading ReadRecords(const std::vector<std::string>& texts) {
    RecordsReading reading;
    for (const std::string& text : texts) {
        if (std::optional<PracticeRecord> record = RecordFromJson(text)) {
            reading.records.push_back(std::move(*record));
        } else {
            ++reading.skipped;
        }
    }
    if (reading.skipped > 0) reading.note = SkippedRecordsNote(reading.skipped);
    return reading;
}

// ---- Summaries ----

RecordSummary SummaryOf(const PracticeRecord& record) {
    // The name and the problems are left out, so a summary cannot be turned back into a record.
    return {.date = record.date,
            .address = record.address,
            .total = record.total,
            .right = record.right,
            .ms = record.ms};
}

std::string SummaryToJson(const RecordSummary& summary) {
    std::string out = "{\"format\":";
    AppendJsonString(out, kSummaryFormat);
    out += ",\"version\":" + std::to_string(kSummaryVersion) + ",\"date\":";
    AppendJsonString(out, summary.date);
    out += ",\"address\":";
    AppendJsonString(out, summary.address);
    out += ",\"total\":" + std::to_string(summary.total) + ",\"right\":" +
           std::to_string(summary.right) + ",\"ms\":" + std::to_string(summary.ms) + '}';
    return out;
}

// With no problems to count again, the ranges do the checking here: nothing is negative, and right
// is at most total.
std::optional<RecordSummary> SummaryFromJson(std::string_view json) {
    const std::optional<Json> root = ReadJson(json);
    if (!root || root->kind != Json::kObject) return std::nullopt;
    std::string format;
    int64_t version = 0;
    if (!GetText(*root, "format", format) || format != kSummaryFormat ||
        !GetInt(*root, "version", 0, INT32_MAX, version) || version != kSummaryVersion)
        return std::nullopt;
    RecordSummary summary;
    int64_t total = 0;
    int64_t right = 0;
    // `total` has to be read before `right`, whose upper bound it is; the tests run from left to
    // right. With a total of 20, a right of 18 passes and 21 is refused. In the other order the
    // bound would still be 0.
    if (!GetText(*root, "date", summary.date) || !GetText(*root, "address", summary.address) ||
        !GetInt(*root, "total", 0, INT32_MAX, total) || !GetInt(*root, "right", 0, total, right) ||
        !GetInt(*root, "ms", 0, kMaxMs, summary.ms))
        return std::nullopt;
    // Both numbers were held to INT32_MAX above, so the casts lose nothing.
    summary.total = static_cast<int32_t>(total);
    summary.right = static_cast<int32_t>(right);
    return summary;
}

// The text goes through the full reading of a record, so one that fails any check there gets no
// summary. SummaryToJson begins with a brace, so an empty result can mean nothing but failure.
std::string SummaryTextOf(std::string_view recordText) {
    const std::optional<PracticeRecord> record = RecordFromJson(recordText);
    return record ? SummaryToJson(SummaryOf(*record)) : std::string();
}

// Works as ReadRecords does, with the same note, so the pupil reads the same words whichever list
// was loaded.
SummariesReading ReadSummaries(const std::vector<std::string>& texts) {
    SummariesReading reading;
    for (const std::string& text : texts) {
        if (std::optional<RecordSummary> summary = SummaryFromJson(text)) {
            reading.summaries.push_back(std::move(*summary));
        } else {
            ++reading.skipped;
        }
    }
    if (reading.skipped > 0) reading.note = SkippedRecordsNote(reading.skipped);
    return reading;
}

}  // namespace hakorune
