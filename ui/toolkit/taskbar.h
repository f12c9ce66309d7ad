// One taskbar entry for the program: the windows other than the main one
// ask the window manager to leave them off the taskbar.
#pragma once

class QWidget;

namespace falomir::ui {

// Sets the EWMH skip-taskbar state on `window` before it is mapped (the
// window manager drops the state whenever a window is hidden, so this runs
// before every show). Does nothing on platforms other than X11.
void SkipTaskbar(QWidget* window);

}  // namespace falomir::ui
