#include "forms/program.h"

namespace hakorune {

ProgramWindows MakeProgramWindows(Worksheet& sheet, PrintService& printer,
                                  TMForm::RandomFactory makeRandom) {
    ProgramWindows windows;
    windows.MForm = std::make_unique<TMForm>(sheet, printer, std::move(makeRandom));
    windows.PVForm = std::make_unique<TPVForm>(sheet, printer);
    PVForm = windows.PVForm.get();
    windows.PVForm->SetBackTarget(windows.MForm.get());
    windows.MForm->SetShowPreview([preview = windows.PVForm.get()] { preview->show(); });
    return windows;
}

}  // namespace hakorune
