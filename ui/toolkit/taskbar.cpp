/*
 * Adds the skip-taskbar atom to a window's EWMH state property directly on the X server, ahead of
 * mapping.
 */
#include "ui/toolkit/taskbar.h"

#include <QWidget>

#include "ui/toolkit/x11.h"

namespace falomir::ui {

void SkipTaskbar(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr || window->isVisible()) {
        return;
    }
    // winId() creates the native window if there is none yet, so the property has something to sit
    // on.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = X11Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = X11Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) {
        return;
    }
    // Qt merges its own states into this property when it maps the window.
    if (!X11HasAtom(connection, id, state, skip)) {
        // Appending keeps the states already listed.
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1,
                            &skip);
        xcb_flush(connection);
    }
}

}  // namespace falomir::ui
