#include "ui/toolkit/modal_return.h"

#include <QApplication>
#include <QWidget>

#include "ui/toolkit/x11.h"

namespace falomir::ui {

ModalReturn::ModalReturn()
    : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}

void ModalReturn::BeforeBoxHides() const {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr || window_ == nullptr || !window_->isVisible() ||
        window_->isMinimized()) {
        return;
    }
    // Sent before Qt's unmap of the box on the same connection, so the X
    // server moves the focus first. The server's own time: the window
    // manager does not stand between a client and its own windows' focus.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT,
                        static_cast<xcb_window_t>(window_->winId()), XCB_CURRENT_TIME);
    xcb_flush(connection);
}

void ModalReturn::AfterBoxClosed() const {
    if (window_ == nullptr || !window_->isVisible()) {
        return;
    }
    if (X11Connection() == nullptr && !window_->isActiveWindow()) {
        window_->activateWindow();
    }
    if (focus_ != nullptr && focus_->window() == window_) {
        focus_->setFocus(Qt::ActiveWindowFocusReason);
    }
}

}  // namespace falomir::ui
