#include "app/command_line.h"

#include <QCommandLineParser>
#include <algorithm>
#include <array>
#include <string_view>

#include "base/convert.h"
#include "model/blank.h"
#include "model/class_set.h"
#include "model/problem_space.h"
#include "model/three_term_kinds.h"
#include "qt/qt_strings.h"

namespace hakorune {

namespace {

constexpr std::string_view kUsage =
    "Usage:\n"
    "  hakorune                      open the settings window\n"
    "  hakorune make [SETTINGS] [--number N] [--sheets N] [--answers none|after|end]\n"
    "                [--blank answer|first|second|mixed] [--score-box]\n"
    "                [--seed S] (-o FILE.pdf | --print [--printer NAME])\n"
    "  hakorune count [SETTINGS]\n"
    "  hakorune --help | --version   (also: hakorune make --help, hakorune count --help)\n"
    "\n"
    "SETTINGS:\n"
    "  --add | --sub                 addition (the default) or subtraction\n"
    "  --first MIN..MAX              range of the first number (default 0..0)\n"
    "  --second MIN..MAX             range of the second number (default 0..0)\n"
    "  --answer MIN..MAX             range of the answer (default 0..0)\n"
    "  --carry none|all|mixed        no problem carries (borrows), all do, or no test (default)\n"
    "  --fix first10|second10|first100|second100\n"
    "                                the first or second number ends in 0 or 00 (repeatable)\n"
    "  --three add-add|sub-sub|sub-add\n"
    "                                three-number problems of that kind instead; --add or\n"
    "                                --sub then only chooses the heading\n"
    "  --problems 10|20              problems on a sheet (default 20)\n"
    "\n"
    "make:\n"
    "  --number N                    the first sheet's number (default 1)\n"
    "  --sheets N                    how many different sheets, 1 to 9999 (default 1)\n"
    "  --answers none|after|end      answer keys: none, after each sheet, or after all sheets\n"
    "  --blank answer|first|second|mixed\n"
    "                                the box to fill in: the answer (the default, 5+2), the\n"
    "                                first number (□+2=7), the second (5+□=7), or each\n"
    "                                problem's own at random; three-number problems always\n"
    "                                leave the answer\n"
    "  --score-box                   a box for the score at the top right\n"
    "  --seed S                      the same seed gives the same problems (default: the clock,\n"
    "                                and the seed used is told on standard error)\n"
    "  -o FILE.pdf                   write one PDF file; \"-o -\" writes it to standard output\n"
    "  --print                       send the pages to the default printer as one job\n"
    "  --printer NAME                ... or to this printer\n"
    "\n"
    "count prints the exact number of distinct problems the settings admit.\n"
    "Numbers are decimal (\"-5\") or hexadecimal (\"$FF\", \"0x1F\"); full-width digits, signs\n"
    "and spaces read as their ASCII forms, and blanks around a number are ignored.\n"
    "\n"
    "Exit status: 0 done; 1 the settings admit fewer distinct problems than a sheet needs (the\n"
    "sheets are still made) or none at all (nothing is written or sent); 2 a bad command\n"
    "line; 3 the output could not be written or sent (standard output included).\n";

// Thrown by the readers below; becomes the refusal message.
struct Refusal {
    std::string message;
};

[[noreturn]] void Refuse(std::string message) { throw Refusal{std::move(message)}; }

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Qt's parser ends its messages with a full stop; ours go on after them.
std::string Unpunctuated(std::string message) {
    while (!message.empty() && (message.back() == '.' || message.back() == '\n')) {
        message.pop_back();
    }
    return message;
}

template <std::size_t N>
int Choice(const std::string& option, const std::string& text,
           const std::array<std::string_view, N>& words) {
    for (std::size_t i = 0; i < N; ++i) {
        if (text == words[i]) return static_cast<int>(i);
    }
    std::string allowed;
    for (std::size_t i = 0; i < N; ++i) allowed += (i == 0 ? "" : ", ") + std::string(words[i]);
    Refuse("--" + option + ": " + Quoted(text) + " is not one of " + allowed);
}

int32_t Integer(const std::string& option, const std::string& text) {
    const std::optional<int32_t> value = ReadTypedInteger(text);
    if (!value) Refuse("--" + option + ": " + Quoted(text) + " is not an integer");
    return *value;
}

void ReadRange(const QCommandLineParser& parser, const QString& option, int32_t& min,
               int32_t& max) {
    if (!parser.isSet(option)) return;
    const std::string text = FromQString(parser.value(option));
    const std::optional<Range> range = ParseRange(text);
    if (!range) {
        Refuse("--" + FromQString(option) + ": " + Quoted(text) +
               " is not a range MIN..MAX of integers");
    }
    min = range->min;
    max = range->max;
}

// A value option given more than once is refused, but for the repeatable --fix.
void RefuseRepeats(const QCommandLineParser& parser, const QStringList& names) {
    for (const QString& name : names) {
        if (name != QLatin1String("fix") && parser.values(name).size() > 1) {
            Refuse("--" + FromQString(name) + " is given more than once");
        }
    }
}

Settings ReadSettings(const QCommandLineParser& parser) {
    Settings s;
    if (parser.isSet("add") && parser.isSet("sub")) Refuse("--add and --sub exclude each other");
    if (parser.isSet("sub")) s.Operation = kSubtraction;
    ReadRange(parser, "first", s.FirstMin, s.FirstMax);
    ReadRange(parser, "second", s.SecondMin, s.SecondMax);
    ReadRange(parser, "answer", s.AnswerMin, s.AnswerMax);
    if (parser.isSet("carry")) {
        static constexpr std::array<std::string_view, 3> kCarry{"none", "all", "mixed"};
        s.CarryMode = Choice("carry", FromQString(parser.value("carry")), kCarry);
    }
    static constexpr std::array<std::string_view, 4> kFix{"first10", "second10", "first100",
                                                          "second100"};
    for (const QString& value : parser.values("fix")) {
        switch (Choice("fix", FromQString(value), kFix)) {
            case 0: s.Fixing.FirstEndsIn0 = true; break;
            case 1: s.Fixing.SecondEndsIn0 = true; break;
            case 2: s.Fixing.FirstEndsIn00 = true; break;
            default: s.Fixing.SecondEndsIn00 = true; break;
        }
    }
    if (s.Fixing.FirstEndsIn0 && s.Fixing.FirstEndsIn00) {
        Refuse("--fix: first10 and first100 exclude each other");
    }
    if (s.Fixing.SecondEndsIn0 && s.Fixing.SecondEndsIn00) {
        Refuse("--fix: second10 and second100 exclude each other");
    }
    if (parser.isSet("three")) {
        s.ThreeTermMode = 1;
        s.ThreeTermKind = Choice("three", FromQString(parser.value("three")), kThreeKindWords);
    }
    if (parser.isSet("problems")) {
        const std::string text = FromQString(parser.value("problems"));
        const std::optional<int32_t> count = ReadTypedInteger(text);
        if (count != 10 && count != 20)
            Refuse("--problems: " + Quoted(text) + " is not one of 10, 20");
        s.ProblemCount = *count;
    }
    return s;
}

// The sheet's form: where the blank goes and the score box.
void ReadSheetForm(const QCommandLineParser& parser, Settings& settings) {
    if (parser.isSet("blank")) {
        const std::string text = FromQString(parser.value("blank"));
        std::array<std::string_view, kBlankChoices.size()> words{};
        for (std::size_t i = 0; i < words.size(); ++i) words[i] = kBlankChoices[i].word;
        settings.BlankPlace = kBlankChoices[static_cast<std::size_t>(Choice("blank", text, words))].code;
    }
    settings.ScoreBox = parser.isSet("score-box");
}

MakeOptions ReadMakeOptions(const QCommandLineParser& parser, Settings& settings) {
    ReadSheetForm(parser, settings);
    MakeOptions make;
    if (parser.isSet("number")) {
        settings.ProblemNumber = Integer("number", FromQString(parser.value("number")));
    }
    if (parser.isSet("sheets")) {
        const std::string text = FromQString(parser.value("sheets"));
        make.sheets = Integer("sheets", text);
        if (make.sheets < 1 || make.sheets > kMaxClassSetSheets) {
            Refuse("--sheets: " + Quoted(text) + " is not between 1 and 9999");
        }
    }
    if (LastSheetNumber(settings.ProblemNumber, make.sheets) > kLargestSheetNumber) {
        Refuse("--number: " + Quoted(FromQString(parser.value("number"))) + " with --sheets " +
               std::to_string(make.sheets) + " would number a sheet past 2147483647");
    }
    if (parser.isSet("answers")) {
        static constexpr std::array<std::string_view, 3> kAnswers{"none", "after", "end"};
        make.answers = AnswerPlacementOfChoice(
            Choice("answers", FromQString(parser.value("answers")), kAnswers));
    }
    if (parser.isSet("seed")) {
        const std::string text = FromQString(parser.value("seed"));
        make.seed = ReadTypedUnsigned(text);
        if (!make.seed) {
            Refuse("--seed: " + Quoted(text) +
                   " is not a whole number from 0 to 18446744073709551615");
        }
    }
    make.print = parser.isSet("print");
    if (parser.isSet("output")) {
        make.output = parser.value("output");
        if (make.output.isEmpty()) Refuse("-o: the file name is empty");
    }
    if (parser.isSet("printer")) {
        make.printer = parser.value("printer");
        if (!make.print) Refuse("--printer: goes with --print");
        if (make.printer.isEmpty()) Refuse("--printer: the printer name is empty");
    }
    if (make.print && parser.isSet("output")) Refuse("-o and --print exclude each other");
    if (!make.print && !parser.isSet("output")) {
        Refuse("say where the pages go: -o FILE.pdf or --print");
    }
    return make;
}

void AddSettingsOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {"add", "Addition."},
        {"sub", "Subtraction."},
        {"first", "Range of the first number.", "MIN..MAX"},
        {"second", "Range of the second number.", "MIN..MAX"},
        {"answer", "Range of the answer.", "MIN..MAX"},
        {"carry", "Carry rule.", "none|all|mixed"},
        {"fix", "Digit fixing.", "first10|second10|first100|second100"},
        {"three", "Three-number kind.", "add-add|sub-sub|sub-add"},
        {"problems", "Problems on a sheet.", "10|20"},
    });
}

void AddMakeOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {"number", "First sheet number.", "N"},
        {"sheets", "Number of sheets.", "N"},
        {"answers", "Answer keys.", "none|after|end"},
        {"blank", "Where the blank goes.", "answer|first|second|mixed"},
        {"score-box", "A box for the score."},
        {"seed", "Random seed.", "S"},
        {{"o", "output"}, "PDF file.", "FILE.pdf"},
        {"print", "Send to the printer."},
        {"printer", "Printer name.", "NAME"},
    });
}

}  // namespace

bool IsCommand(const QStringList& arguments) {
    if (arguments.size() < 2) return false;
    // Qt's own options for the windows (-platform, -style, ...; Qt takes them with one dash or
    // two) go to Qt; everything else is the command line's, refused there when it is no command,
    // so that a mistyped option is told as such even with no display to open windows on.
    static const QStringList kQtOptions{"platform",      "platformpluginpath",
                                        "platformtheme", "plugin",
                                        "qmljsdebugger", "qwindowgeometry",
                                        "geometry",      "qwindowtitle",
                                        "title",         "qwindowicon",
                                        "icon",          "reverse",
                                        "session",       "testability",
                                        "display",       "name",
                                        "style",         "stylesheet",
                                        "widgetcount",   "nograb",
                                        "dograb",        "sync"};
    QString first = arguments.at(1);
    if (!first.startsWith('-')) return true;
    first.remove(0, first.startsWith(QLatin1String("--")) ? 2 : 1);
    return !kQtOptions.contains(first.section('=', 0, 0));
}

