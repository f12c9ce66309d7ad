/*
 * Holds the program's windows by creation and by latest activity, and decides, with an optional
 * gate, whether an activation counts. The gate is a borrowed pointer with one holder at a time: a
 * new one displaces the old, which is told so, and a holder can clear only itself. Forms are plain
 * pointers too and must be removed before they are destroyed.
 */
#include "ui/window_set.h"

#include <QApplication>
#include <algorithm>
#include <utility>

#include "ui/form.h"

namespace falomir::ui {

WindowSet& WindowSet::Program() {
    static WindowSet program;
    return program;
}

void WindowSet::Add(TForm* form) {
    forms_.push_back(form);
}

void WindowSet::Remove(TForm* form) {
    std::erase(forms_, form);
    std::erase(recent_, form);
    if (last_active_ == form) {
        last_active_ = nullptr;
    }
}

// Once the first form is removed, the next oldest becomes the main one.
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

bool WindowSet::Admits(TForm& form) {
    // The modal check comes first, so the gate is not asked about activations that arrive while a
    // modal window is open.
    if (QApplication::activeModalWidget() != nullptr) {
        return false;
    }
    return gate_ == nullptr || gate_->Admits(form);
}

bool WindowSet::Note(TForm* form) {
    TForm* previous = std::exchange(last_active_, form);
    std::erase(recent_, form);
    recent_.insert(recent_.begin(), form);
    return previous != form;
}

void WindowSet::SetGate(ActivationGate* gate) {
    ActivationGate* previous = std::exchange(gate_, gate);
    // gate_ already holds the new gate when the old one hears of it, so a ClearGate call from
    // Superseded() leaves the new one in place. Setting the same gate again tells no one.
    if (previous != nullptr && previous != gate) {
        previous->Superseded();
    }
}

void WindowSet::ClearGate(const ActivationGate* gate) {
    if (gate_ == gate) {
        gate_ = nullptr;
    }
}

void WindowSet::StateChanged(TForm& form, Qt::WindowStates old_state) {
    const bool minimised = (form.windowState() & Qt::WindowMinimized) != 0;
    const bool was_minimised = (old_state & Qt::WindowMinimized) != 0;
    TForm* main = Main();
    if (minimised == was_minimised || main == nullptr) {
        return;
    }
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
        if (form != except && form->isVisible() && form->isMinimized()) {
            form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
        }
    }
}

}  // namespace falomir::ui
