// main() of the Qt test programs: the program's own application object (which reports what
// an event handler throws), offscreen, around the GoogleTest cases.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt/error_handler.h"
#include "platform/qt/fonts.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    hakorune::Application app(argc, argv);
    hakorune::InstallFontSubstitutions();
    return RUN_ALL_TESTS();
}
