// The second start-up yardstick: a bare Qt Widgets window with one label of
// Polish text, shown, painted once and quit, built with the same flags as
// the program. Against the empty window (bare_window.cpp) it prices the
// first font and glyphs any window with text pays for.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "bench/first_paint.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    QLabel label(QStringLiteral("Znam częstotliwość i chcę obliczyć długość fali."), &window);
    label.move(16, 80);
    window.resize(384, 293);
    new falomir::bench::QuitAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}
