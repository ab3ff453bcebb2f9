// Hakorune: the settings window first (the main window), then the preview window, hidden,
// then the event loop. Closing the settings window ends the program.
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "forms/preview_form.h"
#include "forms/settings_form.h"
#include "model/worksheet.h"
#include "platform/message.h"
#include "platform/qt/error_handler.h"
#include "platform/qt/fonts.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_print_service.h"

int main(int argc, char** argv) {
    using namespace hakorune;
    Application app(argc, argv);
    // Qt's own dialogs (the print dialog above all) speak Japanese like the rest of the program.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(&qtTexts);
    }
    QtMessageBoxSink boxes;
    InstallMessageSink(&boxes);
    // Before any window exists, so every control and canvas finds the Japanese faces.
    InstallFontSubstitutions();

    QtPrintService printer;
    TMForm MForm(TheWorksheet(), printer);
    TPVForm preview(TheWorksheet(), printer);
    PVForm = &preview;
    preview.SetBackTarget(&MForm);
    MForm.SetShowPreview([&preview] { preview.show(); });

    MForm.show();
    const int code = app.exec();
    PVForm = nullptr;
    InstallMessageSink(nullptr);
    return code;
}
