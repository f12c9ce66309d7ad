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
#pragma once

#include <QtCore/qnamespace.h>

#include <QPointer>
#include <vector>

class QObject;

namespace falomir::ui {

class TForm;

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
    // manager may still hand one the activation, for a click on it).
    bool Admits() const;
    // Notes `form` as the active window; true when it comes from another of
    // the program's windows, or from none yet.
    bool Note(TForm* form);

    // The window state of `form` changed from `old_state`. The program
    // minimises as one, since its windows share the main window's one
    // taskbar entry, which is also the way back: minimising any window
    // minimises all, and restoring the main window restores them.
    void StateChanged(TForm& form, Qt::WindowStates old_state);

  private:
    WindowSet() = default;
    // Every visible window of the set but `except`.
    void MinimiseAll(const TForm* except);
    void RestoreAll(const TForm* except);

    std::vector<TForm*> forms_;   // creation order
    std::vector<TForm*> recent_;  // most recently active first
    TForm* last_active_ = nullptr;
    // Watches the program's input for mouse presses; owned by the
    // application object, made with the first window.
    QPointer<QObject> presses_;
};

}  // namespace falomir::ui
