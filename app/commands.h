// The commands of the command line, run to their end: `count` prints, `make` writes a class
// set into a PDF file or sends it to a printer.
#pragma once

#include <chrono>
#include <functional>
#include <ostream>

#include "app/command_line.h"
#include "base/page_source.h"
#include "sheet/class_set_pages.h"

namespace hakorune {

// Runs the command line when it asks for a command (IsCommand), without opening a window;
// returns the exit status. `make` starts Qt on its offscreen platform when there is no
// display.
int RunCommandLine(int& argc, char** argv);

// The commands themselves, for a running QGuiApplication (make) or none (count).
int RunCount(const Settings& settings, std::ostream& out);
// Progress shows on `err` when `showProgress` (a terminal) and the set has more than a few
// sheets.
// The settings admitting no problem at all are refused before anything is written or sent
// (exit 1). Without a seed, the seed drawn from the clock is told on `err` in one line.
int RunMake(const Settings& settings, const MakeOptions& make, std::ostream& err,
            bool showProgress);

// The same for a mixed sheet (model/mixed.h): count tells each part's count on a line of its
// own ("part 1: problems admitted: 45"), then on `err` each part that falls short on a sheet,
// by its own space or by what the parts before it use (exit 1); make refuses parts that admit
// no problem, names each part its sheets hold fewer of than its count (exit 1), and otherwise
// writes or prints as RunMake does.
int RunMixedCount(const MixedSettings& mixed, std::ostream& out, std::ostream& err);
int RunMixedMake(const MixedSettings& mixed, const MakeOptions& make, std::ostream& err,
                 bool showProgress);

// Ends output to the program's standard output: `status` when everything written has gone
// out, else exit 3 with the system's reason on `err`.
int FinishStandardOutput(int status, std::ostream& err);

// "sheet 3 of 30" or "answer key 3 of 30" (「シート 3／30」, 「答え 3／30」) on one line of the
// terminal, rewritten in place at most once every kProgressInterval by `now`'s clock, and
// cleared when the last page is done.
inline constexpr std::chrono::milliseconds kProgressInterval{100};
PageProgress ProgressLine(
    const ClassSetPages& pages, int32_t sheets, std::ostream& err, Language language,
    std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now);

}  // namespace hakorune
