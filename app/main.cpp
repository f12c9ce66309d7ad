// Start-up: refuses at once without a display to open the windows on;
// everything else is ui::RunProgram's.
#include <QtGlobal>
#include <cstdio>

#include "ui/startup.h"

namespace {

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fputs(
            "falomir: no display to open its windows on (DISPLAY and WAYLAND_DISPLAY are "
            "unset); start it on a desktop, or in a virtual one with: xvfb-run make run\n",
            stderr);
        return 2;
    }
    return falomir::ui::RunProgram(argc, argv);
}
