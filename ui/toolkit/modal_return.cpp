/*
 * Records the window and focused control a message box opens over, then gives both the focus back
 * in two calls: one just before the box is unmapped, one after it has closed.
 */
#include "ui/toolkit/modal_return.h"

#include <QApplication>
#include <QWidget>

#include "ui/toolkit/x11.h"

namespace falomir::ui {

ModalReturn::ModalReturn(const QWidget* over)
    : window_(over != nullptr ? over->window() : QApplication::activeWindow()),
      focus_(window_ != nullptr ? window_->focusWidget() : nullptr) {}

void ModalReturn::BeforeBoxHides(const QWidget& box) const {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr || window_ == nullptr || !window_->isVisible() ||
        window_->isMinimized()) {
        return;
    }
    X11UnmapHandingFocus(connection, static_cast<xcb_window_t>(box.winId()),
                         static_cast<xcb_window_t>(window_->winId()));
}

void ModalReturn::AfterBoxClosed() const {
    if (window_ == nullptr || !window_->isVisible()) {
        return;
    }
    // On X11 the activation is left to BeforeBoxHides.
    if (X11Connection() == nullptr && !window_->isActiveWindow()) {
        window_->activateWindow();
    }
    // A control deleted meanwhile reads as null through its QPointer; one moved to another window
    // is left alone.
    if (focus_ != nullptr && focus_->window() == window_) {
        focus_->setFocus(Qt::ActiveWindowFocusReason);
    }
}

}  // namespace falomir::ui
