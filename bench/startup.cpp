// Start-up of the program as app/main.cpp does it (application object and
// its settings, the five windows created, the main window shown), ending
// right after the main window's first paint. The bare window
// (bare_window.cpp) quits the same way.
#include "ui/startup.h"

#include <QApplication>
#include <QLocale>

#include "bench/first_paint.h"
#include "core/separator.h"
#include "ui/falomir1.h"
#include "ui/form.h"
#include "ui/icon.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(
        falomir::ui::ApplicationTitle(QApplication::applicationFilePath()));
    QApplication::setWindowIcon(falomir::ui::ProgramIcon());
    falomir::SetDecimalSeparator(QLocale().decimalPoint().toStdString());

    falomir::ui::CreateForms();
    new falomir::bench::QuitAfterFirstPaint(*Falomir);
    Falomir->show();
    const int code = QApplication::exec();
    falomir::ui::DestroyForms();
    return code;
}
