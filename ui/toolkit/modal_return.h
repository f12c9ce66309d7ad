// The return to a window after its message box.
//
// A box takes the input focus from the window it was opened over. Had the
// box still the focus when it is unmapped, the window manager would pick
// the next window itself: openbox from its focus order, where the window
// still counts as blocked by its modal box and is passed over (the main
// window gets the activation), xfwm4 the box's parent first and then the
// main window. Either would be an activation of another of the program's
// windows that the user never asked for, and a key meant for the box or
// its window would land there (on the main menu's "Koniec"). So the window
// gets the input focus back from the program itself, in the same step as
// the box is unmapped (see X11UnmapHandingFocus): the window manager sees
// the focus move from the box to its window, and the box go while it is
// no longer focused, so it has no focus to pass on. The window is the one
// the box opened over, not the one Qt counts as active then: a key read
// from the window's queue can open a box before Qt has seen that window's
// activation. Nothing waits for anything: every activation after that is
// the user's.
#pragma once

#include <QPointer>

class QWidget;

namespace falomir::ui {

class ModalReturn {
  public:
    // Notes the window a box opens over (the window of `over`, or the
    // active one without it) and that window's focused control.
    explicit ModalReturn(const QWidget* over = nullptr);

    // The box is about to be hidden: its window takes the input focus back
    // as the box is unmapped, in one step (X11; elsewhere nothing).
    void BeforeBoxHides(const QWidget& box) const;
    // The box has closed: its window is the active one again and its
    // control has the focus back, where the platform did not do so itself
    // (without a window manager, no one hands the activation back).
    void AfterBoxClosed() const;

  private:
    QPointer<QWidget> window_;  // the window the box opened over
    QPointer<QWidget> focus_;   // its focused control then
};

}  // namespace falomir::ui
