// The program's own start-up (ui::RunProgram, as app/main.cpp runs it),
// ending right after the main window's first paint. The yardsticks
// (bare_window.cpp, one_label_window.cpp) quit the same way.
#include "ui/startup.h"

#include <QWidget>

#include "bench/first_paint.h"

int main(int argc, char** argv) {
    return falomir::ui::RunProgram(
        argc, argv, [](QWidget& main) { new falomir::bench::QuitAfterFirstPaint(main); });
}
