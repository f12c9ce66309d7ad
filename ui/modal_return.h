// The return to a window after its message box. Closing a box, window
// managers pass the activation through other windows of the program before
// or after the box's window has it back: openbox the main window before
// (box, main, none, calculator), xfwm4 after (box, calculator, main), and a
// busy machine's window manager may do so a few hundred milliseconds later.
// Such an activation is no switch by the user: it is not counted (the
// frequency window does not go back to Hz when it returns) and the box's
// window takes the activation back.
//
// One ModalReturn is made when a box opens (ModalReturn::BoxOpens) and told
// when it closes (BoxClosed). It keeps the window and control that had the
// focus, the moment after the box, the hand-backs made and an application
// event filter. The wait ends, and every activation counts again:
//   * once the moment has passed and the box's window is active;
//   * at a mouse click on any of the program's windows, which makes that
//     window the one the user is in, or a key the box's window gets;
//   * when the box's window is hidden (its close box, Esc), so the next
//     activation, of another window, is the user's;
//   * when another box opens.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "ui/window_set.h"

class QWidget;

namespace falomir::ui {

class TForm;

class ModalReturn final : public QObject, public ActivationGate {
  public:
    // The moment after a box closes. Idle, openbox and xfwm4 pass the
    // activation on within a few tens of milliseconds; on a busy machine a
    // window manager may take a few hundred. A second covers that twice
    // over. A click or a key ends the wait at once, so what it costs is a
    // switch the user makes by keyboard or title bar within a second of
    // closing a box: that one is taken back.
    static constexpr int kMomentMs = 1000;
    // At most this many hand-backs in one wait: one for each of the four
    // other windows, before and after the box's window has it back. A
    // window manager that insists beyond that (focus under the mouse, the
    // pointer resting on another window) is not fought; its activations
    // still do not count until the user acts or the box's window is back.
    static constexpr int kHandBacks = 8;

    // A message box opens over the active window: the ModalReturn for it,
    // replacing any earlier one's wait.
    static QPointer<ModalReturn> BoxOpens();
    // The box has closed: its window has the activation and its focused
    // control the focus back, and the moment begins.
    void BoxClosed();

    bool Admits(TForm& form) override;
    void Superseded() override;

    ModalReturn(const ModalReturn&) = delete;
    ModalReturn& operator=(const ModalReturn&) = delete;
    ~ModalReturn() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ModalReturn();
    void MomentPassed();
    // Every activation counts again; the object goes.
    void End();

    QPointer<QWidget> window_;  // active when the box opened
    QPointer<QWidget> focus_;   // its focused control then
    // The same window, if one of the program's windows; held as a QWidget,
    // so reading it while the window is being destroyed casts nothing.
    QPointer<QWidget> owner_;
    QTimer moment_;
    bool moment_passed_ = false;
    int handed_back_ = 0;
    bool ended_ = false;
};

}  // namespace falomir::ui
