/*
 * Keeps practice results as JSON texts and derives from them summaries, a CSV table, a sheet of
 * weak problems and the best grid time. A stored text is parsed by JsonReader into a Json tree,
 * from which the Get helpers take typed members; one fault rejects that whole text, and the list
 * readers count it and go on. A record holds no settings of its own: they are read back from its
 * address with ReadLink and compared in the reduced form ProblemForm gives. What the writers put
 * out must therefore meet the checks of the readers, member by member.
 */
#include "sheet/practice_record.h"

#include <algorithm>
#include <climits>
#include <map>
#include <utility>

#include "base/convert.h"
#include "base/random.h"
#include "model/blank.h"
#include "model/class_set.h"
#include "model/grid.h"
#include "sheet/share_link.h"

namespace hakorune {
namespace {

// ---- JSON: what the records need of it, written and read ----

void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // A plain char may be signed, and then a UTF-8 byte such as 0xE3 would be negative and
        // pass for a control character below.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// One parsed value. The kind says which of the other fields counts; the rest keep their defaults.
// A new value is null, which JsonReader relies on when it reads the word null.
struct Json {
    enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
    bool flag = false;
    int64_t number = 0;
    std::string text;
    std::vector<Json> items;
    std::vector<std::string> keys;  // an object's members: keys[i] names values[i]
    std::vector<Json> values;

    // Gives the first member of that name, so a repeated key later in the object has no effect.
    // The pointer leads into values and lasts only as long as that vector is left unchanged.
    const Json* Member(std::string_view name) const {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == name) return &values[i];
        }
        return nullptr;
    }
};

// A reader of one JSON value: integers only (the records hold no other numbers), nested no
// deeper than kMaxDepth; any fault makes the whole text unreadable.
class JsonReader {
public:
    // The text is not copied and must outlive the reader; the Json that Whole returns owns its
    // strings and does not depend on it.
    explicit JsonReader(std::string_view text) : text_(text) {}

