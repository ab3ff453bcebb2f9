// Reading the command line: the settings and options each word sets, and every refusal
// naming the option and the text it refused.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace hakorune {
namespace {

using Action = CommandRequest::Action;

CommandRequest Parse(QStringList words) {
    words.prepend("hakorune");
    return ParseCommandLine(words);
}

TEST(CommandLine, NoArgumentsOpenTheWindowsAndOnlyCommandWordsAreCommands) {
    EXPECT_EQ(Parse({}).action, Action::kWindows);
    EXPECT_FALSE(IsCommand({"hakorune"}));
    EXPECT_FALSE(IsCommand({"hakorune", "-platform", "xcb"}));
    EXPECT_FALSE(IsCommand({"hakorune", "-style", "fusion"}));
    for (const char* word : {"make", "count", "mak", "--help", "-h", "help", "--version", "-v"}) {
        EXPECT_TRUE(IsCommand({"hakorune", word})) << word;
    }
}

TEST(CommandLine, HelpAndVersion) {
    const CommandRequest help = Parse({"--help"});
    EXPECT_EQ(help.action, Action::kHelp);
    EXPECT_NE(help.text.find("hakorune make [SETTINGS]"), std::string::npos);
    EXPECT_NE(help.text.find("hakorune count [SETTINGS]"), std::string::npos);
    const CommandRequest version = Parse({"--version"});
    EXPECT_EQ(version.action, Action::kVersion);
    EXPECT_EQ(version.text, "hakorune 1.3\n");
}

TEST(CommandLine, CountStartsFromTheDefaults) {
    const CommandRequest r = Parse({"count"});
    ASSERT_EQ(r.action, Action::kCount) << r.text;
    Settings expected;
    expected.Operation = kAddition;
    expected.CarryMode = kMixedCarry;
    expected.ProblemCount = 20;
    expected.ProblemNumber = 1;
    EXPECT_EQ(r.settings, expected);
    EXPECT_EQ(r.settings.FirstMin, 0);
    EXPECT_EQ(r.settings.AnswerMax, 0);
}

TEST(CommandLine, EverySettingIsRead) {
    const CommandRequest r =
        Parse({"make",     "--sub",  "--first",  "-9..-1",     "--second=$FF..0x1F",
               "--answer", "10..2",  "--carry",  "all",        "--fix",
               "first100", "--fix",  "second10", "--problems", "10",
               "--number", "7",      "--sheets", "30",         "--answers",
               "end",      "--seed", "42",       "-o",         "set.pdf"});
    ASSERT_EQ(r.action, Action::kMake) << r.text;
    const Settings& s = r.settings;
    EXPECT_EQ(s.Operation, kSubtraction);
    EXPECT_EQ(s.FirstMin, -9);
    EXPECT_EQ(s.FirstMax, -1);
    EXPECT_EQ(s.SecondMin, 31);  // bounds in either order
    EXPECT_EQ(s.SecondMax, 255);
    EXPECT_EQ(s.AnswerMin, 2);
    EXPECT_EQ(s.AnswerMax, 10);
    EXPECT_EQ(s.CarryMode, kAllCarry);
    EXPECT_EQ(s.Fixing, (DigitFixing{false, true, true, false}));
    EXPECT_EQ(s.ThreeTermMode, 0);
    EXPECT_EQ(s.ProblemCount, 10);
    EXPECT_EQ(s.ProblemNumber, 7);
    EXPECT_EQ(r.make.sheets, 30);
    EXPECT_EQ(r.make.answers, AnswerKeys::kAtEnd);
    EXPECT_EQ(r.make.seed, std::optional<uint64_t>(42));
    EXPECT_EQ(r.make.output, "set.pdf");
    EXPECT_FALSE(r.make.print);
}

TEST(CommandLine, ThreeNumberKindsAndPrinting) {
    const struct {
        const char* word;
        int32_t kind;
    } kinds[] = {{"add-add", kAddAdd}, {"sub-sub", kSubSub}, {"sub-add", kSubAdd}};
    for (const auto& k : kinds) {
        const CommandRequest r =
            Parse({"make", "--sub", "--three", k.word, "--print", "--printer", "Office"});
        ASSERT_EQ(r.action, Action::kMake) << r.text;
        EXPECT_EQ(r.settings.ThreeTermMode, 1);
        EXPECT_EQ(r.settings.ThreeTermKind, k.kind);
        EXPECT_EQ(r.settings.Operation, kSubtraction);  // the heading
        EXPECT_TRUE(r.make.print);
        EXPECT_EQ(r.make.printer, "Office");
        EXPECT_EQ(r.make.seed, std::nullopt);
    }
}

TEST(CommandLine, RefusalsNameTheOptionAndTheText) {
    const struct {
        QStringList words;
        const char* says;
    } cases[] = {
        {{"draw"}, "unknown command 'draw'"},
        {{"count", "--first", "1..x"}, "--first: '1..x' is not a range"},
        {{"count", "--first", "5"}, "--first: '5' is not a range"},
        {{"count", "--answer", "1 ..9"}, "--answer: '1 ..9' is not a range"},
        {{"count", "--carry", "some"}, "--carry: 'some' is not one of none, all, mixed"},
        {{"count", "--fix", "first1000"}, "--fix: 'first1000' is not one of"},
        {{"count", "--fix", "first10", "--fix", "first100"}, "first10 and first100 exclude"},
        {{"count", "--fix", "second100", "--fix", "second10"}, "second10 and second100 exclude"},
        {{"count", "--three", "add"}, "--three: 'add' is not one of"},
        {{"count", "--problems", "15"}, "--problems: '15' is not one of 10, 20"},
        {{"count", "--add", "--sub"}, "--add and --sub exclude each other"},
        {{"count", "--first", "1..2", "--first", "3..4"}, "--first is given more than once"},
        {{"count", "--sheets", "3"}, "Unknown option 'sheets'"},
        {{"count", "extra"}, "unexpected argument 'extra'"},
        {{"count", "--first"}, "Missing value after '--first'"},
        {{"make", "--sheets", "0", "-o", "a.pdf"}, "--sheets: '0' is not between 1 and 9999"},
        {{"make", "--sheets", "10000", "-o", "a.pdf"}, "--sheets: '10000' is not between"},
        {{"make", "--sheets", "ten", "-o", "a.pdf"}, "--sheets: 'ten' is not an integer"},
        {{"make", "--number", "2147483647", "--sheets", "2", "-o", "a.pdf"},
         "would number a sheet past 2147483647"},
        {{"make", "--number", "zz", "-o", "a.pdf"}, "--number: 'zz' is not an integer"},
        {{"make", "--answers", "first", "-o", "a.pdf"}, "--answers: 'first' is not one of"},
        {{"make", "--seed", "-1", "-o", "a.pdf"}, "--seed: '-1' is not a whole number"},
        {{"make"}, "-o FILE.pdf or --print"},
        {{"make", "-o", "a.pdf", "--print"}, "-o and --print exclude each other"},
        {{"make", "-o", "a.pdf", "--printer", "P"}, "--printer: goes with --print"},
        {{"make", "-o", ""}, "-o: the file name is empty"},
    };
    for (const auto& c : cases) {
        const CommandRequest r = Parse(c.words);
        EXPECT_EQ(r.action, Action::kRefused) << c.words.join(' ').toStdString();
        EXPECT_NE(r.text.find(c.says), std::string::npos)
            << c.words.join(' ').toStdString() << " said: " << r.text;
    }
}

TEST(CommandLine, NumberAndLastSheetAtTheLimit) {
    const CommandRequest r = Parse({"make", "--number", "2147483640", "--sheets", "8", "--print"});
    ASSERT_EQ(r.action, Action::kMake) << r.text;
    EXPECT_EQ(r.settings.ProblemNumber, 2147483640);
    EXPECT_EQ(r.make.sheets, 8);
}

TEST(CommandLine, RangesFollowTheWindowsNumberRules) {
    const struct {
        const char* text;
        std::optional<int32_t> min, max;
    } cases[] = {
        {"1..9", 1, 9},
        {"9..1", 1, 9},
        {"-9..-1", -9, -1},
        {"  3..4", 3, 4},  // spaces before a number are skipped
        {"$FFFFFFFF..0", -1, 0},
        {"-2147483648..2147483647", INT32_MIN, INT32_MAX},
        {"1..9 ", std::nullopt, std::nullopt},  // but not after it
        {"1...9", std::nullopt, std::nullopt},
        {"..9", std::nullopt, std::nullopt},
        {"1..", std::nullopt, std::nullopt},
        {"2147483648..0", std::nullopt, std::nullopt},
        {"１..９", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<Range> range = ParseRange(c.text);
        ASSERT_EQ(range.has_value(), c.min.has_value()) << c.text;
        if (range) {
            EXPECT_EQ(range->min, *c.min) << c.text;
            EXPECT_EQ(range->max, *c.max) << c.text;
        }
    }
}

}  // namespace
}  // namespace hakorune
