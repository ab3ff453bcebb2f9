#include "practice/practice_csv.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <utility>

#include "address/practice_link.h"
#include "practice/records_view.h"
#include "base/convert.h"

namespace hakorune {

namespace {

// The local date and time of a record's date: "2026-12-18" and "11:38:20"; the date as stored
// and no time when it does not read.
std::pair<std::string, std::string> LocalDateAndTime(const std::string& date, int32_t offsetMinutes) {
    const std::optional<int64_t> instant = RecordInstant(date);
    if (!instant) return {date, {}};
    const int64_t local = *instant + int64_t{offsetMinutes} * 60;
    const int64_t day = local / 86400 - (local % 86400 < 0 ? 1 : 0);
    const int64_t inDay = local - day * 86400;
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{day}}};
    char d[16];
    char t[16];
    std::snprintf(d, sizeof d, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    std::snprintf(t, sizeof t, "%02d:%02d:%02d", static_cast<int>(inDay / 3600),
                  static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
    return {d, t};
}

}  // namespace

std::string ZoneText(int32_t offsetMinutes) {
    const int64_t minutes = offsetMinutes < 0 ? -int64_t{offsetMinutes} : offsetMinutes;
    char text[32];
    std::snprintf(text, sizeof text, "UTC%c%02lld:%02lld", offsetMinutes < 0 ? '-' : '+',
                  static_cast<long long>(minutes / 60), static_cast<long long>(minutes % 60));
    return text;
}

const std::vector<CsvColumn> kPracticeCsvColumns{
    {"日づけ", true,
     [](const CsvRow& r) { return LocalDateAndTime(r.record.date, r.offsetMinutes).first; }},
    {"じこく", true,
     [](const CsvRow& r) { return LocalDateAndTime(r.record.date, r.offsetMinutes).second; }},
    {"なまえ", false, [](const CsvRow& r) { return r.record.name; }},
    {"アドレス", false, [](const CsvRow& r) { return r.record.address; }},
    {"ばんごう", false, [](const CsvRow& r) { return std::to_string(r.index + 1); }},
    {"もんだい", false, [](const CsvRow& r) { return r.text; }},
    {"こたえ", false,
     [](const CsvRow& r) { return IntToStr(r.record.problems[r.index].item.expected); }},
    {"きみのこたえ", false,
     [](const CsvRow& r) {
         std::string given;
         for (const int32_t answer : r.record.problems[r.index].answers) {
             if (!given.empty()) given += ' ';
             given += IntToStr(answer);
         }
         return given;
     }},
    {"せいかい", false,
     [](const CsvRow& r) { return std::string(r.record.problems[r.index].right ? "○" : "×"); }},
    {"じかん（ミリびょう）", false,
     [](const CsvRow& r) { return std::to_string(r.record.problems[r.index].ms); }},
};

namespace {

// Whether a spreadsheet program would take the cell for a formula: it begins with = + - @, a
// tab or a carriage return. A cell of a minus and digits alone is a number (a pupil's answer
// of -3, which the answer columns write so) and is left to read as one: a sign before digits
// and nothing else can call or refer to nothing.
bool RunsAsFormula(std::string_view text) {
    if (text.empty() || std::string_view("=+-@\t\r").find(text.front()) == std::string_view::npos)
        return false;
    if (text.front() != '-' || text.size() == 1) return true;
    return text.find_first_not_of("0123456789", 1) != std::string_view::npos;
}

}  // namespace

std::string CsvField(std::string_view text) {
    // Such a cell is written as text the way spreadsheet programs honour: a single quote
    // before it, and the whole in double quotes.
    const bool formula = RunsAsFormula(text);
    const bool quoted = formula || text.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted) return std::string(text);
    std::string out = formula ? "\"'" : "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string PracticeCsv(const std::vector<PracticeRecord>& records, int32_t offsetMinutes) {
    std::string out = "\xEF\xBB\xBF";
    const std::string zone = " (" + ZoneText(offsetMinutes) + ")";
    for (std::size_t c = 0; c < kPracticeCsvColumns.size(); ++c) {
        if (c > 0) out += ',';
        out += CsvField(std::string(kPracticeCsvColumns[c].heading) +
                        (kPracticeCsvColumns[c].zoned ? zone : ""));
    }
    out += "\r\n";
    for (const PracticeRecord& record : records) {
        const std::vector<Settings> parts =
            PracticeSettingsOf(record.address).value_or(std::vector<Settings>{Settings{}});
        for (std::size_t i = 0; i < record.problems.size(); ++i) {
            const PracticeItem& item = record.problems[i].item;
            const std::string text = PracticeText(ItemSettings(parts, item), item);
            for (std::size_t c = 0; c < kPracticeCsvColumns.size(); ++c) {
                if (c > 0) out += ',';
                out += CsvField(kPracticeCsvColumns[c].cell({record, i, text, offsetMinutes}));
            }
            out += "\r\n";
        }
    }
    return out;
}

}  // namespace hakorune
