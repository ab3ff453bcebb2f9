#include "app/command_line.h"

#include <QCommandLineParser>
#include <QList>
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "address/settings_reading.h"
#include "base/convert.h"
#include "qt/qt_strings.h"
#include "texts/outcome_texts.h"
#include "texts/usage_text.h"

namespace hakorune {

namespace {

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

// What a number that is none is, as the command line tells it: too large or too small for the
// 32 bits a number has, else no integer at all (the window keeps StrToInt's own message).
Outcome NotAnIntegerOutcome(std::string_view text) {
    const int past = PastInt32(text);
    return past > 0 ? Outcome::kIntegerTooLarge
           : past < 0 ? Outcome::kIntegerTooSmall
                      : Outcome::kNotATypedInteger;
}

// An option's value refused by the core's reading. A range with a bound past 32 bits names
// that bound.
[[noreturn]] void Refuse(Language language, const Refusal& refusal) {
    Outcome outcome = refusal.outcome;
    OutcomeFacts facts = refusal.facts;
    if (outcome == Outcome::kNotAnInteger) outcome = NotAnIntegerOutcome(facts.text);
    if (outcome == Outcome::kNotARange) {
        const std::string::size_type dots = facts.text.find("..");
        if (dots != std::string::npos) {
            for (const std::string& bound :
                 {facts.text.substr(0, dots), facts.text.substr(dots + 2)}) {
                if (PastInt32(bound) != 0) {
                    outcome = NotAnIntegerOutcome(bound);
                    facts.text = bound;
                    break;
                }
            }
        }
    }
    Refuse("--" + std::string(OptionName(refusal.field)) + ": " +
           OutcomeText(outcome, facts, language));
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

// A value option given more than once is refused, but for the repeatable --fix and --part.
void RefuseRepeats(const QCommandLineParser& parser, const QStringList& names, Language language) {
    for (const QString& name : names) {
        if (name != QLatin1String("fix") && name != QLatin1String("part") &&
            parser.values(name).size() > 1) {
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
                                  "problems", "grid"}) {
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
    for (std::string_view name : {"answers", "seed", "blank", "score-box", "large"}) {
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

// The options of a sheet of one setting, which a mixed sheet's parts give each for itself.
constexpr std::string_view kOneSettingOptions[] = {"add",   "sub",      "first", "second",
                                                   "answer", "carry",   "fix",   "three",
                                                   "problems", "grid",  "blank"};

// With --part, each part gives its own settings: an option of a sheet of one setting is
// refused.
void RefuseOneSettingOptions(const QCommandLineParser& parser, Language language) {
    const QStringList given = parser.optionNames();
    for (std::string_view name : kOneSettingOptions) {
        if (given.contains(ToQString(std::string(name)))) {
            Refuse(language, Outcome::kExcludeEachOther,
                   {.text = "--part", .other = "--" + std::string(name)});
        }
    }
}

// The parts of --part, each its words, with --order; the sheet's number, score box and print
// size (--large) from `set` (read with the make options).
MixedSettings ReadParts(const QCommandLineParser& parser, const SetOptions& set,
                        Language language) {
    MixedSettings mixed;
    const QStringList texts = parser.values("part");
    if (texts.size() > kMaxParts) {
        Refuse(language, Refusal{Field::kPart, Outcome::kTooManyParts,
                                 {.number = static_cast<int64_t>(texts.size())}});
    }
    for (const QString& text : texts) {
        const std::string words = FromQString(text);
        const std::vector<std::string_view> list = PartWordsOf(words);
        const Reading<Settings> part =
            ReadPartWords(list, static_cast<int32_t>(mixed.parts.size() + 1));
        if (!part.value) Refuse(language, *part.refusal);
        mixed.parts.push_back(*part.value);
    }
    if (const std::optional<Refusal> refusal = CheckParts(mixed)) Refuse(language, *refusal);
    if (parser.isSet("order")) {
        if (const std::optional<Refusal> refusal =
                ReadOrder(FromQString(parser.value("order")), mixed.order)) {
            Refuse(language, *refusal);
        }
    }
    mixed.ProblemNumber = set.settings.ProblemNumber;
    mixed.ScoreBox = set.settings.ScoreBox;
    mixed.Large = set.settings.Large;
    return mixed;
}

QList<QCommandLineOption> SettingsOptions() {
    return {
        {"add", "Addition."},
        {"sub", "Subtraction."},
        {"first", "Range of the first number.", "MIN..MAX"},
        {"second", "Range of the second number.", "MIN..MAX"},
        {"answer", "Range of the answer.", "MIN..MAX"},
        {"carry", "Carry rule.", "none|all|mixed"},
        {"fix", "Digit fixing.", "first10|second10|first100|second100"},
        {"three", "Three-number kind.", "add-add|sub-sub|sub-add"},
        {"problems", "Problems on a sheet.", "10|20"},
        {"grid", "A 10x10 or 5x5 grid.", "10|5"},
        {"part", "One part of a mixed sheet (repeatable).", "WORDS"},
        {"order", "The parts' order.", "parts|mixed"},
    };
}

QList<QCommandLineOption> MakeOptionList() {
    return {
        {"number", "First sheet number.", "N"},
        {"sheets", "Number of sheets.", "N"},
        {"answers", "Answer keys.", "none|after|end"},
        {"blank", "Where the blank goes.", "answer|first|second|mixed"},
        {"score-box", "A box for the score."},
        {"large", "Large print."},
        {"seed", "Random seed.", "S"},
        {{"o", "output"}, "PDF file.", "FILE.pdf"},
        {"print", "Send to the printer."},
        {"printer", "Printer name.", "NAME"},
    };
}

// The first word the parser would refuse, told in our words and quoting it as typed: an
// option the command does not take, an option that needs a value and is last, or a value
// given to an option that takes none. Read as the parser reads them: "-word" is the option
// "word", a value after "=" or in the next word, everything after "--" positional.
void RefuseUnreadableOptions(const QStringList& words, const QList<QCommandLineOption>& options,
                             Language language) {
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (word == QLatin1String("--")) return;
        if (!word.startsWith('-') || word == QLatin1String("-")) continue;
        const QString typed = word.section('=', 0, 0);
        const QString name = typed.mid(typed.startsWith(QLatin1String("--")) ? 2 : 1);
        const auto option = std::find_if(options.begin(), options.end(), [&](const auto& o) {
            return o.names().contains(name);
        });
        if (option == options.end()) {
            Refuse(language, Outcome::kNoSuchOption, {.text = FromQString(typed)});
        }
        const bool takesValue = !option->valueName().isEmpty();
        const bool valueHere = word.contains('=');
        if (!takesValue && valueHere) {
            Refuse(language, Outcome::kUnexpectedValue, {.text = FromQString(typed)});
        }
        if (takesValue && !valueHere) {
            if (i + 1 >= words.size()) {
                Refuse(language, Outcome::kMissingValue, {.text = FromQString(typed)});
            }
            ++i;
        }
    }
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
        request.text = std::string(UsageText(language));
        return request;
    }
    if (word == "--version" || word == "-v") {
        if (arguments.size() > 2) {
            request.action = CommandRequest::Action::kRefused;
            request.text = OutcomeText(Outcome::kVersionTakesNothing,
                                       {.text = FromQString(arguments.at(2))}, language);
            return request;
        }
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
    QList<QCommandLineOption> options = SettingsOptions();
    if (make) options += MakeOptionList();
    const QCommandLineOption help(QStringList{"h", "help"}, "Help.");
    options += help;
    parser.addOptions(options);
    QStringList rest = arguments;
    rest.removeAt(1);  // the command word; the program name stays first
    try {
        RefuseUnreadableOptions(rest.mid(1), options, language);
        // Anything the parser still refuses, in its own words.
        if (!parser.parse(rest)) Refuse(Unpunctuated(FromQString(parser.errorText())));
        if (parser.isSet(help)) {
            request.action = CommandRequest::Action::kHelp;
            request.text = std::string(UsageText(language));
            return request;
        }
        if (!parser.positionalArguments().isEmpty()) {
            Refuse(language, Outcome::kUnexpectedArgument,
                   {.text = FromQString(parser.positionalArguments().first())});
        }
        RefuseRepeats(parser, parser.optionNames(), language);
        if (parser.isSet("part")) RefuseOneSettingOptions(parser, language);
        if (parser.isSet("grid")) {
            for (std::string_view name : kNotWithGrid) {
                if (parser.isSet(ToQString(std::string(name)))) {
                    Refuse(language, Outcome::kExcludeEachOther,
                           {.text = "--grid", .other = "--" + std::string(name)});
                }
            }
        }
        SetOptions set = ReadSettings(parser, language);
        if (make) request.make = ReadMakeOptions(parser, set, language);
        if (parser.isSet("part")) {
            request.mixed = ReadParts(parser, set, language);
        } else if (parser.isSet("order")) {
            Refuse(language, Outcome::kWithoutParts, {}, "--order: ");
        }
        request.settings = set.settings;
        request.action = make ? CommandRequest::Action::kMake : CommandRequest::Action::kCount;
        // What the sheet does not use is said, and the sheet made all the same.
        const std::vector<std::string_view> unused =
            UnusedOptions(set.settings, [&parser](std::string_view name) {
                return parser.isSet(ToQString(std::string(name)));
            });
        if (!unused.empty()) {
            std::string options;
            for (std::string_view name : unused) {
                options += (options.empty() ? "--" : ", --") + std::string(name);
            }
            request.notice = "hakorune " + FromQString(word) + ": " +
                             OutcomeText(Outcome::kOptionsNotUsed,
                                         {.text = "--three", .choices = options}, language);
        }
    } catch (const CommandRefusal& refusal) {
        request.action = CommandRequest::Action::kRefused;
        request.text = OutcomeText(Outcome::kCommandRefused,
                                   {.text = FromQString(word), .other = refusal.message}, language);
    }
    return request;
}

}  // namespace hakorune
