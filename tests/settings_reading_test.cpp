// The one reading of settings texts: each field, each refusal and its message in both
// languages, and the two number rules.
#include "address/settings_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "address/share_link.h"
#include "base/convert.h"
#include "model/count_status.h"
#include "model/three_term_kinds.h"
#include "texts/count_line.h"
#include "texts/outcome_texts.h"

namespace hakorune {
namespace {

// The window's rule is StrToInt's to the letter; ours takes what a Japanese input method
// types and blanks around the number.
TEST(SettingsReading, TwoNumberRules) {
    // Both rules read the same text, so a row shows where they part: "12 " and "１２" give nothing
    // under the window's rule and 12 under the typed one. An empty optional means refused. A
    // number past int32 is refused, not wrapped: 2147483648 has no value, while -2147483648, the
    // lowest one, is read.
    const struct {
        const char* text;
        std::optional<int32_t> window, typed;
    } cases[] = {
        {"12", 12, 12},
        {"  12", 12, 12},
        {"12 ", std::nullopt, 12},
        {"\t12", std::nullopt, 12},
        {"１２", std::nullopt, 12},
        {"－３", std::nullopt, -3},
        {"\u3000７\u3000", std::nullopt, 7},
        {"$FF", 255, 255},
        {"0x1f", 31, 31},
        {"1 2", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
        {"2147483648", std::nullopt, std::nullopt},
        {"-2147483648", INT32_MIN, INT32_MIN},
        {"1e3", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // The brackets make leading and trailing blanks visible in a failure, since some rows
        // differ by nothing else.
        EXPECT_EQ(ReadNumber(c.text, NumberRule::kWindow), c.window) << "[" << c.text << "]";
        EXPECT_EQ(ReadNumber(c.text, NumberRule::kTyped), c.typed) << "[" << c.text << "]";
    }
}

// The window with たしざん, 混合 and 20問 chosen, as clicks leave it.
struct Window {
    // A reading needs both halves. The constructor fills them through the rule functions instead
    // of field by field, because one choice can change the window's state and the worksheet
    // together.
    WindowChoices choices;
    Worksheet sheet;
    Window() {
        OperationChosen(choices, sheet, kSubtraction);
        CarryChosen(choices, sheet, 0);
        // CountChosen gets no worksheet: the choice stays in the window's state until a reading
        // turns index 0 into ProblemCount 10.
        CountChosen(choices, 0);
        // No test here types 41, so a reading that gives it must have taken the stored number.
        sheet.ProblemNumber = 41;  // as leaving 問題番号 stored it
    }
};

// The checks run in sequence on one Window, and the last part changes it, so their order matters.
TEST(SettingsReading, WindowReadsItsSevenFieldsAndChoices) {
    Window w;
    // Set directly, without the click rule, which would also move the carry rule to 2. The reading
    // must pass on the box and CarryMode 0 as it finds them.
    w.choices.Fixing.SecondEndsIn0 = true;
    // The order is first, second, answer, each minimum before maximum. The texts use forms the
    // window's rule takes: a leading blank, $ and 0x for hexadecimal, a minus sign. 20 over 11 and
    // 0 over -9 must come through unswapped, whereas the option "first" turns 9..1 into 1..9.
    const RangeTexts ranges{"20", " 11", "$2", "9", "0x0", "-9"};
    const Reading<Settings> read = ReadWindowSettings(w.choices, w.sheet, {ranges, "7"});
    // The message is built only when the assertion fails, which is when there should be a refusal
    // to read. It has to be an ASSERT, since the value is dereferenced further down.
    ASSERT_TRUE(read.value) << read.refusal->Text(Language::kEnglish);
    EXPECT_FALSE(read.refusal);
    // Starts from the defaults, so comparing whole values also catches a change in a field not
    // named here, such as ThreeTermMode.
    Settings want;
    want.Operation = kSubtraction;
    want.CarryMode = 0;
    want.FirstMin = 20;
    want.FirstMax = 11;  // kept as typed: the order is the generator's business
    want.SecondMin = 2;
    want.SecondMax = 9;
    want.AnswerMin = 0;
    want.AnswerMax = -9;
    want.Fixing.SecondEndsIn0 = true;
    want.ProblemCount = 10;
    want.ProblemNumber = 7;
    EXPECT_EQ(*read.value, want);

    // "プレビュー" reads only the six: the number stays the one stored.
    const Reading<Settings> preview = ReadWindowSettings(w.choices, w.sheet, {ranges, {}});
    ASSERT_TRUE(preview.value);
    EXPECT_EQ(preview.value->ProblemNumber, 41);

    // A three-number kind: no operation chosen, the heading is the worksheet's.
    ThreeTermKindChosen(w.choices, w.sheet, CodeOf(ThreeKind::kSubAdd));
    // The window still holds the subtraction, carry rule 0 and checked box from above, so the
    // checks below show what a kind overrides: the carry rule becomes mixed and the box is
    // cleared, while the subtraction survives through the worksheet.
    const Reading<Settings> three = ReadWindowSettings(w.choices, w.sheet, {ranges, {}});
    ASSERT_TRUE(three.value);
    EXPECT_EQ(three.value->ThreeTermMode, 1);
    EXPECT_EQ(three.value->ThreeTermKind, CodeOf(ThreeKind::kSubAdd));
    EXPECT_EQ(three.value->Operation, kSubtraction);
    EXPECT_EQ(three.value->CarryMode, kMixedCarry);
    EXPECT_EQ(three.value->Fixing, DigitFixing{});
}

// Each field refused by its own name, the first in reading order when several are bad, with
// the message StrToInt raises in the window.
TEST(SettingsReading, WindowRefusesTheFirstFieldWithoutAnInteger) {
    const Window w;
    // The fields are read in declaration order with the number last. In the fifth row the last two
    // ranges and the number are all bad, and the answer's minimum is the one refused. A full-width
    // digit counts as bad here, because the window's rule applies to the number as well.
    const struct {
        RangeTexts ranges;
        std::optional<std::string_view> number;
        Field field;
        std::string text;
    } cases[] = {
        {{"x", "1", "1", "1", "1", "1"}, "1", Field::kFirstMin, "x"},
        {{"1", "9 ", "1", "1", "1", "1"}, "1", Field::kFirstMax, "9 "},
        {{"1", "1", "", "1", "1", "1"}, "1", Field::kSecondMin, ""},
        {{"1", "1", "1", "１", "1", "1"}, "1", Field::kSecondMax, "１"},
        {{"1", "1", "1", "1", "1 0", "x"}, "x", Field::kAnswerMin, "1 0"},
        {{"1", "1", "1", "1", "1", "--1"}, "1", Field::kAnswerMax, "--1"},
        {{"1", "1", "1", "1", "1", "1"}, "５", Field::kProblemNumber, "５"},
        {{"1", "abc", "1", "1", "1", "def"}, "ghi", Field::kFirstMax, "abc"},
    };
    for (const auto& c : cases) {
        const Reading<Settings> read = ReadWindowSettings(w.choices, w.sheet, {c.ranges, c.number});
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(read.value);
        ASSERT_TRUE(read.refusal);
        EXPECT_EQ(read.refusal->field, c.field);
        // The message quotes the text untrimmed: "9 " keeps its blank inside the quotes, and an
        // empty field gives ''.
        EXPECT_EQ(read.refusal->Text(Language::kJapanese), "'" + c.text + "' は有効な整数ではありません。");
        EXPECT_EQ(read.refusal->Text(Language::kEnglish), "'" + c.text + "' is not an integer");
    }
}

// The count line reads the six fields as "プレビュー" does: it counts exactly when the reading
// gives settings, and otherwise speaks of the field the reading refuses.
TEST(SettingsReading, CountLineReadsTheRangesAsPreviewDoes) {
    const Window w;
    // Good and bad rows are not marked: the reading itself decides which branch below applies. The
    // fifth row has two bad fields, an empty one and a later "x", so the count line must speak of
    // the empty one.
    const RangeTexts cases[] = {
        {"1", "9", "1", "9", "2", "10"},   {"1", "9 ", "1", "9", "2", "10"},
        {"１", "9", "1", "9", "2", "10"},  {"1", "9", "1", "9", "2", "$A"},
        {"1", "9", "1", "", "2", "x"},     {" 1", "9", "1", "9", "2", "10"},
        {"1", "9", "1", "9", "2", "1 0"},  {"0x1", "9", "1", "9", "2", "+10"},
    };
    for (const RangeTexts& texts : cases) {
        // No number text is passed, so a refusal can only concern one of the six ranges. The index
        // into texts below depends on that.
        const Reading<Settings> read = ReadWindowSettings(w.choices, w.sheet, {texts, {}});
        const CountStatus line = DescribeCount(WindowCountQuery(w.choices, w.sheet, texts));
        SCOPED_TRACE(line.text);
        if (read.value) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(line.text.rfind("作れる問題：", 0), 0u);
            // The expected count is worked out apart from the count line: the choices in effect,
            // with the bounds taken from the reading. A count line that read a text differently
            // would show another number wherever the bounds change the count.
            Settings counted = ChoicesInEffect(w.choices, w.sheet);
            SetBounds(counted, {read.value->FirstMin, read.value->FirstMax, read.value->SecondMin,
                                read.value->SecondMax, read.value->AnswerMin, read.value->AnswerMax});
            EXPECT_NE(line.text.find(ToGroupedDecimal(CountAdmissible(counted))), std::string::npos);
        } else {
            // The enumerator serves as an index, so the first six Field values must stay in the
            // order of RangeTexts: first, second, answer, each minimum then maximum. Reordering
            // either one alone would make this look at the wrong text.
            const std::size_t field = static_cast<std::size_t>(read.refusal->field);
            const std::string refused(texts[field]);
            // Nothing but blanks, or nothing at all, gets the wording for an empty field, as
            // quoting it would show the person nothing. HalfWidth is used for this test only; the
            // other branch looks for the text as typed.
            if (HalfWidth(refused).find_first_not_of(' ') == std::string::npos) {
                EXPECT_NE(line.text.find("が空です"), std::string::npos);
            } else {
                EXPECT_NE(line.text.find("「" + refused + "」"), std::string::npos);
            }
        }
    }
}

// 枚数 and はじめの問題No. by the typed rule, 枚数 first, with the dialog's messages.
TEST(SettingsReading, ClassSetNumbers) {
    // A row has either a value or a refusal. The third number is the last sheet's, first + sheets
    // - 1: 5 + 30 - 1 = 34, and -5 + 9999 - 1 = 9993. One sheet numbered 2147483647 still fits;
    // two would end at 2147483648, which the message must print although int32 cannot hold it.
    const struct {
        const char* sheets;
        const char* first;
        std::optional<ClassSetNumbers> value;
        Field field;
        Outcome outcome;
        std::string japanese;
        std::string english;
    } cases[] = {
        {"30", "5", ClassSetNumbers{30, 5, 34}, {}, {}, {}, {}},
        {"３０", " ５ ", ClassSetNumbers{30, 5, 34}, {}, {}, {}, {}},
        {"9999", "-5", ClassSetNumbers{9999, -5, 9993}, {}, {}, {}, {}},
        {"1", "2147483647", ClassSetNumbers{1, INT32_MAX, INT32_MAX}, {}, {}, {}, {}},
        {"abc", "x", std::nullopt, Field::kSheets, Outcome::kNotAnInteger,
         "'abc' は有効な整数ではありません。", "'abc' is not an integer"},
        {"0", "1", std::nullopt, Field::kSheets, Outcome::kSheetCountOutOfRange,
         "枚数は1から9999までの数にしてください。", "the number of sheets must be from 1 to 9999"},
        {"10000", "x", std::nullopt, Field::kSheets, Outcome::kSheetCountOutOfRange,
         "枚数は1から9999までの数にしてください。", "the number of sheets must be from 1 to 9999"},
        {"2", "1e", std::nullopt, Field::kProblemNumber, Outcome::kNotAnInteger,
         "'1e' は有効な整数ではありません。", "'1e' is not an integer"},
        {"2", "2147483647", std::nullopt, Field::kProblemNumber, Outcome::kLastSheetTooLarge,
         "最後のシートの問題No.が2147483648になり、2147483647をこえます。はじめの問題No.か枚数を"
         "小さくしてください。",
         "the last sheet would be number 2147483648, past 2147483647; choose a smaller first "
         "number or fewer sheets"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sheets) + " / " + c.first);
        const Reading<ClassSetNumbers> read = ReadClassSetNumbers(c.sheets, c.first);
        EXPECT_EQ(read.value, c.value);
        // Exactly one of value and refusal may be present. The test stops here otherwise, because
        // the lines below dereference the refusal.
        ASSERT_EQ(read.refusal.has_value(), !c.value.has_value());
        // Rows with a value leave the refusal columns as {}, placeholders that must not be
        // compared.
        if (!read.refusal) continue;
        EXPECT_EQ(read.refusal->field, c.field);
        EXPECT_EQ(read.refusal->outcome, c.outcome);
        EXPECT_EQ(read.refusal->Text(Language::kJapanese), c.japanese);
        EXPECT_EQ(read.refusal->Text(Language::kEnglish), c.english);
    }
}

// Every option with a good value, and what it sets.
TEST(SettingsReading, OptionsSetTheirField) {
    // Fields a row does not name are expected at their defaults. Ranges given backwards are put in
    // order: "１..−３", with a full-width digit and the U+2212 minus, becomes -3 to 1. Each bound
    // may have blanks around it and be hexadecimal: " $A .. 0x14 " is 10 to 20.
    const struct {
        const char* name;
        const char* value;
        SetOptions want;
    } cases[] = {
        {"sub", "", {.settings = {.Operation = kSubtraction}}},
        {"first", "9..1", {.settings = {.FirstMin = 1, .FirstMax = 9}}},
        {"second", "１..\u2212３", {.settings = {.SecondMin = -3, .SecondMax = 1}}},
        {"answer", " $A .. 0x14 ", {.settings = {.AnswerMin = 10, .AnswerMax = 20}}},
        {"carry", "none", {.settings = {.CarryMode = 0}}},
        {"carry", "all", {.settings = {.CarryMode = 1}}},
        {"fix", "second100", {.settings = {.Fixing = {.SecondEndsIn00 = true}}}},
        {"three", "sub-add",
         {.settings = {.ThreeTermMode = 1, .ThreeTermKind = CodeOf(ThreeKind::kSubAdd)}}},
        {"problems", "１０", {.settings = {.ProblemCount = 10}}},
        {"number", " -5", {.settings = {.ProblemNumber = -5}}},
        {"sheets", "９９９９", {.sheets = 9999}},
        {"answers", "after", {.answers = AnswerPlacement::kAfterEach}},
        {"answers", "end", {.answers = AnswerPlacement::kAtEnd}},
        {"seed", "0x10", {.seed = 16}},
        {"seed", "18446744073709551615", {.seed = UINT64_MAX}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        EXPECT_TRUE(IsSetOption(c.name));
        SetOptions set;
        // ReadOption writes its result into set and returns only a refusal, so an empty return
        // means the option was taken.
        const std::optional<Refusal> refusal = ReadOption(c.name, c.value, set);
        EXPECT_FALSE(refusal) << refusal->Text(Language::kEnglish);
        // Comparing the whole SetOptions shows that an option touches nothing else; "fix", for
        // one, leaves the carry rule at its default.
        EXPECT_EQ(set, c.want);
    }
    // Without a name that is turned away, an IsSetOption that accepts everything would pass.
    EXPECT_FALSE(IsSetOption("output"));
    EXPECT_FALSE(IsSetOption(""));
}

// Every option's refusal, as the command line says it after "--NAME: " in English (these are
// its words to the letter) and in Japanese.
TEST(SettingsReading, OptionRefusalsInBothLanguages) {
    // English is compared whole, Japanese only by the words it must contain. The "fix" rows with
    // something read before show that a 0 and a 00 choice for the same number conflict here,
    // whereas in the window the later click wins. Seeds just outside the range, -1 and
    // 18446744073709551616, are refused and not wrapped.
    const struct {
        std::vector<std::pair<const char*, const char*>> before;  // read first, and taken
        const char* name;
        const char* value;
        std::string english;
        std::vector<std::string> japanese;  // what the Japanese names
    } cases[] = {
        {{}, "first", "1-9", "--first: '1-9' is not a range MIN..MAX of integers", {"「1-9」"}},
        {{}, "second", "1..", "--second: '1..' is not a range MIN..MAX of integers", {"「1..」"}},
        {{}, "answer", "1 2..9", "--answer: '1 2..9' is not a range MIN..MAX of integers",
         {"「1 2..9」", "MIN..MAX"}},
        {{}, "carry", "some", "--carry: 'some' is not one of none, all, mixed",
         {"「some」", "none, all, mixed"}},
        {{}, "fix", "first1000",
         "--fix: 'first1000' is not one of first10, second10, first100, second100",
         {"「first1000」", "first10, second10, first100, second100"}},
        {{{"fix", "first100"}}, "fix", "first10", "--fix: first10 and first100 exclude each other",
         {"first10", "first100"}},
        {{{"fix", "second100"}}, "fix", "second10",
         "--fix: second10 and second100 exclude each other", {"second10", "second100"}},
        {{}, "three", "add", "--three: 'add' is not one of add-add, sub-sub, sub-add",
         {"「add」", "add-add, sub-sub, sub-add"}},
        {{}, "problems", "15", "--problems: '15' is not one of 10, 20", {"「15」", "10, 20"}},
        {{}, "number", "zz", "--number: 'zz' is not an integer", {"'zz'"}},
        {{}, "sheets", "ten", "--sheets: 'ten' is not an integer", {"'ten'"}},
        {{}, "sheets", "0", "--sheets: '0' is not between 1 and 9999", {"「0」", "9999"}},
        {{}, "sheets", "10000", "--sheets: '10000' is not between 1 and 9999", {"「10000」"}},
        {{}, "answers", "first", "--answers: 'first' is not one of none, after, end",
         {"「first」"}},
        {{}, "seed", "-1", "--seed: '-1' is not a whole number from 0 to 18446744073709551615",
         {"「-1」", "18446744073709551615"}},
        {{}, "seed", "18446744073709551616",
         "--seed: '18446744073709551616' is not a whole number from 0 to 18446744073709551615",
         {"「18446744073709551616」"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        SetOptions set;
        for (const auto& [name, value] : c.before) ASSERT_FALSE(ReadOption(name, value, set));
        const std::optional<Refusal> refusal = ReadOption(c.name, c.value, set);
        ASSERT_TRUE(refusal);
        // Checks the way back from the refusal's field to the option's name, which the prefix
        // below is built from. The refusal's text does not contain the name itself.
        EXPECT_EQ(OptionName(refusal->field), c.name);
        const std::string prefix = "--" + std::string(OptionName(refusal->field)) + ": ";
        EXPECT_EQ(prefix + refusal->Text(Language::kEnglish), c.english);
        const std::string ja = refusal->Text(Language::kJapanese);
        // Catches a message that was left in English for both languages.
        EXPECT_NE(ja, refusal->Text(Language::kEnglish));
        for (const std::string& words : c.japanese) EXPECT_NE(ja.find(words), std::string::npos) << ja;
    }
}

// Each option is acceptable alone, so the limit can be checked only once both are known:
// 2147483646 with 2 sheets ends at 2147483647, with 3 at 2147483648.
TEST(SettingsReading, LastSheetNumberAfterAllOptions) {
    SetOptions set;
    ASSERT_FALSE(ReadOption("number", "2147483646", set));
    ASSERT_FALSE(ReadOption("sheets", "2", set));
    EXPECT_FALSE(CheckLastSheet(set, "2147483646"));
    // Reading "sheets" again replaces the 2; ReadOption does not refuse a repeated option.
    ASSERT_FALSE(ReadOption("sheets", "3", set));
    const std::optional<Refusal> refusal = CheckLastSheet(set, "2147483646");
    ASSERT_TRUE(refusal);
    // The number is blamed, though the sheets changed last, and the text passed to CheckLastSheet
    // is what gets quoted.
    EXPECT_EQ(refusal->field, Field::kProblemNumber);
    EXPECT_EQ(refusal->Text(Language::kEnglish),
              "'2147483646' with --sheets 3 would number a sheet past 2147483647");
    const std::string ja = refusal->Text(Language::kJapanese);
    for (const char* words : {"「2147483646」", "3枚", "2147483648", "2147483647"}) {
        EXPECT_NE(ja.find(words), std::string::npos) << ja;
    }
}

// An address names each part once, and one operation: "add" and "sub" together are refused as
// a part given twice is, naming the part that came second. "fix" alone may come again.
TEST(ShareLink, APartGivenTwiceOrBothOperationsAreRefusedNamingThePart) {
    // Each pair is an address and the part its refusal must quote, value included: of first=1..9
    // and first=1..5 the second is named. The repeats need not be adjacent, as "sub" after a range
    // shows.
    for (const auto& [address, part] : std::vector<std::pair<std::string, std::string>>{
             {"add&sub", "sub"},
             {"sub&add", "add"},
             {"add&first=1..9&sub&seed=3", "sub"},
             {"sub&sub", "sub"},
             {"add&first=1..9&first=1..5", "first=1..5"},
             {"add&large&large", "large"},
         }) {
        const LinkReading link = ReadLink(address);
        EXPECT_FALSE(link.set) << address;
        EXPECT_EQ(link.refusal, OutcomeText(Outcome::kUnreadableLinkPart, {.text = QuotedText(part)},
                                            Language::kJapanese))
            << address;
    }
    // The two "fix" parts concern different numbers, so they do not exclude each other. The loop
    // variable is a std::string, made from each literal, because starts_with is called on it
    // below.
    for (const std::string address :
         {"add&first=1..9", "sub&first=10..18", "add&fix=first10&fix=second10"}) {
        const LinkReading link = ReadLink(address);
        ASSERT_TRUE(link.set) << address << ": " << link.refusal;
        EXPECT_EQ(link.set->settings.Operation,
                  address.starts_with("sub") ? kSubtraction : kAddition);
    }
}

}  // namespace
}  // namespace hakorune
