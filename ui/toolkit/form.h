// TForm: the behaviour the program's five windows share, in one place.
//
// A window derives from TForm and, in its constructor:
//
//   * passes its objectName, caption, size and border to TForm:
//       TFalomir::TFalomir()
//           : TForm("Falomir", "Falomir", QSize(384, 293), SizeOf::Outer) { ... }
//     SizeOf::Outer when the given size includes the frame (it is corrected
//     once the window manager's frame is known), SizeOf::Client when it is
//     the client area's size. Border::Dialog gives a fixed size and a close
//     box only.
//   * creates its controls as members, in creation order, on Client() with
//     the factories of ui/toolkit/controls.h; each member has its designer name and
//     the same objectName:
//       Label1 = NewLabel(Client(), "Label1", {16, 80, 340, 20}, u"...");
//     Positions are in the client area. The window's font (MS Sans Serif,
//     11 px) is set by TForm; give other fonts with PixelFont().
//   * declares the tab order once, first control first (it orders Qt's
//     focus chain); Tab walks the tab stops in it, the arrow keys on
//     buttons walk all of it:
//       SetTabOrder({Edit1, RadioButton1, RadioButton2, BitBtn1, BitBtn2});
//     Of the unit buttons (TRadioButton) only a checked one is a tab stop;
//     labels, bevels and panels are never in the list.
//   * names its default and cancel buttons (either may be absent):
//       SetDefaultButton(BitBtn1);  // Enter when the focus is not on a button
//       SetCancelButton(BitBtn2);   // Esc
//   * overrides FormActivate() if it must react when it becomes the active
//     window coming from another of the program's windows (not when the
//     user comes back from another application, nor after a message box).
//   * overrides FormSettle() to draw what depends on the screen just before
//     its first show (the About window's picture).
//
// Then it connects its controls' signals to its handlers. The first-show
// centring, MakeVisible/MakeInvisible and the close box come from here; the
// program's windows as a set (the last active one, minimising as one) from
// WindowSet below; the keys from ui/toolkit/key_rules.h, which start-up
// installs for every window; the frame from ui/toolkit/frame.h, and the
// return after a message box from ui/toolkit/modal_return.h. The window
// classes and their instance references live in the global namespace; the
// shared pieces in falomir::ui.
#pragma once

#include <QtCore/qnamespace.h>

#include <QMargins>
#include <QPointer>
#include <QPushButton>
#include <QSize>
#include <QWidget>
#include <initializer_list>
#include <vector>

#include "ui/toolkit/controls.h"

class QScrollArea;

namespace falomir::ui {

class ClientArea;

class TForm;

// The program's windows as one set: the order they were created in (the
// first is the main window, whose run is the program's), the order they
// were last active in, and minimising and restoring them as one. The one
// piece of program-wide window state; every TForm joins it as it is made.
//
// Which window the user is in is told by facts only: the window becoming
// the active one, and a mouse button pressed in one of the program's
// windows, which puts the user there at that moment even before the window
// manager's activation for it arrives (so a unit picked by that click is
// not reset by the late activation).
class WindowSet {
  public:
    // The program's one set.
    static WindowSet& Program();

    void Add(TForm* form);
    void Remove(TForm* form);

    const std::vector<TForm*>& InCreationOrder() const { return forms_; }
    // The first created window still alive, or null.
    TForm* Main() const;
    // The last of the program's windows that was active (never a message
    // box), or null before any was.
    TForm* LastActive() const { return last_active_; }
    // The visible, not minimised window other than `except` that was active
    // most recently, or null.
    TForm* MostRecentShown(const TForm* except) const;

    // Whether an activation of `form` counts as the user's switch to it.
    // Not while a modal window blocks the program's windows (a window
    // manager may still hand one the activation, for a click on it), nor
    // while the program is minimised or coming back from it, for any
    // window but the one it returns to.
    bool Admits(const TForm* form) const;
    // Notes `form` as the active window; true when it comes from another of
    // the program's windows, or from none yet.
    bool Note(TForm* form);

    // The window state of `form` changed from `old_state`. The program
    // minimises as one, since its windows share the main window's one
    // taskbar entry, which is also the way back: minimising any window
    // minimises all, and restoring the main window restores them and gives
    // the activation back to the window that had it, which then has its
    // focused control again (Qt keeps each window's focus).
    void StateChanged(TForm& form, Qt::WindowStates old_state);

    // The user pressed a key or a mouse button in the program: from now
    // on every activation is the user's again.
    void UserActed() { EndReturn(); }

