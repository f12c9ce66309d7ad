// Start-up: refuses at once without a display to open the windows on;
// everything else is ui::RunProgram's.
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtGlobal>
#include <cstdio>

#include "ui/startup.h"

namespace {

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Qt's own texts (the input box's edit menu, for one) in Polish like the rest
// of the program, whatever the user's locale. Runs as the application object
// is made, before any window exists, so no window has to be told of it.
void LoadQtPolish() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_pl"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(LoadQtPolish)

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fputs(
            "falomir: no display to open its windows on (DISPLAY, WAYLAND_DISPLAY and "
            "QT_QPA_PLATFORM are unset); start it from a desktop session, or reach it over "
            "VNC with: QT_QPA_PLATFORM=vnc falomir\n",
            stderr);
        return 2;
    }
    return falomir::ui::RunProgram(argc, argv);
}
