// The command line: `hakorune make` writes a class set of sheets (and their answer keys) into a
// PDF file or sends it to a printer, `hakorune count` prints how many distinct problems the
// settings admit. With no arguments the program opens its windows.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>

#include "model/mixed.h"
#include "model/settings.h"
#include "sheet/class_set_pages.h"
#include "texts/outcome_texts.h"

namespace hakorune {

// Exit statuses of the commands.
inline constexpr int kExitDone = 0;
inline constexpr int kExitTooFewProblems = 1;  // sheets made, each with every admissible problem;
                                               // or none admissible, and nothing made
inline constexpr int kExitBadCommandLine = 2;  // nothing written
inline constexpr int kExitOutputFailed = 3;    // nothing written or sent

struct MakeOptions {
    int32_t sheets = 1;
    AnswerPlacement answers = AnswerPlacement::kNone;
    std::optional<uint64_t> seed;  // none: from the clock
    QString output;                // -o FILE.pdf; "-" is standard output
    bool print = false;            // --print
    QString printer;               // --printer NAME; empty: the default queue
};

struct CommandRequest {
    enum class Action { kWindows, kHelp, kVersion, kCount, kMake, kRefused };
    Action action = Action::kWindows;
    Settings settings;  // count and make
    std::optional<MixedSettings> mixed;  // count and make with --part: a mixed sheet instead
    MakeOptions make;
    std::string text;  // kHelp, kVersion: what to print; kRefused: the message
    // count and make: what the sheet does not use of the options given, for standard error;
    // empty when it uses them all.
    std::string notice;
};

// True when `arguments` (the program's, the program name first) are for the command line: a
// word (a command, known or not), or any option but Qt's own options for the windows
// (-platform, -style, ...), so that a mistake is told on the command line, display or none.
bool IsCommand(const QStringList& arguments);

// Reads the command line. Settings start as the window starts a new sheet: addition, every
// range 0..0, mixed carry, no digit fixing, 20 problems, sheet number 1.
// Refusals are told in `language` (the options' words stay as they are typed).
CommandRequest ParseCommandLine(const QStringList& arguments,
                                Language language = Language::kEnglish);

}  // namespace hakorune