  private:
    WindowSet() = default;
    // Every visible window of the set but `except`.
    void MinimiseAll(const TForm* except);
    void RestoreAll(const TForm* except);
    void EndReturn() {
        return_to_ = nullptr;
        returned_ = false;
    }

    std::vector<TForm*> forms_;   // creation order
    std::vector<TForm*> recent_;  // most recently active first
    TForm* last_active_ = nullptr;
    // The window that was active as the program was minimised, from then
    // until it is active again or the user acts. Meanwhile the window
    // manager hands the activation to the window the user restored (the
    // main one, the taskbar's), and one that maps an iconic window also
    // activates it: neither is a switch by the user.
    TForm* return_to_ = nullptr;
    bool returned_ = false;  // the others are restored, its activation asked for
    // Watches the program's input for key and mouse presses; owned by the
    // application object, made with the first window.
    QPointer<QObject> presses_;
};

class TForm : public QWidget, public ControlHost {
    Q_OBJECT
  public:
    enum class SizeOf { Outer, Client };
    enum class Border { Sizeable, Dialog };

    ~TForm() override;

    // Shows a hidden window and makes it the active one. A visible window
    // (also a minimised one) is left exactly as it is.
    void MakeVisible();
    // Hides the window; when it was the active one, the most recently
    // active other visible window of the program becomes active.
    void MakeInvisible();

    // The parent of the controls; (0, 0) is the client area's top-left.
    QWidget* Client() const;

    // Measures what depends on fonts and the screen: fits the labels to
    // their texts and runs FormSettle. A window settles once, just before
    // its first show; until then its labels keep the sizes they were
    // created with and nothing is measured, so start-up loads only what the
    // main window shows. Calling it again does nothing.
    void Settle();
    bool Settled() const override { return settled_; }
    QPushButton* DefaultButton() const { return default_button_; }
    QPushButton* CancelButton() const { return cancel_button_; }
    // The controls that can take the focus, in Qt's focus chain order
    // (which SetTabOrder sets); the keys walk this.
    std::vector<QWidget*> TabOrder() const;
    // A fixed-size window with a close box only (Border::Dialog); screen
    // readers are told it is a dialog, so they read its text as it opens.
    bool IsDialog() const { return border_ == Border::Dialog; }

    // The first created window still alive; its run is the program's run.
    bool IsMainForm() const;
    // Ends the message loop; start-up then hides and destroys the windows.
    static void Terminate();
    // The window has become the active one, or the user is shown to be in
    // it. Unless that is no switch by the user (WindowSet::Admits), it is
    // the program's last active window now, and FormActivate runs when it
    // comes from another of the program's windows.
    void Activated();

    // True for the window's default button while no button has the focus:
    // that button draws the default frame and takes Enter.
    bool IsActiveDefault(const QPushButton* button) const override;

  protected:
    TForm(const char* name, const QString& caption, QSize size, SizeOf size_of,
          Border border = Border::Sizeable);

    // Orders Qt's focus chain, the one record of the tab order.
    void SetTabOrder(std::initializer_list<QWidget*> order);
    void SetDefaultButton(QPushButton* button);
    void SetCancelButton(QPushButton* button);

    // Runs each time this window becomes active while another of the
    // program's windows (or none yet) was the last active one.
    virtual void FormActivate() {}
    // Runs once, as the window settles: draws what depends on the screen
    // and that nothing needs before the window shows.
    virtual void FormSettle() {}

    void setVisible(bool visible) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void PlaceOnFirstShow();
    QRect CorrectForFrame(QMargins frame);
    // Notes the geometry while the window is shown in its normal state.
    void NoteNormalGeometry();
    // The geometry a maximised or full-screen window returns to.
    QRect NormalGeometry() const;

    QScrollArea* scroll_ = nullptr;
    ClientArea* client_ = nullptr;
    QSize size_;
    SizeOf size_of_;
    Border border_;
    bool settled_ = false;
    bool placed_ = false;  // centred on its first show
    // The last two geometries the window had shown in its normal state, the
    // last first. A window manager may configure the maximised size before
    // it tells the state (xfwm4 does), so the last may be that size.
    QRect normal_;
    QRect normal_before_;
    // Maximised or full screen as it was hidden, and the geometry it then
    // returns to: a window manager may drop the state of a withdrawn window
    // and leave it at its enlarged size (xfwm4 does).
    Qt::WindowStates hidden_enlarged_;
    QRect hidden_normal_;
    QPointer<QPushButton> default_button_;
    QPointer<QPushButton> cancel_button_;
};

}  // namespace falomir::ui