std::optional<Range> ParseRange(const std::string& text) {
    const std::size_t dots = text.find("..");
    if (dots == std::string::npos) return std::nullopt;
    const std::optional<int32_t> first = ReadTypedInteger(std::string_view(text).substr(0, dots));
    const std::optional<int32_t> second = ReadTypedInteger(std::string_view(text).substr(dots + 2));
    if (!first || !second) return std::nullopt;
    return Range{std::min(*first, *second), std::max(*first, *second)};
}

CommandRequest ParseCommandLine(const QStringList& arguments) {
    CommandRequest request;
    if (arguments.size() < 2) return request;
    const QString& word = arguments.at(1);
    if (word == "--help" || word == "-h" || word == "help") {
        request.action = CommandRequest::Action::kHelp;
        request.text = std::string(kUsage);
        return request;
    }
    if (word == "--version" || word == "-v") {
        request.action = CommandRequest::Action::kVersion;
        request.text = "hakorune " HAKORUNE_VERSION "\n";
        return request;
    }
    const bool make = word == "make";
    if (!make && word != "count") {
        request.action = CommandRequest::Action::kRefused;
        if (word.startsWith('-') && (arguments.contains("make") || arguments.contains("count"))) {
            request.text = "hakorune: " + Quoted(FromQString(word)) +
                           " comes before the command; the command comes first, e.g. "
                           "'hakorune count --first 1..9'; see 'hakorune --help'";
        } else if (word.startsWith('-')) {
            request.text =
                "hakorune: unknown option " + Quoted(FromQString(word)) + "; see 'hakorune --help'";
        } else {
            request.text = "hakorune: unknown command " + Quoted(FromQString(word)) +
                           "; see 'hakorune --help'";
        }
        return request;
    }

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    AddSettingsOptions(parser);
    if (make) AddMakeOptions(parser);
    const QCommandLineOption help(QStringList{"h", "help"}, "Help.");
    parser.addOption(help);
    QStringList rest = arguments;
    rest.removeAt(1);  // the command word; the program name stays first
    try {
        if (!parser.parse(rest)) Refuse(Unpunctuated(FromQString(parser.errorText())));
        if (parser.isSet(help)) {
            request.action = CommandRequest::Action::kHelp;
            request.text = std::string(kUsage);
            return request;
        }
        if (!parser.positionalArguments().isEmpty()) {
            Refuse("unexpected argument " +
                   Quoted(FromQString(parser.positionalArguments().first())));
        }
        RefuseRepeats(parser, parser.optionNames());
        request.settings = ReadSettings(parser);
        if (make) request.make = ReadMakeOptions(parser, request.settings);
        request.action = make ? CommandRequest::Action::kMake : CommandRequest::Action::kCount;
    } catch (const Refusal& refusal) {
        request.action = CommandRequest::Action::kRefused;
        request.text =
            "hakorune " + FromQString(word) + ": " + refusal.message + "; see 'hakorune --help'";
    }
    return request;
}

}  // namespace hakorune
