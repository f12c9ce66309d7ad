// Start-up: the application object, the five windows, the message loop,
// and the windows' end.
#include <QApplication>
#include <QLocale>
#include <cstdio>

#include "core/separator.h"
#include "ui/falomir1.h"
#include "ui/form.h"
#include "ui/icon.h"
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
    QApplication app(argc, argv);
    // The program's run is the main window's, not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's display name would be appended to every caption on X11; the
    // application name is what the message box reads instead.
    QApplication::setApplicationName(
        falomir::ui::ApplicationTitle(QApplication::applicationFilePath()));
    QApplication::setWindowIcon(falomir::ui::ProgramIcon());
    falomir::SetDecimalSeparator(QLocale().decimalPoint().toStdString());

    falomir::ui::CreateForms();
    Falomir->show();
    const int code = QApplication::exec();
    falomir::ui::DestroyForms();
    return code;
}
