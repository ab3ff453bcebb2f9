/*
 * Builds the settings and preview windows over one shared worksheet and printer and joins them by
 * callbacks, so the settings window can open the preview without knowing its type.
 */
#include "forms/program.h"

#include <QApplication>

#include "qt/desktop.h"

namespace hakorune {

ProgramWindows MakeProgramWindows(Worksheet& sheet, PrintService& printer,
                                  TMForm::RandomFactory makeRandom) {
    // Every window and dialog of the program carries the icon.
    QApplication::setWindowIcon(ProgramIcon());
    ProgramWindows windows;
    windows.MForm = std::make_unique<TMForm>(sheet, printer, std::move(makeRandom));
    windows.PVForm = std::make_unique<TPVForm>(sheet, printer);
    PVForm = windows.PVForm.get();
    windows.PVForm->SetBackTarget(windows.MForm.get());
    // The lambdas keep a raw pointer, which stays good after the return: moving a unique_ptr
    // leaves its window in place.
    windows.MForm->SetShowPreview([preview = windows.PVForm.get()] {
        preview->ShowWindowSheet();
        preview->show();
    });
    windows.MForm->SetShowMixedPreview([preview = windows.PVForm.get()](const Worksheet& sheet) {
        preview->ShowSheet(sheet);
        preview->show();
    });
    return windows;
}

}  // namespace hakorune
