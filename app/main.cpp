#include <QApplication>
#include <QWidget>

#include "platform/qt/fonts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Before any window exists, so every control and canvas finds the Japanese faces.
    hakorune::InstallFontSubstitutions();
    QWidget settings;
    settings.setWindowTitle(QStringLiteral("Hakorune Ver1.3"));
    settings.setFixedSize(577, 203);
    settings.show();
    return app.exec();
}
