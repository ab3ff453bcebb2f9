// Reading the command line: the settings and options each word sets, and every refusal
// naming the option and the text it refused.
#include <gtest/gtest.h>

#include "app/command_line.h"

#include <chrono>
#include <sstream>

#include "app/commands.h"
#include "model/blank.h"
#include "model/field_reading.h"
#include "qt/qt_strings.h"
#include "texts/class_set_info.h"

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
    EXPECT_FALSE(IsCommand({"hakorune", "-style=fusion"}));
    EXPECT_FALSE(IsCommand({"hakorune", "--platform", "offscreen"}));
    // Everything else is the command line's, refused there when it is no command: a window
    // would need a display to say it.
    for (const char* word : {"make", "count", "mak", "--help", "-h", "help", "--version", "-v",
                             "--hepl", "--first", "-o", "-bogus"}) {
        EXPECT_TRUE(IsCommand({"hakorune", word})) << word;
    }
}

TEST(CommandLine, HelpAfterTheCommand) {
    const std::string help = Parse({"--help"}).text;
    for (const QStringList& words : {QStringList{"make", "--help"}, QStringList{"count", "-h"},
                                     QStringList{"make", "--first", "1..9", "--help"}}) {
        const CommandRequest r = Parse(words);
        EXPECT_EQ(r.action, Action::kHelp) << words.join(' ').toStdString();
        EXPECT_EQ(r.text, help);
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
    EXPECT_EQ(Parse({"--version", "extra"}).action, Action::kRefused);
}

// Under a Japanese locale the help is Japanese, with the same options, value words and exit
// statuses as the English one; after a command too.
TEST(CommandLine, HelpInJapanese) {
    const auto ja = [](QStringList words) {
        words.prepend("hakorune");
        return ParseCommandLine(words, Language::kJapanese);
    };
    const CommandRequest help = ja({"--help"});
    EXPECT_EQ(help.action, Action::kHelp);
    EXPECT_NE(help.text.find("使い方:"), std::string::npos);
    EXPECT_NE(help.text.find("終了ステータス: 0 "), std::string::npos);
    EXPECT_EQ(help.text.find("Usage"), std::string::npos);
    EXPECT_EQ(ja({"make", "--help"}).text, help.text);
    EXPECT_EQ(ja({"count", "-h"}).text, help.text);
    EXPECT_NE(help.text, Parse({"--help"}).text);
    for (const char* words : {"--carry none|all|mixed", "--answers none|after|end",
                              "--blank answer|first|second|mixed", "--problems 10|20",
                              "--three add-add|sub-sub|sub-add", "-o FILE.pdf", "--printer NAME",
                              "--seed S", "--score-box", "--number N", "--sheets N"}) {
        EXPECT_NE(help.text.find(words), std::string::npos) << words;
    }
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
    EXPECT_EQ(r.make.answers, AnswerPlacement::kAtEnd);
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
        {{"--hepl"}, "hakorune: unknown option '--hepl'; see"},
        {{"--first", "0..9", "count"}, "hakorune: '--first' comes before the command"},
        {{"count", "--bogus"}, "hakorune count: unknown option '--bogus'; see 'hakorune --help'"},
        {{"make", "-o", "a.pdf", "--print"}, "hakorune make: -o and --print exclude each other"},
        {{"make"}, "hakorune make: say where the pages go"},
        {{"count", "--first", "1..x"}, "--first: '1..x' is not a range"},
        {{"count", "--first", "5"}, "--first: '5' is not a range"},
        {{"count", "--answer", "1 2..9"}, "--answer: '1 2..9' is not a range"},
        {{"count", "--carry", "some"}, "--carry: 'some' is not one of none, all, mixed"},
        {{"count", "--fix", "first1000"}, "--fix: 'first1000' is not one of"},
        {{"count", "--fix", "first10", "--fix", "first100"}, "first10 and first100 exclude"},
        {{"count", "--fix", "second100", "--fix", "second10"}, "second10 and second100 exclude"},
        {{"count", "--three", "add"}, "--three: 'add' is not one of"},
        {{"count", "--problems", "15"}, "--problems: '15' is not one of 10, 20"},
        {{"count", "--add", "--sub"}, "--add and --sub exclude each other"},
        {{"count", "--first", "1..2", "--first", "3..4"}, "--first is given more than once"},
        {{"count", "--sheets", "3"}, "unknown option '--sheets'"},
        {{"count", "-seed=4"}, "count: unknown option '-seed'; see"},
        {{"count", "extra"}, "unexpected argument 'extra'"},
        {{"count", "--first"}, "missing value after '--first'"},
        {{"count", "--first", "99999999999..1"},
         "--first: '99999999999' is too large (numbers go from -2147483648 to 2147483647)"},
        {{"count", "--answer", "0..-2147483649"}, "--answer: '-2147483649' is too small"},
        {{"make", "--number", "$123456789", "-o", "a.pdf"}, "--number: '$123456789' is too large"},
        {{"--version", "extra"}, "hakorune --version: unexpected argument 'extra'; see"},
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
        {{"make", "--blank", "middle", "-o", "a.pdf"},
         "--blank: 'middle' is not one of answer, first, second, mixed"},
        {{"make", "--blank", "First", "-o", "a.pdf"}, "--blank: 'First' is not one of"},
        {{"make", "--blank", "first", "--blank", "second", "-o", "a.pdf"},
         "--blank is given more than once"},
        {{"make", "-o", "a.pdf", "--blank"}, "missing value after '--blank'"},
        {{"make", "--score-box=yes", "-o", "a.pdf"}, "'--score-box' takes no value"},
        {{"count", "--blank", "first"}, "unknown option '--blank'"},
        {{"count", "--score-box"}, "unknown option '--score-box'"},
        // A grid has no blank and is no three-number sheet: both named.
        {{"make", "--grid", "10", "--blank", "first", "-o", "a.pdf"},
         "hakorune make: --grid and --blank exclude each other"},
        {{"make", "--three", "add-add", "--grid", "5", "-o", "a.pdf"},
         "hakorune make: --grid and --three exclude each other"},
        {{"count", "--grid", "10", "--three", "sub-sub"}, "--grid and --three exclude each other"},
        // An empty part is none.
        {{"count", "--part", "", "--part", "add problems=10"},
         "--part: part 1: no words: a part gives its settings"},
        {{"make", "--part", "add problems=20", "--part", "", "-o", "a.pdf"},
         "--part: part 2: no words"},
    };
    for (const auto& c : cases) {
        const CommandRequest r = Parse(c.words);
        EXPECT_EQ(r.action, Action::kRefused) << c.words.join(' ').toStdString();
        EXPECT_NE(r.text.find(c.says), std::string::npos)
            << c.words.join(' ').toStdString() << " said: " << r.text;
    }
}

