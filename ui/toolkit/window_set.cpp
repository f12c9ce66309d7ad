/*
 * Tracks the program's windows in two lists of plain pointers, one in creation order and one by
 * latest activity, so a form must be removed before it is destroyed. An application-wide event
 * filter, installed with the first window, turns mouse presses into Activated() calls on the form
 * pressed. Minimising goes through the main window, which carries the others with it.
 */
#include "ui/toolkit/window_set.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>
#include <utility>

#include "ui/toolkit/form.h"

namespace falomir::ui {

namespace {

// A mouse press in one of the program's windows: the user is in that
// window from now on, whatever the window manager says later.
class PressWatch : public QObject {
  public:
    using QObject::QObject;

  protected:
    // A press on a child control counts for its top-level window, and a window that is no TForm,
    // such as a message box, is ignored. Returning false lets the press go on to its target.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            if (auto* form = qobject_cast<TForm*>(static_cast<QWidget*>(watched)->window())) {
                form->Activated();
            }
        }
        return false;
    }
};

}  // namespace

WindowSet& WindowSet::Program() {
    static WindowSet program;
    return program;
}

void WindowSet::Add(TForm* form) {
    forms_.push_back(form);
    if (presses_ == nullptr) {
        presses_ = new PressWatch(qApp);
        qApp->installEventFilter(presses_);
    }
}

void WindowSet::Remove(TForm* form) {
    std::erase(forms_, form);
    std::erase(recent_, form);
    if (last_active_ == form) {
        last_active_ = nullptr;
    }
}

TForm* WindowSet::Main() const {
    return forms_.empty() ? nullptr : forms_.front();
}

TForm* WindowSet::MostRecentShown(const TForm* except) const {
    for (TForm* form : recent_) {
        if (form != except && form->isVisible() && !form->isMinimized()) {
            return form;
        }
    }
    return nullptr;
}

bool WindowSet::Admits() const {
    return QApplication::activeModalWidget() == nullptr;
}

bool WindowSet::Note(TForm* form) {
    TForm* previous = std::exchange(last_active_, form);
    // Erasing first keeps the form in the list once: with A, B, C in the list, noting C gives C,
    // A, B.
    std::erase(recent_, form);
    recent_.insert(recent_.begin(), form);
    return previous != form;
}

void WindowSet::StateChanged(TForm& form, Qt::WindowStates old_state) {
    const bool minimised = (form.windowState() & Qt::WindowMinimized) != 0;
    const bool was_minimised = (old_state & Qt::WindowMinimized) != 0;
    TForm* main = Main();
    if (minimised == was_minimised || main == nullptr) {
        return;
    }
    // A secondary window only minimises the main one; the rest follow when this runs for the main
    // window.
    if (minimised) {
        if (&form == main) {
            MinimiseAll(main);
        } else if (!main->isMinimized()) {
            main->setWindowState(main->windowState() | Qt::WindowMinimized);
        }
    } else if (&form == main) {
        RestoreAll(main);
    }
}

void WindowSet::MinimiseAll(const TForm* except) {
    for (TForm* form : forms_) {
        if (form != except && form->isVisible() && !form->isMinimized()) {
            form->setWindowState(form->windowState() | Qt::WindowMinimized);
        }
    }
}

void WindowSet::RestoreAll(const TForm* except) {
    for (TForm* form : forms_) {
        // Qt counts a minimised window as visible, so the visibility test passes over just the
        // hidden ones.
        if (form != except && form->isVisible() && form->isMinimized()) {
            form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
        }
    }
}

}  // namespace falomir::ui
