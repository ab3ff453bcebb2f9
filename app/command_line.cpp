#include "app/command_line.h"

#include <QCommandLineParser>
#include <algorithm>
#include <array>
#include <string_view>

#include "qt/qt_strings.h"
#include "sheet/outcome_texts.h"
#include "sheet/settings_reading.h"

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
struct CommandRefusal {
    std::string message;
};

[[noreturn]] void Refuse(std::string message) { throw CommandRefusal{std::move(message)}; }

// Qt's parser ends its messages with a full stop; ours go on after them.
std::string Unpunctuated(std::string message) {
    while (!message.empty() && (message.back() == '.' || message.back() == '\n')) {
        message.pop_back();
    }
    return message;
}

// A refusal from the texts table, after `prefix` ("--printer: ").
[[noreturn]] void Refuse(Language language, Outcome outcome, OutcomeFacts facts = {},
                         const std::string& prefix = {}) {
    Refuse(prefix + OutcomeText(outcome, facts, language));
}

// An option's value refused by the core's reading.
[[noreturn]] void Refuse(Language language, const Refusal& refusal) {
    Refuse("--" + std::string(OptionName(refusal.field)) + ": " + refusal.Text(language));
}

// Reads every value of `name` given, in order, through the core's reading.
void ReadValues(const QCommandLineParser& parser, std::string_view name, SetOptions& set,
                Language language) {
    const QString option = ToQString(std::string(name));
    if (!parser.isSet(option)) return;
    const QStringList values = parser.values(option);
    for (const QString& value : values.isEmpty() ? QStringList{QString()} : values) {
        if (const std::optional<Refusal> refusal = ReadOption(name, FromQString(value), set)) {
            Refuse(language, *refusal);
        }
    }
}

// A value option given more than once is refused, but for the repeatable --fix.
void RefuseRepeats(const QCommandLineParser& parser, const QStringList& names, Language language) {
    for (const QString& name : names) {
        if (name != QLatin1String("fix") && parser.values(name).size() > 1) {
            Refuse(language, Outcome::kGivenTwice, {.text = "--" + FromQString(name)});
        }
    }
}

// The settings' options, in this order.
SetOptions ReadSettings(const QCommandLineParser& parser, Language language) {
    if (parser.isSet("add") && parser.isSet("sub")) {
        Refuse(language, Outcome::kExcludeEachOther, {.text = "--add", .other = "--sub"});
    }
    SetOptions set;
    for (std::string_view name : {"sub", "first", "second", "answer", "carry", "fix", "three",
                                  "problems"}) {
        ReadValues(parser, name, set, language);
    }
    return set;
}

MakeOptions ReadMakeOptions(const QCommandLineParser& parser, SetOptions& set, Language language) {
    for (std::string_view name : {"number", "sheets"}) ReadValues(parser, name, set, language);
    if (const std::optional<Refusal> refusal =
            CheckLastSheet(set, FromQString(parser.value("number")))) {
        Refuse(language, *refusal);
    }
    for (std::string_view name : {"answers", "seed", "blank", "score-box"}) {
        ReadValues(parser, name, set, language);
    }
    MakeOptions make;
    make.sheets = set.sheets;
    make.answers = set.answers;
    make.seed = set.seed;
    make.print = parser.isSet("print");
    if (parser.isSet("output")) {
        make.output = parser.value("output");
        if (make.output.isEmpty()) Refuse(language, Outcome::kEmptyFileName, {}, "-o: ");
    }
    if (parser.isSet("printer")) {
        make.printer = parser.value("printer");
        if (!make.print) Refuse(language, Outcome::kPrinterWithoutPrint, {}, "--printer: ");
        if (make.printer.isEmpty()) {
            Refuse(language, Outcome::kEmptyPrinterName, {}, "--printer: ");
        }
    }
    if (make.print && parser.isSet("output")) {
        Refuse(language, Outcome::kExcludeEachOther, {.text = "-o", .other = "--print"});
    }
    if (!make.print && !parser.isSet("output")) Refuse(language, Outcome::kNoDestination);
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

CommandRequest ParseCommandLine(const QStringList& arguments, Language language) {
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
        const Outcome outcome =
            !word.startsWith('-') ? Outcome::kUnknownCommand
            : arguments.contains("make") || arguments.contains("count")
                ? Outcome::kOptionBeforeCommand
                : Outcome::kUnknownOption;
        request.text = OutcomeText(outcome, {.text = FromQString(word)}, language);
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
            Refuse(language, Outcome::kUnexpectedArgument,
                   {.text = FromQString(parser.positionalArguments().first())});
        }
        RefuseRepeats(parser, parser.optionNames(), language);
        SetOptions set = ReadSettings(parser, language);
        if (make) request.make = ReadMakeOptions(parser, set, language);
        request.settings = set.settings;
        request.action = make ? CommandRequest::Action::kMake : CommandRequest::Action::kCount;
    } catch (const CommandRefusal& refusal) {
        request.action = CommandRequest::Action::kRefused;
        request.text = OutcomeText(Outcome::kCommandRefused,
                                   {.text = FromQString(word), .other = refusal.message}, language);
    }
    return request;
}

}  // namespace hakorune
