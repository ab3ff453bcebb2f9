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

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Qt's parser ends its messages with a full stop; ours go on after them.
std::string Unpunctuated(std::string message) {
    while (!message.empty() && (message.back() == '.' || message.back() == '\n')) {
        message.pop_back();
    }
    return message;
}

// The options' refusals, in the language of the messages.
[[noreturn]] void Refuse(const Refusal& refusal) {
    Refuse("--" + std::string(OptionName(refusal.field)) + ": " +
           refusal.Text(LanguageOfEnvironment()));
}

// Reads every value of `name` given, in order, through the core's reading.
void ReadValues(const QCommandLineParser& parser, std::string_view name, SetOptions& set) {
    const QString option = ToQString(std::string(name));
    if (!parser.isSet(option)) return;
    const QStringList values = parser.values(option);
    for (const QString& value : values.isEmpty() ? QStringList{QString()} : values) {
        if (const std::optional<Refusal> refusal = ReadOption(name, FromQString(value), set)) {
            Refuse(*refusal);
        }
    }
}

// A value option given more than once is refused, but for the repeatable --fix.
void RefuseRepeats(const QCommandLineParser& parser, const QStringList& names) {
    for (const QString& name : names) {
        if (name != QLatin1String("fix") && parser.values(name).size() > 1) {
            Refuse("--" + FromQString(name) + " is given more than once");
        }
    }
}

// The settings' options, in this order.
SetOptions ReadSettings(const QCommandLineParser& parser) {
    if (parser.isSet("add") && parser.isSet("sub")) Refuse("--add and --sub exclude each other");
    SetOptions set;
    for (std::string_view name : {"sub", "first", "second", "answer", "carry", "fix", "three",
                                  "problems"}) {
        ReadValues(parser, name, set);
    }
    return set;
}

MakeOptions ReadMakeOptions(const QCommandLineParser& parser, SetOptions& set) {
    for (std::string_view name : {"number", "sheets"}) ReadValues(parser, name, set);
    if (const std::optional<Refusal> refusal =
            CheckLastSheet(set, FromQString(parser.value("number")))) {
        Refuse(*refusal);
    }
    for (std::string_view name : {"answers", "seed"}) ReadValues(parser, name, set);
    MakeOptions make;
    make.sheets = set.sheets;
    make.answers = set.answers;
    make.seed = set.seed;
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
        SetOptions set = ReadSettings(parser);
        if (make) request.make = ReadMakeOptions(parser, set);
        request.settings = set.settings;
        request.action = make ? CommandRequest::Action::kMake : CommandRequest::Action::kCount;
    } catch (const CommandRefusal& refusal) {
        request.action = CommandRequest::Action::kRefused;
        request.text =
            "hakorune " + FromQString(word) + ": " + refusal.message + "; see 'hakorune --help'";
    }
    return request;
}

}  // namespace hakorune
