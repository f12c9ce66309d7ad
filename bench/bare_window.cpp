// The yardstick for start-up: a bare Qt Widgets program that shows one empty
// window, paints it once and quits, built with the same flags as the program.
#include <QApplication>
#include <QWidget>

#include "bench/first_paint.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    new falomir::bench::QuitAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}