// Three numbers draw their own numbers: the ranges given are not used, and the sheet is made
// all the same (a PDF's remake line may carry them), with the options it left out named.
TEST(CommandLine, ThreeNumbersNameTheRangesTheyDoNotUse) {
    const CommandRequest r = Parse({"make", "--three", "add-add", "--first", "1..9", "--answer",
                                    "0..20", "-o", "a.pdf"});
    ASSERT_EQ(r.action, Action::kMake) << r.text;
    EXPECT_EQ(r.settings.ThreeTermMode, 1);
    EXPECT_EQ(r.notice,
              "hakorune make: --three does not use --first, --answer; the sheet is made without "
              "them");
    const CommandRequest all = ParseCommandLine(
        {"hakorune", "count", "--three", "sub-add", "--second", "1..9", "--first", "1..2",
         "--answer", "0..9"},
        Language::kJapanese);
    ASSERT_EQ(all.action, Action::kCount) << all.text;
    EXPECT_EQ(all.notice,
              "hakorune count: 3つの数の計算（--three）は「--first」「--second」「--answer」を"
              "使いません。それらなしで作ります");
    // Nothing to say when nothing is left out, or without three numbers.
    EXPECT_EQ(Parse({"count", "--three", "add-add"}).notice, "");
    EXPECT_EQ(Parse({"count", "--first", "1..9", "--answer", "0..20"}).notice, "");
}

