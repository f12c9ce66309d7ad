#include "ui/modal_return.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "ui/form.h"

namespace falomir::ui {

QPointer<ModalReturn> ModalReturn::BoxOpens() {
    return new ModalReturn;
}

ModalReturn::ModalReturn()
    : QObject(qApp),
      window_(QApplication::activeWindow()),
      focus_(QApplication::focusWidget()),
      owner_(qobject_cast<TForm*>(window_.data())) {
    moment_.setSingleShot(true);
    moment_.setInterval(kMomentMs);
    connect(&moment_, &QTimer::timeout, this, &ModalReturn::MomentPassed);
    if (owner_ != nullptr) {
        WindowSet::Program().SetGate(this);
        qApp->installEventFilter(this);
    }
}

ModalReturn::~ModalReturn() {
    WindowSet::Program().ClearGate(this);
}

void ModalReturn::BoxClosed() {
    if (owner_ != nullptr && !ended_) {
        moment_.start();
    }
    // Qt does not always hand the activation back when a modal box closes
    // (never without a window manager): give it back to where it was.
    if (window_ != nullptr && window_->isVisible()) {
        window_->activateWindow();
        if (focus_ != nullptr && focus_->window() == window_) {
            focus_->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    if (owner_ == nullptr) {
        End();
    }
}

bool ModalReturn::Admits(TForm& form) {
    if (owner_ == nullptr) {
        End();
        return true;
    }
    if (&form != owner_) {
        if (handed_back_ < kHandBacks && owner_->isVisible()) {
            ++handed_back_;
            owner_->raise();
            owner_->activateWindow();
        }
        return false;
    }
    if (moment_passed_) {
        End();
    }
    return true;
}

void ModalReturn::Superseded() {
    End();
}

void ModalReturn::MomentPassed() {
    moment_passed_ = true;
    if (owner_ == nullptr || owner_->isActiveWindow()) {
        End();
    }
}

bool ModalReturn::eventFilter(QObject* watched, QEvent* event) {
    if (ended_ || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    const QEvent::Type type = event->type();
    if (type == QEvent::Hide) {
        // Hidden by the program or the user (not minimised): the next
        // activation, of another window, is the user's.
        if (widget == owner_ && !event->spontaneous()) {
            End();
        }
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::KeyPress) {
        return false;
    }
    // A click on one of the program's windows makes it the one the user is
    // in; a key reaching the box's window shows the user is in that one.
    auto* form = qobject_cast<TForm*>(widget->window());
    if (form != nullptr && (type == QEvent::MouseButtonPress || form == owner_)) {
        End();
        form->Activated();
    }
    return false;
}

void ModalReturn::End() {
    if (ended_) {
        return;
    }
    ended_ = true;
    moment_.stop();
    WindowSet::Program().ClearGate(this);
    qApp->removeEventFilter(this);
    deleteLater();
}

}  // namespace falomir::ui
