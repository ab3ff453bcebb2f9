// main() of the Qt test programs: an offscreen QApplication around the GoogleTest cases.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt/fonts.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    hakorune::InstallFontSubstitutions();
    return RUN_ALL_TESTS();
}
