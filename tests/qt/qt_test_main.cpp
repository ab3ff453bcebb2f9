// main() of the Qt test programs: the program's own application object (which reports what
// an event handler throws), offscreen, around the GoogleTest cases.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "qt/error_handler.h"
#include "qt/fonts.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts are matched and named as on a machine in the C locale: fontconfig takes its language
    // from LC_CTYPE, and under ja_JP it names IPAMincho "IPA明朝".
    if (!qEnvironmentVariableIsSet("FC_LANG")) qputenv("FC_LANG", "en");
    testing::InitGoogleTest(&argc, argv);
    // The user's own settings are never read or written: the stored last settings go to a
    // folder of this run.
    const QTemporaryDir settings;
    if (!settings.isValid()) return 2;
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, settings.path());
        QSettings::setPath(format, QSettings::SystemScope, settings.path() + "/system");
    }
    hakorune::Application app(argc, argv);
    hakorune::InstallFontSubstitutions();
    return RUN_ALL_TESTS();
}
