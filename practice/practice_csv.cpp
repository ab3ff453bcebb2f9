#include "practice/practice_csv.h"

#include "address/practice_link.h"
#include "base/convert.h"

namespace hakorune {

const std::vector<CsvColumn> kPracticeCsvColumns{
    {"日づけ", [](const PracticeRecord& r, std::size_t, const std::string&) { return r.date; }},
    {"なまえ", [](const PracticeRecord& r, std::size_t, const std::string&) { return r.name; }},
    {"アドレス",
     [](const PracticeRecord& r, std::size_t, const std::string&) { return r.address; }},
    {"ばんごう",
     [](const PracticeRecord&, std::size_t i, const std::string&) { return std::to_string(i + 1); }},
    {"もんだい", [](const PracticeRecord&, std::size_t, const std::string& text) { return text; }},
    {"こたえ",
     [](const PracticeRecord& r, std::size_t i, const std::string&) {
         return IntToStr(r.problems[i].item.expected);
     }},
    {"きみのこたえ",
     [](const PracticeRecord& r, std::size_t i, const std::string&) {
         std::string given;
         for (const int32_t answer : r.problems[i].answers) {
             if (!given.empty()) given += ' ';
             given += IntToStr(answer);
         }
         return given;
     }},
    {"せいかい",
     [](const PracticeRecord& r, std::size_t i, const std::string&) {
         return std::string(r.problems[i].right ? "○" : "×");
     }},
    {"じかん（ミリびょう）",
     [](const PracticeRecord& r, std::size_t i, const std::string&) {
         return std::to_string(r.problems[i].ms);
     }},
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

std::string PracticeCsv(const std::vector<PracticeRecord>& records) {
    std::string out = "\xEF\xBB\xBF";
    for (std::size_t c = 0; c < kPracticeCsvColumns.size(); ++c) {
        if (c > 0) out += ',';
        out += CsvField(kPracticeCsvColumns[c].heading);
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
                out += CsvField(kPracticeCsvColumns[c].cell(record, i, text));
            }
            out += "\r\n";
        }
    }
    return out;
}

}  // namespace hakorune
