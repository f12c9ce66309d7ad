// The window tests' runner: one QApplication for the whole process, on the
// offscreen platform unless the caller chose another, with what the program
// installs for all its windows (fonts, accessible interfaces, key rules)
// installed once, as start-up does, before any test makes a window.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/startup.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    falomir::ui::InstallProgramWide();
    return RUN_ALL_TESTS();
}