// Under a Japanese locale every refusal is told in Japanese from the texts table, the options'
// words as they are typed; the same command lines in English keep their words.
TEST(CommandLine, RefusalsInJapanese) {
    const std::string seeHelp = "（「hakorune --help」を参照してください）";
    const struct {
        QStringList words;
        std::string japanese;
        std::string english;
    } cases[] = {
        {{"count", "--carry", "some"},
         "hakorune count: --carry: 「some」は none, all, mixed のどれでもありません" + seeHelp,
         "hakorune count: --carry: 'some' is not one of none, all, mixed; see 'hakorune --help'"},
        {{"make", "--number", "zz", "-o", "a.pdf"},
         "hakorune make: --number: 「zz」は整数ではありません" + seeHelp,
         "hakorune make: --number: 'zz' is not an integer; see 'hakorune --help'"},
        {{"make", "--sheets", "0", "-o", "a.pdf"},
         "hakorune make: --sheets: 「0」は1から9999までの数ではありません" + seeHelp,
         "hakorune make: --sheets: '0' is not between 1 and 9999; see 'hakorune --help'"},
        {{"count", "--add", "--sub"}, "hakorune count: 「--add」と「--sub」はいっしょに使えません" + seeHelp,
         "hakorune count: --add and --sub exclude each other; see 'hakorune --help'"},
        {{"make", "-o", "a.pdf", "--print"},
         "hakorune make: 「-o」と「--print」はいっしょに使えません" + seeHelp,
         "hakorune make: -o and --print exclude each other; see 'hakorune --help'"},
        {{"make"}, "hakorune make: 出力先を「-o FILE.pdf」か「--print」で指定してください" + seeHelp,
         "hakorune make: say where the pages go: -o FILE.pdf or --print; see 'hakorune --help'"},
        {{"count", "extra"}, "hakorune count: 余分な引数「extra」があります" + seeHelp,
         "hakorune count: unexpected argument 'extra'; see 'hakorune --help'"},
        {{"count", "--first", "1..2", "--first", "3..4"},
         "hakorune count: 「--first」が2回以上あります" + seeHelp,
         "hakorune count: --first is given more than once; see 'hakorune --help'"},
        {{"make", "-o", ""}, "hakorune make: -o: ファイル名が空です" + seeHelp,
         "hakorune make: -o: the file name is empty; see 'hakorune --help'"},
        {{"make", "-o", "a.pdf", "--printer", "P"},
         "hakorune make: --printer: 「--print」といっしょに使います" + seeHelp,
         "hakorune make: --printer: goes with --print; see 'hakorune --help'"},
        {{"make", "--print", "--printer", ""},
         "hakorune make: --printer: プリンター名が空です" + seeHelp,
         "hakorune make: --printer: the printer name is empty; see 'hakorune --help'"},
        {{"--hepl"}, "hakorune: 「--hepl」というオプションはありません" + seeHelp,
         "hakorune: unknown option '--hepl'; see 'hakorune --help'"},
        {{"draw"}, "hakorune: 「draw」というコマンドはありません" + seeHelp,
         "hakorune: unknown command 'draw'; see 'hakorune --help'"},
        {{"--first", "0..9", "count"},
         "hakorune: 「--first」がコマンドより前にあります。コマンドを先に書いてください（例: "
         "「hakorune count --first 1..9」）" + seeHelp,
         "hakorune: '--first' comes before the command; the command comes first, e.g. "
         "'hakorune count --first 1..9'; see 'hakorune --help'"},
        // Qt's parser has no Japanese: these are read by the program itself.
        {{"count", "--seed", "1"}, "hakorune count: 「--seed」というオプションはありません" + seeHelp,
         "hakorune count: unknown option '--seed'; see 'hakorune --help'"},
        {{"make", "-o", "a.pdf", "--sheets"},
         "hakorune make: 「--sheets」のあとに値がありません" + seeHelp,
         "hakorune make: missing value after '--sheets'; see 'hakorune --help'"},
        {{"make", "--print", "--score-box=1"}, "hakorune make: 「--score-box」は値をとりません" + seeHelp,
         "hakorune make: '--score-box' takes no value; see 'hakorune --help'"},
        {{"count", "--first", "1..99999999999"},
         "hakorune count: --first: 「99999999999」は大きすぎます（数は-2147483648から2147483647まで）" +
             seeHelp,
         "hakorune count: --first: '99999999999' is too large (numbers go from -2147483648 to "
         "2147483647); see 'hakorune --help'"},
        {{"--version", "extra"}, "hakorune --version: 余分な引数「extra」があります" + seeHelp,
         "hakorune --version: unexpected argument 'extra'; see 'hakorune --help'"},
    };
    for (const auto& c : cases) {
        QStringList words = c.words;
        words.prepend("hakorune");
        const CommandRequest ja = ParseCommandLine(words, Language::kJapanese);
        EXPECT_EQ(ja.action, Action::kRefused);
        EXPECT_EQ(ja.text, c.japanese);
        EXPECT_EQ(Parse(c.words).text, c.english);
    }
}

