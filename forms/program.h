// The program's windows, made and linked as at start-up: the settings window first (the main
// window), then the preview window, hidden. "プレビュー" shows the preview; "もどる" brings
// the settings window back.
#pragma once

#include <memory>

#include "forms/preview_form.h"
#include "forms/settings_form.h"

namespace hakorune {

struct ProgramWindows {
    std::unique_ptr<TMForm> MForm;
    std::unique_ptr<TPVForm> PVForm;  // destroyed first; it only points back at MForm
};

// Makes both windows, hidden, and links them; sets PVForm. `sheet` and `printer` outlive them.
// The program shows MForm and runs the event loop.
ProgramWindows MakeProgramWindows(Worksheet& sheet, PrintService& printer,
                                  TMForm::RandomFactory makeRandom = TMForm::ClockRandom);

}  // namespace hakorune
