// JSON as the page's stored texts need it: a string written with its escapes, and a reader
// of one whole value that keeps integers only (the texts hold no other numbers) and nests no
// deeper than eight levels; any fault makes the whole text unreadable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hakorune {

// `text` as a JSON string, in its quotes, appended to `out`.
void AppendJsonString(std::string& out, std::string_view text);

struct Json {
    enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
    bool flag = false;
    int64_t number = 0;
    std::string text;
    std::vector<Json> items;
    std::vector<std::string> keys;  // an object's members: keys[i] names values[i]
    std::vector<Json> values;

    const Json* Member(std::string_view name) const {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == name) return &values[i];
        }
        return nullptr;
    }
};

// The whole of `text` as one value, or nothing when it is not JSON of that kind.
std::optional<Json> ReadJson(std::string_view text);

// An object's member `name` when it is an integer in [min, max], an int32_t, or a text; false
// (and `out` untouched) otherwise.
bool GetInt(const Json& object, std::string_view name, int64_t min, int64_t max, int64_t& out);
bool GetInt32(const Json& object, std::string_view name, int32_t& out);
bool GetText(const Json& object, std::string_view name, std::string& out);

}  // namespace hakorune