// --blank takes each place's word; without it the sheet is the plain one; --score-box adds
// the box. The subject of the PDF names them only when they differ from the plain sheet.
TEST(CommandLine, TheSheetsFormIsRead) {
    const struct {
        QStringList words;
        int32_t place;
        bool scoreBox;
        const char* subject;  // what SettingsAsOptions adds after --problems 20
    } cases[] = {
        {{}, kBlankAtAnswer, false, ""},
        {{"--blank", "answer"}, kBlankAtAnswer, false, ""},
        {{"--blank", "first"}, kBlankAtFirst, false, " --blank first"},
        {{"--blank=second", "--score-box"}, kBlankAtSecond, true, " --blank second --score-box"},
        {{"--score-box", "--blank", "mixed"}, kBlankMixed, true, " --blank mixed --score-box"},
        {{"--score-box"}, kBlankAtAnswer, true, " --score-box"},
    };
    for (const auto& c : cases) {
        const CommandRequest r = Parse(QStringList{"make"} + c.words + QStringList{"-o", "a.pdf"});
        ASSERT_EQ(r.action, Action::kMake) << r.text;
        EXPECT_EQ(r.settings.BlankPlace, c.place) << c.words.join(' ').toStdString();
        EXPECT_EQ(r.settings.ScoreBox, c.scoreBox);
        const std::string options = SettingsAsOptions(r.settings);
        EXPECT_TRUE(options.ends_with(std::string("--problems 20") + c.subject)) << options;
    }
}

TEST(CommandLine, NumberAndLastSheetAtTheLimit) {
    const CommandRequest r = Parse({"make", "--number", "2147483640", "--sheets", "8", "--print"});
    ASSERT_EQ(r.action, Action::kMake) << r.text;
    EXPECT_EQ(r.settings.ProblemNumber, 2147483640);
    EXPECT_EQ(r.make.sheets, 8);
}

// One rule for every number the command line reads (ReadTypedInteger, ReadTypedUnsigned):
// full-width as ASCII, blanks around the number ignored, none inside.
TEST(CommandLine, EveryNumberReadByOneRule) {
    const char* read[] = {"5", "5 ", " 5", "\t5", "5\t", "５", "＋５", "\u3000５", "$5", "0x5"};
    const char* refused[] = {"", " ", "5 5", "５ｘ", "5.0", "five"};
    const auto make = [](const char* option, const QString& text) {
        return Parse({"make", option, text, "-o", "a.pdf"});
    };
    for (const char* text : read) {
        SCOPED_TRACE(text);
        EXPECT_EQ(make("--seed", text).make.seed, std::optional<uint64_t>(5));
        EXPECT_EQ(make("--number", text).settings.ProblemNumber, 5);
        EXPECT_EQ(make("--sheets", text).make.sheets, 5);
        const CommandRequest range = make("--first", QString(text) + ".." + text);
        EXPECT_EQ(range.settings.FirstMin, 5);
        EXPECT_EQ(range.settings.FirstMax, 5);
    }
    for (const char* text : read) {
        if (text[0] == '$' || text[1] == 'x') continue;  // 0x10 is 16
        const QString ten = QString(text).replace("5", "10").replace("５", "１０");
        EXPECT_EQ(make("--problems", ten).settings.ProblemCount, 10) << FromQString(ten);
    }
    for (const char* option : {"--seed", "--number", "--sheets", "--first", "--problems"}) {
        for (const char* text : refused) {
            const QString value = QString(option) == "--first" ? QString(text) + "..1" : text;
            EXPECT_EQ(make(option, value).action, Action::kRefused)
                << option << " '" << text << "'";
        }
    }
}

