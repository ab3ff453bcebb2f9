// Hakorune: the settings window first (the main window), then the preview window, hidden,
// then the event loop. Closing the settings window ends the program. A command word
// ("make", "count") or --help / --version runs the command line instead, with no window.
#include <iostream>

#include "app/commands.h"
#include "base/message.h"
#include "forms/program.h"
#include "model/worksheet.h"
#include "qt/error_handler.h"
#include "qt/fonts.h"
#include "qt/message_box.h"
#include "qt/no_display.h"
#include "qt/qt_print_service.h"

int main(int argc, char** argv) {
    using namespace hakorune;
    QStringList words;
    for (int i = 0; i < argc; ++i) words << QString::fromLocal8Bit(argv[i]);
    if (IsCommand(words)) return RunCommandLine(argc, argv);

    // No display to open the window on: said, pointing to `hakorune make`, as a bad command.
    WatchForDisplay(kExitBadCommandLine);
    Application app(argc, argv);
    StopWatchingForDisplay();
    // Qt has taken the options it knows (-platform, -style, ...); anything left is a mistake.
    if (app.arguments().size() > 1) {
        std::cerr << "hakorune: unknown command '" << app.arguments().at(1).toStdString()
                  << "'; see 'hakorune --help'\n";
        return kExitBadCommandLine;
    }
    // Qt's own texts in Japanese are installed when first needed (qt/translations.h).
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
