// The JSON reader the page's stored texts go through (base/json.h), on any text.
// - Any text written by AppendJsonString, alone or as a key, reads back as that very text.
// - A text that reads gives a whole value: written back (its strings by AppendJsonString) it
//   reads as the same value; it reads the same between blanks; put in an array, it reads as
//   that array's one item unless that nests it deeper than the reader goes.
// - GetInt, GetInt32 and GetText take a member exactly when it is of their kind and range.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

using hakorune::Json;

namespace {

// The levels a value nests below itself: 0 for a number or an empty array, 1 for [1].
int Height(const Json& value) {
    int height = 0;
    for (const Json& item : value.items) height = std::max(height, 1 + Height(item));
    for (const Json& member : value.values) height = std::max(height, 1 + Height(member));
    return height;
}

void Write(const Json& value, std::string& out) {
    switch (value.kind) {
        case Json::kNull: out += "null"; return;
        case Json::kBool: out += value.flag ? "true" : "false"; return;
        case Json::kNumber: out += std::to_string(value.number); return;
        case Json::kString: hakorune::AppendJsonString(out, value.text); return;
        case Json::kArray:
            out += '[';
            for (std::size_t i = 0; i < value.items.size(); ++i) {
                if (i > 0) out += ',';
                Write(value.items[i], out);
            }
            out += ']';
            return;
        case Json::kObject:
            out += '{';
            for (std::size_t i = 0; i < value.keys.size(); ++i) {
                if (i > 0) out += ',';
                hakorune::AppendJsonString(out, value.keys[i]);
                out += ':';
                Write(value.values[i], out);
            }
            out += '}';
            return;
    }
    std::abort();
}

// The same value, member by member and item by item; whatever a kind does not use is empty.
bool Same(const Json& a, const Json& b) {
    if (a.kind != b.kind || a.flag != b.flag || a.number != b.number || a.text != b.text ||
        a.keys != b.keys || a.items.size() != b.items.size() || a.values.size() != b.values.size())
        return false;
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        if (!Same(a.items[i], b.items[i])) return false;
    }
    for (std::size_t i = 0; i < a.values.size(); ++i) {
        if (!Same(a.values[i], b.values[i])) return false;
    }
    return true;
}

// Only what its kind holds is set.
void CheckShape(const Json& value) {
    if (value.keys.size() != value.values.size()) std::abort();
    if (value.kind != Json::kArray && !value.items.empty()) std::abort();
    if (value.kind != Json::kObject && !value.keys.empty()) std::abort();
    if (value.kind != Json::kString && !value.text.empty()) std::abort();
    if (value.kind != Json::kBool && value.flag) std::abort();
    if (value.kind != Json::kNumber && value.number != 0) std::abort();
    if (value.kind == Json::kNumber &&
        (value.number > (int64_t{1} << 53) || value.number < -(int64_t{1} << 53)))
        std::abort();
    for (const Json& item : value.items) CheckShape(item);
    for (const Json& member : value.values) CheckShape(member);
}

// The getters against the members as the reader found them (the first of a repeated key).
void CheckGetters(const Json& object) {
    for (const std::string& key : object.keys) {
        const Json* member = object.Member(key);
        if (member == nullptr) std::abort();
        int64_t wide = -7;
        const bool number = member->kind == Json::kNumber;
        if (hakorune::GetInt(object, key, -100, 100, wide) !=
            (number && member->number >= -100 && member->number <= 100))
            std::abort();
        if (wide != (number && member->number >= -100 && member->number <= 100 ? member->number
                                                                               : -7))
            std::abort();
        int32_t narrow = -7;
        const bool fits = number && member->number >= INT32_MIN && member->number <= INT32_MAX;
        if (hakorune::GetInt32(object, key, narrow) != fits) std::abort();
        if (narrow != (fits ? member->number : -7)) std::abort();
        std::string text = "untouched";
        if (hakorune::GetText(object, key, text) != (member->kind == Json::kString)) std::abort();
        if (text != (member->kind == Json::kString ? member->text : "untouched")) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The text as a string and as a key.
    std::string quoted;
    hakorune::AppendJsonString(quoted, text);
    const std::optional<Json> string = hakorune::ReadJson(quoted);
    if (!string || string->kind != Json::kString || string->text != text) std::abort();
    const std::optional<Json> keyed = hakorune::ReadJson("{" + quoted + ":-3}");
    int32_t three = 0;
    if (!keyed || keyed->keys.size() != 1 || keyed->keys[0] != text ||
        !hakorune::GetInt32(*keyed, text, three) || three != -3)
        std::abort();

    const std::optional<Json> value = hakorune::ReadJson(text);
    if (!value) return 0;
    CheckShape(*value);
    if (value->kind == Json::kObject) CheckGetters(*value);

    std::string written;
    Write(*value, written);
    const std::optional<Json> again = hakorune::ReadJson(written);
    if (!again || !Same(*again, *value)) std::abort();

    const std::optional<Json> spaced = hakorune::ReadJson(" \t\r\n" + std::string(text) + "\n ");
    if (!spaced || !Same(*spaced, *value)) std::abort();

    // Values nest at most eight levels below the outermost: in one more array, a value reads
    // only when it nested fewer.
    const std::optional<Json> wrapped = hakorune::ReadJson("[" + std::string(text) + "]");
    if (wrapped.has_value() != (Height(*value) < 8)) std::abort();
    if (wrapped && (wrapped->kind != Json::kArray || wrapped->items.size() != 1 ||
                    !Same(wrapped->items[0], *value)))
        std::abort();
    return 0;
}