// The command line a class set's PDF carries makes the same set: read back, it gives the same
// settings and options.
TEST(CommandLine, DocumentInfoSubjectReadsBackAsTheSameSet) {
    Settings three;
    three.Operation = kSubtraction;
    three.ThreeTermMode = 1;
    three.ThreeTermKind = kSubAdd;
    three.FirstMin = -5;
    three.FirstMax = 40;
    three.ProblemCount = 10;
    Settings fixed;
    fixed.FirstMin = 10;
    fixed.FirstMax = 900;
    fixed.SecondMin = 100;
    fixed.SecondMax = 900;
    fixed.AnswerMin = INT32_MIN;
    fixed.AnswerMax = INT32_MAX;
    fixed.CarryMode = kNoCarry;
    fixed.Fixing = DigitFixing{true, false, false, true};
    const struct {
        Settings settings;
        int32_t first, sheets;
        AnswerPlacement placement;
        std::optional<uint64_t> seed;
        const char* title;
    } cases[] = {
        {three, 5, 30, AnswerPlacement::kAfterEach, 77, "ひきざん 問題No.5–34"},
        {fixed, 2147483647, 1, AnswerPlacement::kAtEnd, UINT64_MAX, "たしざん 問題No.2147483647"},
        {Settings{}, -3, 2, AnswerPlacement::kNone, std::nullopt, "たしざん 問題No.-3–-2"},
        {Settings{.BlankPlace = kBlankMixed, .ScoreBox = true}, 1, 3, AnswerPlacement::kAtEnd, 5,
         "たしざん 問題No.1–3"},
        {Settings{.BlankPlace = kBlankAtSecond}, 1, 1, AnswerPlacement::kNone, 5,
         "たしざん 問題No.1"},
    };
    for (const auto& c : cases) {
        const DocumentInfo info =
            ClassSetDocumentInfo(c.settings, c.first, c.sheets, c.placement, c.seed);
        EXPECT_EQ(info.title, c.title);
        EXPECT_EQ(info.creator, "Hakorune 1.3");
        QStringList words = ToQString(info.subject).split(' ');
        ASSERT_EQ(words.takeFirst(), "hakorune");
        const CommandRequest r = Parse(words + QStringList{"-o", "a.pdf"});
        ASSERT_EQ(r.action, Action::kMake) << r.text;
        Settings expected = c.settings;
        expected.ProblemNumber = c.first;
        EXPECT_EQ(r.settings, expected) << info.subject;
        EXPECT_EQ(r.make.sheets, c.sheets);
        EXPECT_EQ(static_cast<int>(r.make.answers), static_cast<int>(c.placement));
        EXPECT_EQ(r.make.seed, c.seed);
    }
}

// The progress line is rewritten at most once every 100 ms, however fast pages come, and is
// cleared at the end.
TEST(CommandLineMake, ProgressLineAtMostTenTimesASecond) {
    Settings settings;
    ClassSet set;
    set.sheets.assign(600, std::vector<TProblem>{{0, 0, 0, 0}});
    const ClassSetPages pages(settings, set, 1, AnswerPlacement::kAtEnd);  // 1200 pages
    auto clock = std::chrono::steady_clock::time_point{};
    std::ostringstream err;
    const PageProgress progress =
        ProgressLine(pages, 600, err, Language::kEnglish, [&clock] { return clock; });
    std::vector<int32_t> shownAt;
    std::size_t length = 0;
    for (int32_t done = 0; done <= pages.PageCount(); ++done) {
        progress(done, pages.PageCount());
        if (err.str().size() != length) shownAt.push_back(done);
        length = err.str().size();
        clock += std::chrono::milliseconds(done < 600 ? 1 : 30);  // sheets fast, keys slower
    }
    // 600 ms of sheets, then 600 × 30 ms of keys: a line every 100 ms of each.
    std::vector<int32_t> expected;
    for (int32_t done = 0; done < 600; done += 100) expected.push_back(done);
    for (int32_t done = 600; done < 1200; done += 4) expected.push_back(done);
    expected.push_back(1200);  // cleared
    EXPECT_EQ(shownAt, expected);
    const std::string out = err.str();
    EXPECT_EQ(out.rfind("\rsheet 1 of 600   ", 0), 0U) << out.substr(0, 40);
    EXPECT_NE(out.find("\ranswer key 1 of 600   "), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - 42), "\r" + std::string(40, ' ') + "\r");
}

// Under a Japanese locale the progress line is Japanese, sheets and keys alike.
TEST(CommandLineMake, ProgressLineInJapanese) {
    Settings settings;
    ClassSet set;
    set.sheets.assign(800, std::vector<TProblem>{{0, 0, 0, 0}});
    const ClassSetPages pages(settings, set, 1, AnswerPlacement::kAtEnd);
    auto clock = std::chrono::steady_clock::time_point{};
    std::ostringstream err;
    const PageProgress progress =
        ProgressLine(pages, 800, err, Language::kJapanese, [&clock] { return clock; });
    progress(116, pages.PageCount());
    clock += std::chrono::seconds(1);
    progress(908, pages.PageCount());
    EXPECT_EQ(err.str(), "\rシート 117／800   \r答え 109／800   ");
}

TEST(CommandLine, RangesReadNumbersAsTyped) {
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
        {"1..9 ", 1, 9},  // and after it
        {"1 .. 9", 1, 9},
        {"1 2..9", std::nullopt, std::nullopt},  // but not inside it
        {"1...9", std::nullopt, std::nullopt},
        {"..9", std::nullopt, std::nullopt},
        {"1..", std::nullopt, std::nullopt},
        {"2147483648..0", std::nullopt, std::nullopt},
        {"１..９", 1, 9},
        {"－９..\u2212１", -9, -1},
        {"１．．９", std::nullopt, std::nullopt},  // the dots are the command line's own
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
