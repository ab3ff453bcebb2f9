// The commands of the command line, run to their end: `count` prints, `make` writes a class
// set into a PDF file or sends it to a printer.
#pragma once

#include <ostream>

#include "app/command_line.h"

namespace hakorune {

// Runs the command line when it asks for a command (IsCommand), without opening a window;
// returns the exit status. `make` starts Qt on its offscreen platform when there is no
// display.
int RunCommandLine(int& argc, char** argv);

// The commands themselves, for a running QGuiApplication (make) or none (count).
int RunCount(const Settings& settings, std::ostream& out);
// Progress shows on `err` when `showProgress` (a terminal) and the set has more than a few
// sheets.
int RunMake(const Settings& settings, const MakeOptions& make, std::ostream& err,
            bool showProgress);

}  // namespace hakorune
