/*
 * Adds the skip-taskbar state to a window's _NET_WM_STATE before it is shown, reading the property
 * first so that a repeated call appends no second copy.
 */
#include "ui/taskbar.h"

#include <QWidget>
#include <cstdlib>

#include "ui/x11.h"

namespace falomir::ui {

namespace {

bool HasAtom(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
             xcb_atom_t wanted) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply == nullptr) {
        return false;
    }
    bool found = false;
    // A window without the property gives a reply of type none and format 0, which counts as not
    // found.
    if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The length is in bytes: 12 bytes are three atoms.
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count && !found; ++i) {
            found = atoms[i] == wanted;
        }
    }
    std::free(reply);
    return found;
}

}  // namespace

void SkipTaskbar(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    // Once a window is mapped, its state is changed by a message to the window manager, not by
    // writing the property.
    if (connection == nullptr || window->isVisible()) {
        return;
    }
    // winId() creates the native window if there is none yet.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = X11Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = X11Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) {
        return;
    }
    // Qt merges its own states into this property when it maps the window.
    if (!HasAtom(connection, id, state, skip)) {
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1,
                            &skip);
        xcb_flush(connection);
    }
}

}  // namespace falomir::ui
