// Start-up of the program as the product does it (application object, the
// five windows created, the main window shown), ending right after the main
// window's first paint. The bare window (bare_window.cpp) quits the same way.
#include "ui/startup.h"

#include <QApplication>

#include "bench/first_paint.h"
#include "ui/falomir1.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    falomir::ui::CreateForms();
    new falomir::bench::QuitAfterFirstPaint(*Falomir);
    Falomir->MakeVisible();
    const int status = QApplication::exec();
    falomir::ui::DestroyForms();
    return status;
}
