/*
 * Checks the text and number conversions by running tables of inputs against expected results. The
 * strict pair StrToInt and TryStrToInt must agree on each text, one throwing where the other
 * returns an empty optional. HalfWidth is checked on its own as a byte mapping, and the ReadTyped
 * readers are checked as the more lenient layer that also takes full-width digits and surrounding
 * blanks. Integer formatting and rounding of ties close the set. The tests share no state, so a
 * new case is just another row in a table.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "base/convert.h"
#include "base/rounding.h"
#include "texts/window_boxes.h"

namespace hakorune {
namespace {

// TryStrToInt keeps StrToInt's rules: both are checked on each text.
TEST(StrToInt, AcceptedTexts) {
    // Leading spaces are allowed, and a sign only before decimal digits. Hex digits after $, x or
    // 0x give the 32-bit pattern rather than a magnitude, so $FFFFFFFF is -1 and $80000000 is
    // INT32_MIN, while decimal 2147483648 is refused.
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"+7", 7},
        {"-15", -15},
        {"   12", 12},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"$1F", 31},
        {"$ff", 255},
        {"x10", 16},
        {"X10", 16},
        {"0x7fffffff", INT32_MAX},
        {"0XaBc", 2748},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"  $00000001", 1},
        {"-0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
        EXPECT_EQ(TryStrToInt(c.text), std::optional<int32_t>(c.value)) << c.text;
    }
}

TEST(StrToInt, RejectedTextsNameThemselves) {
    // Trailing spaces, a leading tab and full-width digits are refused here, yet ReadTypedInteger
    // accepts them. Loosening StrToInt itself would break these rows.
    const char* cases[] = {
        "",
        " ",
        "12 ",
        "1 2",
        "abc",
        "+",
        "-",
        "１２",
        "2147483648",
        "-2147483649",
        "99999999999999999999",
        "$",
        "0x",
        "$123456789",
        "-$10",
        "+0x1",
        "$1G",
        "1.5",
        "1e3",
        "\t5",
        "--1",
        "0x 1",
        "12abc",
    };
    for (const char* text : cases) {
        EXPECT_EQ(TryStrToInt(text), std::nullopt) << text;
        try {
            StrToInt(text);
            // Reached only when StrToInt returns instead of throwing; without it, a wrongly
            // accepted text would pass unnoticed.
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConvertError& e) {
            // The exception carries the input unchanged, blanks included, because the message
            // quotes it back.
            EXPECT_EQ(e.text(), text);
            EXPECT_EQ(ErrorText(e), std::string("'") + text + "' は有効な整数ではありません。");
        }
    }
}

// Full-width digits, signs and spaces become ASCII; every other byte is kept, so a text with
// other full-width characters or broken UTF-8 is still refused where a number is read.
TEST(HalfWidth, MapsDigitsSignsAndSpacesOnly) {
    // The full-width digits are the UTF-8 bytes EF BC 90 to EF BC 99. The rows with ／ (EF BC 8F)
    // and ： (EF BC 9A) pin both ends of that range, and the lone EF BC checks that a missing third
    // byte is handled.
    const struct {
        const char* typed;
        const char* ascii;
    } cases[] = {
        {"０１２３４５６７８９", "0123456789"},
        {"＋５", "+5"},
        {"－１２", "-12"},
        {"\u2212３", "-3"},         // the minus sign
        {"\u3000７\u3000", " 7 "},  // the full-width space
        {"１..９", "1..9"},
        {"２ｘ", "2ｘ"},                   // a full-width letter stays
        {"\uFF0F\uFF1A", "\uFF0F\uFF1A"},  // ／ and ： next to ０-９ stay
        {"\xEF\xBC", "\xEF\xBC"},          // a cut-off character stays as it was
        {"abc", "abc"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HalfWidth(c.typed), c.ascii) << c.typed;
}

// One rule for every number read outside the window's own fields: full-width read as ASCII,
// blanks around the number ignored, StrToInt's forms in between.
TEST(ReadTypedInteger, FullWidthAndBlanksAroundTheNumber) {
    const struct {
        const char* typed;
        // An empty optional means refused, which keeps a refusal distinct from a valid 0. Blanks
        // inside the number, as in "- 5", are refused, and so is a trailing newline.
        std::optional<int32_t> value;
    } cases[] = {
        {"５", 5},
        {"－２１４７４８３６４８", INT32_MIN},
        {"\u2212５", -5},
        {"＋１０", 10},
        {"5 ", 5},
        {" 5", 5},
        {"\t5", 5},
        {"5\t", 5},
        {"\u3000５\u3000", 5},
        {"$FF", 255},
        {" 0x1F ", 31},
        {"", std::nullopt},
        {" \t\u3000", std::nullopt},
        {"1 2", std::nullopt},
        {"- 5", std::nullopt},
        {"５\u3000５", std::nullopt},
        {"2147483648", std::nullopt},
        {"５ｘ", std::nullopt},
        {"5\n", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadTypedInteger(c.typed), c.value) << c.typed;
}

TEST(ReadTypedUnsigned, TheSameRuleOverSixtyFourBits) {
    // Any minus sign is refused, even "-0", which StrToInt reads as 0. Sixteen hex F digits just
    // fit, while 0x1 followed by sixteen zeros is 2^64, one too many.
    const struct {
        const char* typed;
        std::optional<uint64_t> value;
    } cases[] = {
        {"0", 0},
        {"5 ", 5},
        {" 5", 5},
        {"\t5", 5},
        {"+5", 5},
        {"５", 5},
        {"18446744073709551615", UINT64_MAX},
        {"18446744073709551616", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"$FFFFFFFFFFFFFFFF", UINT64_MAX},
        {"0x10000000000000000", std::nullopt},
        {"x1f", 31},
        {"-1", std::nullopt},
        {"-0", std::nullopt},
        {"", std::nullopt},
        {"$", std::nullopt},
        {"+", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadTypedUnsigned(c.typed), c.value) << c.typed;
}

TEST(IntToStr, DecimalWithMinusSign) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(305), "305");
    EXPECT_EQ(IntToStr(-3), "-3");
    // The magnitude 2147483648 does not fit in int32_t, so a conversion that simply negates its
    // argument would overflow here.
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

TEST(RoundHalfEven, TiesGoToEven) {
    // Ties tell this rule from its neighbours: std::round would turn 2.5 into 3 and -2.5 into -3,
    // where 2 and -2 are expected. The 2.4999 and 2.5001 rows show that only exact halves go to
    // even.
    const struct {
        double in;
        int32_t out;
    } cases[] = {{0.5, 0},     {1.5, 2},      {2.5, 2},    {3.5, 4},    {-0.5, 0},
                 {-1.5, -2},   {-2.5, -2},    {2.4999, 2}, {2.5001, 3}, {-2.6, -3},
                 {536.9, 537}, {866.42, 866}, {7.0, 7},    {-7.0, -7}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace hakorune
