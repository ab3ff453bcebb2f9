// main() of the Qt test programs: the program's own application object (which reports what
// an event handler throws), offscreen, around the GoogleTest cases.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt/error_handler.h"
#include "platform/qt/fonts.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts are matched and named as on a machine in the C locale: fontconfig takes its language
    // from LC_CTYPE, and under ja_JP it names IPAMincho "IPA明朝".
    if (!qEnvironmentVariableIsSet("FC_LANG")) qputenv("FC_LANG", "en");
    testing::InitGoogleTest(&argc, argv);
    hakorune::Application app(argc, argv);
    hakorune::InstallFontSubstitutions();
    return RUN_ALL_TESTS();
}
