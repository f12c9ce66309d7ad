// The return to a window after its message box.
//
// A box takes the input focus from the window it was opened over. Had the
// box still the focus when it is unmapped, the window manager would pick
// the next window itself: openbox from its focus order, where the window
// still counts as blocked by its modal box and is passed over (the main
// window gets the activation), xfwm4 the box's parent first and then the
// main window. Either would be an activation of another of the program's
// windows that the user never asked for, and coming back from it would
// count as a switch. So the window gets the input focus back from the
// program itself, just before the box is unmapped: the window manager
// then sees the focus move from the box to its window, and the box go
// while it is no longer focused, so it has no focus to pass on. Nothing
// waits for anything: every activation after that is the user's.
#pragma once

#include <QPointer>

class QWidget;

namespace falomir::ui {

class ModalReturn {
  public:
    // Notes the active window and its focused control as a box opens.
    ModalReturn();

    // The box is about to be unmapped: its window takes the input focus
    // back first (X11; elsewhere nothing).
    void BeforeBoxHides() const;
    // The box has closed: its window is the active one again and its
    // control has the focus back, where the platform did not do so itself
    // (without a window manager, no one hands the activation back).
    void AfterBoxClosed() const;

  private:
    QPointer<QWidget> window_;  // active when the box opened
    QPointer<QWidget> focus_;   // its focused control then
};

}  // namespace falomir::ui
