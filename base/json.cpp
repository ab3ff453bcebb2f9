/*
 * Turns a JSON text into a Json tree by recursive descent, writes strings out in JSON form, and
 * fetches checked members from a parsed object. The reader's methods share one position in the
 * text and move it past what they accept. A false return passes up through every caller until
 * ReadJson gives nothing, so a half-filled tree is not seen outside. Strings are copied into the
 * tree, which therefore does not depend on the text once it is read.
 */
#include "base/json.h"

#include <climits>

namespace hakorune {
namespace {

// A reader of one JSON value: integers only (the records hold no other numbers), nested no
// deeper than kMaxDepth; any fault makes the whole text unreadable.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    std::optional<Json> Whole() {
        Json value;
        if (!Value(value, 0)) return std::nullopt;
        Blanks();
        // What follows the value may be blanks alone: "1 2" and "truex" each start with a good
        // value and are refused here.
        if (at_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    // The outermost value has depth 0, so a value at depth 8 is still read and one at depth 9 is
    // refused. This bounds the recursion of Value however many brackets the text opens.
    static constexpr int kMaxDepth = 8;

    void Blanks() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    // Blanks are skipped even when the answer is false, but `c` is consumed on a match alone, so a
    // failed Take(',') leaves the closing bracket for the next Take.
    bool Take(char c) {
        Blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Matches at the exact position, without skipping blanks. Near the end substr gives a shorter
    // piece, which simply fails to match.
    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    bool Hex4(uint32_t& code) {
        // at_ is at most the size, so this unsigned difference cannot wrap.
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
    static void AppendUtf8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: 0x3042 becomes E3 81 82.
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
    bool String(std::string& out) {
        if (!Take('"')) return false;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            // Compared as unsigned: where char is signed, the bytes of UTF-8 text from 0x80 up
            // would be negative and be refused as control characters.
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
                    // A low surrogate is valid only as the second half of a pair, so one that
                    // comes first is a fault.
                    if (code >= 0xDC00 && code < 0xE000) return false;
                    if (code >= 0xD800 && code < 0xDC00) {
                        uint32_t low = 0;
                        if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low >= 0xE000)
                            return false;
                        // Each half gives ten bits: D83D and DE00 make 0x10000 + 0xF400 + 0x200 =
                        // 0x1F600.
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
            // Tested after each digit, so the magnitude is at most 2^53 before the next
            // multiplication by ten and cannot overflow 64 bits. 2^53 itself is accepted.
            if (magnitude > uint64_t{1} << 53) return false;
            ++at_;
        }
        // Refuses a lone minus sign and leading zeros: "0" and "-0" pass, "01" does not. The test
        // for no digits comes first, so text_[start] is not read past the end.
        if (at_ == start || (text_[start] == '0' && at_ - start > 1)) return false;
        if (at_ < text_.size() && (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E'))
            return false;
        out = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
        return true;
    }
    // Picks the kind from the first character and fills the fields of that kind. `out` must be a
    // fresh Json, since arrays and objects append to it and null leaves it as it is.
    bool Value(Json& out, int depth) {
        if (depth > kMaxDepth) return false;
        Blanks();
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        if (c == '{') {
            ++at_;
            out.kind = Json::kObject;
            // The empty object is settled before the loop, which demands a member after each
            // comma; that is why a trailing comma, as in {"a":1,}, is refused.
            if (Take('}')) return true;
            do {
                std::string key;
                Json value;
                if (!String(key) || !Take(':') || !Value(value, depth + 1)) return false;
                // Keys and values grow together to keep their indexes paired. A repeated key is
                // stored again, and Member finds the first.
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
            // The opening quote is still unread, because String takes it itself.
            return String(out.text);
        }
        if (Word("true") || Word("false")) {
            out.kind = Json::kBool;
            // Word has already moved past the literal, so its last two letters tell them apart:
            // "ue" for true, "se" for false.
            out.flag = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
            return true;
        }
        if (Word("null")) return true;
        // Whatever is left must be a number; a stray character gives Number no digits and so fails
        // there.
        out.kind = Json::kNumber;
        return Number(out.number);
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<Json> ReadJson(std::string_view text) { return JsonReader(text).Whole(); }

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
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



bool GetInt(const Json& object, std::string_view name, int64_t min, int64_t max, int64_t& out) {
    // On a value that is not an object Member finds no keys, so the getters answer false.
    const Json* value = object.Member(name);
    if (value == nullptr || value->kind != Json::kNumber) return false;
    if (value->number < min || value->number > max) return false;
    out = value->number;
    return true;
}

bool GetInt32(const Json& object, std::string_view name, int32_t& out) {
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

}  // namespace hakorune
