#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/convert.h"
#include "platform/rounding.h"

namespace hakorune {
namespace {

// TryStrToInt keeps StrToInt's rules: both are checked on each text.
TEST(StrToInt, AcceptedTexts) {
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
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.text(), text);
            EXPECT_EQ(std::string(e.what()),
                      std::string("'") + text + "' は有効な整数ではありません。");
        }
    }
}

TEST(IntToStr, DecimalWithMinusSign) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(305), "305");
    EXPECT_EQ(IntToStr(-3), "-3");
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

// What a Japanese input method types for a number, made ASCII; nothing else is touched, and
// characters that share the digits' first bytes stay whole.
TEST(HalfWidth, MakesTypedDigitsSignsAndSpacesAscii) {
    const struct {
        std::string_view in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"０１２３４５６７８９", "0123456789"},
        {"＋５", "+5"},
        {"－１２", "-12"},
        {"−７", "-7"},                // U+2212, the minus sign
        {"\u3000３\u3000", " 3 "},  // the full-width space
        {"1２3", "123"},
        {"５枚", "5枚"},
        {"ａ＄Ｆ", "ａ＄Ｆ"},  // letters and "＄" are not numbers' characters here
        {"\uFF0F\uFF1A", "\uFF0F\uFF1A"},  // "／" and "：" beside the digits in the table
        {"$FF -3", "$FF -3"},
    };
    for (const auto& c : cases) EXPECT_EQ(HalfWidth(c.in), c.out) << c.in;
}

TEST(ReadTypedInteger, FullWidthReadAsAsciiWithStrToIntsRules) {
    const struct {
        std::string_view in;
        std::optional<int32_t> value;
    } cases[] = {
        {"５", 5},
        {"３０", 30},
        {"－２１４７４８３６４８", INT32_MIN},
        {"＋２１４７４８３６４７", INT32_MAX},
        {"２１４７４８３６４８", std::nullopt},
        {"\u3000１２", 12},
        {"$1F", 31},
        {"", std::nullopt},
        {"\u3000", std::nullopt},
        {"５a", std::nullopt},
        {"五", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadTypedInteger(c.in), c.value) << c.in;
}

TEST(RoundHalfEven, TiesGoToEven) {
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
