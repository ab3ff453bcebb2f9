// Hakorune: the settings window first (the main window), then the preview window, hidden,
// then the event loop. Closing the settings window ends the program.
#include "forms/program.h"
#include "model/worksheet.h"
#include "platform/message.h"
#include "platform/qt/error_handler.h"
#include "platform/qt/fonts.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_print_service.h"

int main(int argc, char** argv) {
    using namespace hakorune;
    Application app(argc, argv);
    // Qt's own texts in Japanese are installed when first needed (platform/qt/translations.h).
    QtMessageBoxSink boxes;
    InstallMessageSink(&boxes);
    // Before any window exists, so every control and canvas finds the Japanese faces.
    InstallFontSubstitutions();

    QtPrintService printer;
    int code = 0;
    {
        const ProgramWindows windows = MakeProgramWindows(TheWorksheet(), printer);
        windows.MForm->show();
        code = app.exec();
    }
    InstallMessageSink(nullptr);
    return code;
}
