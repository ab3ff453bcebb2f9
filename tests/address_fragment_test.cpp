// The address fragment as the browser hands it over: decoded as the page's script decodes it
// (decodeURIComponent: the expected texts below are what it gives, null where it throws), and
// opened only when it says another address than the one shown.
#include "address/fragment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hakorune {
namespace {

TEST(AddressFragment, DecodesAsThePageScriptDoesAndRefusesWhatItRefuses) {
    struct Case {
        std::string raw;
        std::optional<std::string> decoded;  // nothing: malformed
    };
    const std::vector<Case> cases{
        {"add&first=1..9&seed=7", "add&first=1..9&seed=7"},
        {"add%26first%3D1..9", "add&first=1..9"},
        {"part=add%3Bfirst=1..9", "part=add;first=1..9"},
        {"%e3%81%82%E3%81%84", "あい"},  // either case of hex digit
        {"あ%20い", "あ い"},            // characters already decoded stay
        {"a+b", "a+b"},                  // "+" is no space in a fragment
        {"%2541", "%41"},                // decoded once
        {"%00", std::string(1, '\0')},
        {"%7F%C2%80", "\x7F\xC2\x80"},  // the last of ASCII, the first of two bytes
        {"%F0%9F%98%80", "\xF0\x9F\x98\x80"},  // four bytes
        {"%F4%8F%BF%BF", "\xF4\x8F\xBF\xBF"},  // U+10FFFF, the last code point
        {"%EF%BF%BF", "\xEF\xBF\xBF"},          // U+FFFF, a noncharacter still decodes
        {"", ""},
        // Escapes cut short or of no hex digits.
        {"%", std::nullopt},
        {"add&seed=7%", std::nullopt},
        {"%4", std::nullopt},
        {"%zz", std::nullopt},
        {"%4g", std::nullopt},
        {"%%41", std::nullopt},
        // Bytes that are no UTF-8 character.
        {"%80", std::nullopt},             // a continuation byte alone
        {"%E3%81", std::nullopt},          // a character cut short
        {"%E3%81x", std::nullopt},         // its last byte not escaped
        {"%E3%81%41", std::nullopt},       // its last byte no continuation byte
        {"%E3あ", std::nullopt},            // its bytes not all escaped
        {"%C0%AF", std::nullopt},          // an overlong "/"
        {"%E0%80%AF", std::nullopt},       // another
        {"%F0%8F%BF%BF", std::nullopt},    // an overlong U+FFFF
        {"%ED%A0%80", std::nullopt},       // a surrogate (U+D800)
        {"%ED%BF%BF", std::nullopt},       // a surrogate (U+DFFF)
        {"%F4%90%80%80", std::nullopt},    // past U+10FFFF
        {"%F8%88%80%80%80", std::nullopt}, // no lead byte of UTF-8
        {"%FF", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PercentDecoded(c.raw), c.decoded) << c.raw;
    }
}

TEST(AddressFragment, OpensAnotherAddressOnlyAndMalformedAsItIs) {
    const std::string shown = "add&first=1..9&second=1..9&answer=2..10&sheets=1&seed=7";
    struct Case {
        const char* what;
        std::string raw;
        std::string shown;
        std::optional<std::string> opened;
    };
    const std::vector<Case> cases{
        {"no fragment", "", shown, std::nullopt},
        {"no fragment, no address", "", "", std::nullopt},
        {"the address shown", shown, shown, std::nullopt},
        {"the address shown, encoded",
         "add%26first=1..9%26second=1..9&answer%3D2..10&sheets=1&seed=7", shown, std::nullopt},
        {"another address", "sub&first=10..19", shown, "sub&first=10..19"},
        {"another, encoded", "sub%26first%3D10..19", shown, "sub&first=10..19"},
        {"any address while none is shown", shown, "", shown},
        {"malformed: opened as it is", "add&first=1..9%", shown, "add&first=1..9%"},
        {"malformed, shown", "%E3%81", "%E3%81", std::nullopt},
        {"one character more", shown + "&", shown, shown + "&"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FragmentToOpen(c.raw, c.shown), c.opened) << c.what;
    }
}

}  // namespace
}  // namespace hakorune