    // Blanks may follow the value, but anything else after it makes the text unreadable. The
    // position is not reset, so a reader serves for one call.
    std::optional<Json> Whole() {
        Json value;
        if (!Value(value, 0)) return std::nullopt;
        Blanks();
        if (at_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    // Value calls itself for each nested value, so this bounds the stack a text of many opening
    // brackets can use. A record's deepest values, the numbers in answers, are at depth 4, with
    // the root at 0.
    static constexpr int kMaxDepth = 8;

    void Blanks() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    // Skips blanks before looking, and they stay skipped when the character is another one. Word
    // skips none, so its callers must already stand on the first letter.
    bool Take(char c) {
        Blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool Word(std::string_view word) {
        // substr stops at the end of the text, so a text that is too short simply does not match.
        // The position moves only on a match, which lets Value try one word after another.
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    bool Hex4(uint32_t& code) {
        // The position never passes the end of the text, so this unsigned subtraction cannot wrap.
        if (text_.size() - at_ < 4) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            code <<= 4;
            if (c >= '0' && c <= '9') code |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') code |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') code |= static_cast<uint32_t>(c - 'A' + 10);
            else return false;
        }
        return true;
    }
    // Writes one code point in one to four bytes: 0x3042 becomes E3 81 82. The caller must have
    // joined surrogate pairs already, since nothing here refuses half of one.
    static void AppendUtf8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    // Take skips blanks only before the opening quote; inside the string they are kept. A text
    // that ends before the closing quote is refused by the last return.
    bool String(std::string& out) {
        if (!Take('"')) return false;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            // A raw control character inside a string is a fault in JSON; AppendString writes them
            // escaped.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return false;
            const char e = text_[at_++];
            switch (e) {
                case '"': case '\\': case '/': out += e; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    uint32_t code = 0;
                    if (!Hex4(code)) return false;
                    // The second half of a surrogate pair cannot stand first or alone.
                    if (code >= 0xDC00 && code < 0xE000) return false;
                    if (code >= 0xD800 && code < 0xDC00) {
                        uint32_t low = 0;
                        if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low >= 0xE000)
                            return false;
                        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200
                        // = 0x1F600.
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default: return false;
            }
        }
        return false;
    }
    bool Number(int64_t& out) {
        const bool negative = at_ < text_.size() && text_[at_] == '-';
        if (negative) ++at_;
        const std::size_t start = at_;
        uint64_t magnitude = 0;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            magnitude = magnitude * 10 + static_cast<uint64_t>(text_[at_] - '0');
            // Tested after each digit, so the multiplication by ten starts from at most 2^53 and
            // cannot overflow 64 bits. Up to that bound a double, too, holds each integer exactly.
            if (magnitude > uint64_t{1} << 53) return false;
            ++at_;
        }
        // Needs a digit at least and no leading zero: "0" is read, "-" and "07" are refused.
        // Testing for no digits first also keeps text_[start] inside the text.
        if (at_ == start || (text_[start] == '0' && at_ - start > 1)) return false;
        // Without this test "1.5" would be read as 1 and the fault show up only at the next
        // character.
        if (at_ < text_.size() && (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E'))
            return false;
        out = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
        return true;
    }
    // Expects a freshly made Json in out, since it adds to the vectors and leaves kind alone for
    // null. After a failure out may be half filled, so callers drop it.
    bool Value(Json& out, int depth) {
        if (depth > kMaxDepth) return false;
        Blanks();
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        if (c == '{') {
            ++at_;
            out.kind = Json::kObject;
            // The empty object is settled here because the loop below demands a member on each
            // turn. For the same reason a comma right before the closing brace is refused; arrays
            // work alike.
            if (Take('}')) return true;
            do {
                std::string key;
                Json value;
                if (!String(key) || !Take(':') || !Value(value, depth + 1)) return false;
                out.keys.push_back(std::move(key));
                out.values.push_back(std::move(value));
            } while (Take(','));
            return Take('}');
        }
        if (c == '[') {
            ++at_;
            out.kind = Json::kArray;
            if (Take(']')) return true;
            do {
                Json value;
                if (!Value(value, depth + 1)) return false;
                out.items.push_back(std::move(value));
            } while (Take(','));
            return Take(']');
        }
        if (c == '"') {
            out.kind = Json::kString;
            return String(out.text);
        }
        if (Word("true") || Word("false")) {
            out.kind = Json::kBool;
            // The position is now just past the word, and the letter before the final e tells them
            // apart: u in true, s in false.
            out.flag = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
            return true;
        }
        if (Word("null")) return true;
        // Whatever has not matched so far must be a number; a stray character gives Number no
        // digits and so fails there.
        out.kind = Json::kNumber;
        return Number(out.number);
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// Both bounds are included. A missing member, one of another kind and one out of range all give
// false and leave out untouched.
bool GetInt(const Json& object, std::string_view name, int64_t min, int64_t max, int64_t& out) {
    const Json* value = object.Member(name);
    if (value == nullptr || value->kind != Json::kNumber) return false;
    if (value->number < min || value->number > max) return false;
    out = value->number;
    return true;
}

bool GetInt32(const Json& object, std::string_view name, int32_t& out) {
    // Read in 64 bits first, so that a number too large for 32 bits is refused instead of being
    // cut down to another value.
    int64_t wide = 0;
    if (!GetInt(object, name, INT32_MIN, INT32_MAX, wide)) return false;
    out = static_cast<int32_t>(wide);
    return true;
}

bool GetText(const Json& object, std::string_view name, std::string& out) {
    const Json* value = object.Member(name);
    if (value == nullptr || value->kind != Json::kString) return false;
    out = value->text;
    return true;
}

// The longest time accepted from a text, 2^50 ms. WeakItems doubles a time and adds two of them,
// which stays far inside 64 bits for such values.
constexpr int64_t kMaxMs = int64_t{1} << 50;

// Rebuilds one answered problem, or gives nothing when a member is missing, of the wrong kind, out
// of range or at odds with the others. Its caller then drops the whole record.
std::optional<AnsweredItem> ProblemOfJson(const Json& json) {
    if (json.kind != Json::kObject) return std::nullopt;
    AnsweredItem a;
    int64_t ms = 0;
    if (!GetInt32(json, "first", a.item.problem.First) ||
        !GetInt32(json, "second", a.item.problem.Second) ||
        !GetInt32(json, "third", a.item.problem.Third) ||
        !GetInt32(json, "answer", a.item.problem.Answer) || !GetInt32(json, "blank", a.item.blank) ||
        !GetInt32(json, "expected", a.item.expected) || !GetInt(json, "ms", 0, kMaxMs, ms))
        return std::nullopt;
    a.ms = ms;
    // GetInt32 lets any 32-bit number through, so the place is held here to the three that exist.
    if (a.item.blank != kBlankAtAnswer && a.item.blank != kBlankAtFirst &&
        a.item.blank != kBlankAtSecond)
        return std::nullopt;
    const Json* right = json.Member("right");
    const Json* answers = json.Member("answers");
    if (right == nullptr || right->kind != Json::kBool || answers == nullptr ||
        answers->kind != Json::kArray || answers->items.empty() || answers->items.size() > 2)
        return std::nullopt;
    // A grid's cell says where it stands: a row and a column, both or neither.
    const bool placed = json.Member("row") != nullptr || json.Member("column") != nullptr;
    if (placed) {
        int64_t row = 0;
        int64_t column = 0;
        // One of the two members without the other fails here. Without both, the item keeps its
        // default place, matching RecordToJson, which leaves them out for a problem that stands on
        // no grid.
        if (!GetInt(json, "row", 1, kGrid10, row) || !GetInt(json, "column", 1, kGrid10, column))
            return std::nullopt;
        a.item.row = static_cast<int32_t>(row);
        a.item.column = static_cast<int32_t>(column);
    }
    a.right = right->flag;
    for (const Json& given : answers->items) {
        if (given.kind != Json::kNumber || given.number < INT32_MIN || given.number > INT32_MAX)
            return std::nullopt;
        a.answers.push_back(static_cast<int32_t>(given.number));
    }
    // Marking's own rule: right is the last answer being the expected one, and only a wrong
    // first answer has a second.
    if (a.right != (a.answers.back() == a.item.expected)) return std::nullopt;
    // With 7 expected, [7] and [5, 7] go with right, [5] and [5, 6] with wrong. [7, 7] and [7, 5]
    // are refused here, as a right first answer has no second.
    if (a.answers.size() == 2 && a.answers.front() == a.item.expected) return std::nullopt;
    return a;
}

}  // namespace

PracticeRecord RecordOf(const PracticeResult& result, std::string date, std::string address,
                        std::string name) {
    // The total and the right count are stored beside the problems they sum up. They must agree
    // with that list, or RecordFromJson will refuse the text written from this record.
    return {.date = std::move(date),
            .address = std::move(address),
            .name = std::move(name),
            .total = result.Total(),
            .right = result.Right(),
            .ms = result.Ms(),
            .problems = result.answered};
}

// Members are written in a fixed order without blanks, but RecordFromJson finds them by name, so
// the order may change while the names may not. A member the reader requires has to be written
// here for each record.
std::string RecordToJson(const PracticeRecord& record) {
    std::string out = "{\"format\":";
    AppendString(out, kPracticeFormat);
    out += ",\"version\":" + std::to_string(kPracticeVersion) + ",\"date\":";
    AppendString(out, record.date);
    out += ",\"address\":";
    AppendString(out, record.address);
    out += ",\"name\":";
    AppendString(out, record.name);
    out += ",\"total\":" + std::to_string(record.total) + ",\"right\":" +
           std::to_string(record.right) + ",\"ms\":" + std::to_string(record.ms) +
           ",\"problems\":[";
    for (std::size_t i = 0; i < record.problems.size(); ++i) {
        const AnsweredItem& a = record.problems[i];
        const TProblem& p = a.item.problem;
        if (i > 0) out += ',';
        out += "{\"first\":" + std::to_string(p.First) + ",\"second\":" +
               std::to_string(p.Second) + ",\"third\":" + std::to_string(p.Third) +
               ",\"answer\":" + std::to_string(p.Answer) + ",\"blank\":" +
               std::to_string(a.item.blank) + ",\"expected\":" + std::to_string(a.item.expected);
        // Both are written as soon as one is set, since the reader takes a row and a column
        // together or not at all.
        if (a.item.row > 0 || a.item.column > 0) {
            out += ",\"row\":" + std::to_string(a.item.row) + ",\"column\":" +
                   std::to_string(a.item.column);
        }
        out += ",\"answers\":[";
        for (std::size_t k = 0; k < a.answers.size(); ++k) {
            if (k > 0) out += ',';
            out += std::to_string(a.answers[k]);
        }
        out += "],\"right\":" + std::string(a.right ? "true" : "false") +
               ",\"ms\":" + std::to_string(a.ms) + '}';
    }
    out += "]}";
    return out;
}

// All or nothing: a single unreadable problem loses the whole record, so a caller never gets one
// with problems missing.
std::optional<PracticeRecord> RecordFromJson(std::string_view json) {
    const std::optional<Json> root = JsonReader(json).Whole();
    if (!root || root->kind != Json::kObject) return std::nullopt;
    std::string format;
    int64_t version = 0;
    // Only the current version is read and there is no conversion, so raising kPracticeVersion
    // turns the records already stored into skipped ones unless this test learns to take the older
    // version as well.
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
    int32_t right = 0;
    for (const AnsweredItem& a : record.problems) right += a.right ? 1 : 0;
    // The two counts must match the list itself. An empty list passes with both at 0; the record's
    // time is not compared with the times of its problems.
    if (record.total != static_cast<int32_t>(record.problems.size()) || record.right != right)
        return std::nullopt;
    return record;
}

std::string SkippedRecordsNote(int32_t skipped) {
    return "よめない きろくが " + std::to_string(skipped) + "つ あったので、とばしました";
}

// Readable records keep the order of their texts, which WeakItems takes for the order of storing
// when two dates are equal. The note stays empty when nothing was skipped.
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
    // The name and the single problems are left behind, so a record cannot be rebuilt from its
    // summary.
    return {.date = record.date,
            .address = record.address,
            .total = record.total,
            .right = record.right,
            .ms = record.ms};
}

std::string SummaryToJson(const RecordSummary& summary) {
    std::string out = "{\"format\":";
    AppendString(out, kSummaryFormat);
    out += ",\"version\":" + std::to_string(kSummaryVersion) + ",\"date\":";
    AppendString(out, summary.date);
    out += ",\"address\":";
    AppendString(out, summary.address);
    out += ",\"total\":" + std::to_string(summary.total) + ",\"right\":" +
           std::to_string(summary.right) + ",\"ms\":" + std::to_string(summary.ms) + '}';
    return out;
}

std::optional<RecordSummary> SummaryFromJson(std::string_view json) {
    const std::optional<Json> root = JsonReader(json).Whole();
    if (!root || root->kind != Json::kObject) return std::nullopt;
    std::string format;
    int64_t version = 0;
    if (!GetText(*root, "format", format) || format != kSummaryFormat ||
        !GetInt(*root, "version", 0, INT32_MAX, version) || version != kSummaryVersion)
        return std::nullopt;
    RecordSummary summary;
    int64_t total = 0;
    int64_t right = 0;
    // The order of these tests matters: total is read first because it is then the upper bound for
    // right. A summary has no problems to count, so this bound is the one check between the two.
    if (!GetText(*root, "date", summary.date) || !GetText(*root, "address", summary.address) ||
        !GetInt(*root, "total", 0, INT32_MAX, total) || !GetInt(*root, "right", 0, total, right) ||
        !GetInt(*root, "ms", 0, kMaxMs, summary.ms))
        return std::nullopt;
    summary.total = static_cast<int32_t>(total);
    summary.right = static_cast<int32_t>(right);
    return summary;
}

// An unreadable record gives an empty text. SummaryFromJson refuses that in turn, so if it is
// stored, ReadSummaries counts it as skipped.
std::string SummaryTextOf(std::string_view recordText) {
    const std::optional<PracticeRecord> record = RecordFromJson(recordText);
    return record ? SummaryToJson(SummaryOf(*record)) : std::string();
}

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

// ---- The CSV ----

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
         // The number the answers were marked against, not problem.Answer.
         return IntToStr(r.problems[i].item.expected);
     }},
    {"きみのこたえ",
     [](const PracticeRecord& r, std::size_t i, const std::string&) {
         std::string given;
         for (const int32_t answer : r.problems[i].answers) {
             // A first answer of 5 and a second of 7 give "5 7"; a space, unlike a comma, does not
             // force quotes around the field.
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

std::string CsvField(std::string_view text) {
    // Quotes are added for the characters that would end a field or a row, for a quote itself, and
    // for a space at either end, which some programs would trim. A comma in a,b gives "a,b" and a
    // quote in a"b gives "a""b".
    const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string PracticeCsv(const std::vector<PracticeRecord>& records) {
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding; without it
    // some show Japanese text garbled.
    std::string out = "\xEF\xBB\xBF";
    for (std::size_t c = 0; c < kPracticeCsvColumns.size(); ++c) {
        if (c > 0) out += ',';
        out += CsvField(kPracticeCsvColumns[c].heading);
    }
    out += "\r\n";
    for (const PracticeRecord& record : records) {
        const LinkReading link = ReadLink(record.address);
        // The settings decide how PracticeText words a problem. When the address cannot be read
        // the default settings stand in, so the record's rows still appear.
        const Settings settings = link.set ? link.set->settings : Settings{};
        for (std::size_t i = 0; i < record.problems.size(); ++i) {
            // Made once for each problem and handed to each column's function. A record without
            // problems adds no row.
            const std::string text = PracticeText(settings, record.problems[i].item);
            for (std::size_t c = 0; c < kPracticeCsvColumns.size(); ++c) {
                if (c > 0) out += ',';
                out += CsvField(kPracticeCsvColumns[c].cell(record, i, text));
            }
            out += "\r\n";
        }
    }
    return out;
}

// ---- にがて ----

Settings ProblemForm(const Settings& settings) {
    // Two sheets ask the same kind of problem when these reduced settings are equal. What is not
    // copied keeps one fixed value and so cannot tell them apart: the problem count, the sheet
    // number and also BlankPlace, so records with a different number hidden still match.
    Settings form;
    form.ProblemCount = 0;
    form.ProblemNumber = 0;
    form.GridSize = settings.GridSize;
    // For three numbers only the kind counts, and operation, carrying and ranges are dropped. A
    // grid goes before this mode: settings with both are treated as a grid.
    if (settings.ThreeTermMode == 1 && !IsGrid(settings)) {
        form.Operation = 0;
        form.CarryMode = 0;
        form.ThreeTermMode = 1;
        form.ThreeTermKind = settings.ThreeTermKind;
        return form;
    }
    form.Operation = settings.Operation;
    // Grids that differ only in CarryMode or Fixing come out equal, as both are held at a fixed
    // value for them.
    form.CarryMode = IsGrid(settings) ? 0 : settings.CarryMode;
    if (!IsGrid(settings)) form.Fixing = settings.Fixing;
    // A range given as 9 to 1 becomes 1 to 9, so the order of its ends makes no difference to the
    // comparison.
    form.FirstMin = std::min(settings.FirstMin, settings.FirstMax);
    form.FirstMax = std::max(settings.FirstMin, settings.FirstMax);
    form.SecondMin = std::min(settings.SecondMin, settings.SecondMax);
    form.SecondMax = std::max(settings.SecondMin, settings.SecondMax);
    form.AnswerMin = std::min(settings.AnswerMin, settings.AnswerMax);
    form.AnswerMax = std::max(settings.AnswerMin, settings.AnswerMax);
    return form;
}

namespace {

// A problem of the にがて sheet is shown on its own, wherever it stood on a grid.
PracticeItem Unplaced(PracticeItem item) {
    item.row = 0;
    item.column = 0;
    return item;
}

bool SameProblem(const Settings& settings, const TProblem& a, const TProblem& b) {
    // The order of the numbers counts: 3＋4 and 4＋3 are two problems. Third is compared only where
    // the three-number mode applies, so whatever it holds elsewhere cannot set two equal problems
    // apart.
    return a.First == b.First && a.Second == b.Second &&
           (settings.ThreeTermMode != 1 || IsGrid(settings) || a.Third == b.Third);
}

}  // namespace

bool RecordOfSettings(const PracticeRecord& record, const Settings& settings) {
    const LinkReading link = ReadLink(record.address);
    // A record whose address cannot be read belongs to no settings, so it is passed over for weak
    // problems and best times alike.
    return link.set && ProblemForm(link.set->settings) == ProblemForm(settings);
}

// Fills the list in three steps, each taking only the room the one before has left: wrong answers,
// slow right ones, newly drawn problems. The order of the steps is the order of importance. The
// random draws use the given seed, and the list ends up shorter than asked for if the draw yields
// too few problems.
std::vector<PracticeItem> WeakItems(const std::vector<PracticeRecord>& records,
                                    const Settings& settings, uint64_t seed) {
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    const auto count = static_cast<std::size_t>(std::max(settings.ProblemCount, 0));
    // The records of these settings, latest first (by date; of two with the same date, the
    // one stored later).
    std::vector<const PracticeRecord*> latest;
    for (const PracticeRecord& record : records) {
        if (RecordOfSettings(record, settings)) latest.push_back(&record);
    }
    // Reversing first puts the later stored record ahead, and the stable sort keeps it there when
    // dates are equal. Dates are compared as text, so their written form must sort in order of
    // time.
    std::reverse(latest.begin(), latest.end());
    std::stable_sort(latest.begin(), latest.end(),
                     [](const PracticeRecord* a, const PracticeRecord* b) { return a->date > b->date; });

    std::vector<PracticeItem> items;
    // Looks at items as it stands at the moment of the call, so a problem just added already
    // counts as taken.
    const auto onSheet = [&](const TProblem& p) {
        return std::any_of(items.begin(), items.end(), [&](const PracticeItem& item) {
            return SameProblem(settings, item.problem, p);
        });
    };
    // 1. Wrong, the latest first.
    for (const PracticeRecord* record : latest) {
        // Walks each record from its last problem back. A wrong answer counts even if the same
        // problem was right in a later record.
        for (auto a = record->problems.rbegin(); a != record->problems.rend(); ++a) {
            if (items.size() < count && !a->right && !onSheet(a->item.problem))
                items.push_back(Unplaced(a->item));
        }
    }
    // 2. Right but slow: each problem's slowest time, in the order first met latest first.
    struct Slow {
        PracticeItem item;
        int64_t ms;
    };
    std::vector<Slow> slow;
    std::vector<int64_t> times;
    for (const PracticeRecord* record : latest) {
        for (auto a = record->problems.rbegin(); a != record->problems.rend(); ++a) {
            if (!a->right) continue;
            // Each right answer adds its time, repeats included, so the median is over answers,
            // while slow keeps one entry for a problem.
            times.push_back(a->ms);
            auto seen = std::find_if(slow.begin(), slow.end(), [&](const Slow& s) {
                return SameProblem(settings, s.item.problem, a->item.problem);
            });
            if (seen == slow.end()) {
                slow.push_back({a->item, a->ms});
            } else {
                seen->ms = std::max(seen->ms, a->ms);
            }
        }
    }
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        // The median: the mean of the two middle times of an even count.
        const std::size_t half = times.size() / 2;
        // Kept doubled to avoid halves: times of 3 and 4 give 7, so 4 is slow (8 > 7) and 3 is not
        // (6).
        const int64_t twiceMedian =
            times.size() % 2 == 1 ? 2 * times[half] : times[half - 1] + times[half];
        std::stable_sort(slow.begin(), slow.end(),
                         [](const Slow& a, const Slow& b) { return a.ms > b.ms; });
        for (const Slow& s : slow) {
            // Strictly above the median, so when all times are equal none is slow. The onSheet
            // test leaves out a problem already taken for a wrong answer.
            if (items.size() < count && 2 * s.ms > twiceMedian && !onSheet(s.item.problem))
                items.push_back(Unplaced(s.item));
        }
    }
    // 3. New problems; for a grid, the cells of a grid drawn from the seed, row by row.
    Mt64Random random(seed);
    // Asks for the full count although part of the list may be filled, because drawn problems
    // already on it are dropped below. With 5 of 20 places taken, 20 different problems still
    // leave at least 15.
    const ClassSet fill = DrawClassSet(settings, static_cast<int32_t>(count), 1, random);
    std::vector<TProblem> drawn;
    if (IsGrid(settings)) {
        if (!fill.sheets.empty()) {
            // What is drawn for a grid is its heads, not its problems; SheetOf and PracticeItemsOf
            // turn them into the cells.
            const std::vector<TProblem>& heads = fill.sheets.front();
            const Worksheet sheet =
                SheetOf(settings, heads.data(), static_cast<int32_t>(heads.size()), 1);
            for (const PracticeItem& cell : PracticeItemsOf(sheet)) drawn.push_back(cell.problem);
        }
    } else if (!fill.sheets.empty()) {
        drawn = fill.sheets.front();
    }
    std::vector<TProblem> fresh;
    for (const TProblem& p : drawn) {
        // The new problems are not in items yet, so both sizes together tell when the list is
        // full.
        if (items.size() + fresh.size() >= count) break;
        if (!onSheet(p)) fresh.push_back(p);
    }
    std::vector<int32_t> places(fresh.size(), settings.BlankPlace);
    // Drawn after the problems from the same generator and only for as many as were kept; swapping
    // the two draws would change what a seed gives. Problems from the records keep the blank they
    // had there.
    if (MixesBlanks(settings)) places = DrawBlankPlaces(static_cast<int32_t>(fresh.size()), random);
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        items.push_back(PracticeItemOf(settings, fresh[i], places[i]));
    }
    return items;
}

}  // namespace hakorune

namespace hakorune {

// The fastest time among records that cover the whole grid of these settings, or nothing when the
// settings are no grid or no such record exists. Whether the answers were right plays no part.
std::optional<int64_t> BestGridMs(const std::vector<PracticeRecord>& records,
                                  const Settings& settings) {
    if (!IsGrid(settings)) return std::nullopt;
    const int32_t cells = settings.GridSize * settings.GridSize;
    std::optional<int64_t> best;
    for (const PracticeRecord& record : records) {
        // A record of as many problems as cells, each inside the grid and none twice, must hold
        // each cell exactly once. That is why the loop below needs no final search for empty
        // cells.
        if (record.total != cells || !RecordOfSettings(record, settings)) continue;
        // The whole grid, each cell once: a retry of some of its cells is not a grid done.
        std::vector<bool> seen(static_cast<std::size_t>(cells), false);
        bool whole = true;
        for (const AnsweredItem& a : record.problems) {
            const int32_t row = a.item.row;
            const int32_t column = a.item.column;
            // Must come before the index is worked out, which would otherwise fall outside seen.
            // It also turns away problems without a place, whose row and column are 0.
            if (row < 1 || row > settings.GridSize || column < 1 || column > settings.GridSize) {
                whole = false;
                break;
            }
            // Counts the cells row by row from 0: in a grid of 10, row 2 and column 3 give 10 + 3
            // − 1 = 12.
            const auto k = static_cast<std::size_t>((row - 1) * settings.GridSize + column - 1);
            whole = whole && !seen[k];
            seen[k] = true;
        }
        if (whole && (!best || record.ms < *best)) best = record.ms;
    }
    return best;
}

std::string BestGridText(int64_t ms) { return "いちばんはやい " + PracticeTimeText(ms); }

}  // namespace hakorune
