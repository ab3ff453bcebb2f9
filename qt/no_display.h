// The window needs a display. Qt opens it while the application object is made and, when no
// display answers, ends the process with an abort and a text about reinstalling. Watching
// while the application is made, the program says instead that there is no display to open
// the window on, points to `hakorune make`, and ends with the exit status it is given.
#pragma once

namespace hakorune {

// From now until StopWatchingForDisplay(), a display that cannot be opened ends the process
// with `exitCode` after the core's text (Outcome::kNoDisplay) on standard error, in the
// locale's language. Qt's own messages meanwhile are held back and passed on when it stops,
// or before any other fatal error.
void WatchForDisplay(int exitCode);
void StopWatchingForDisplay();

}  // namespace hakorune
