/*
 * Talks to the X server over Qt's own xcb connection: looks up atoms, reads window properties and
 * geometry, and changes focus, mapping and user time. X11Connection gives the connection or null,
 * and the other functions use it unchecked, so callers test it first. The readers send a request
 * and block for its reply, which xcb allocates and the function must free; a failed reply becomes
 * a neutral result. The functions that change something flush after their requests, since xcb
 * otherwise keeps them in its buffer.
 */
#include "ui/toolkit/x11.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

namespace falomir::ui {

xcb_connection_t* X11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name) {
    // With only_if_exists 0 the server creates a missing atom, so XCB_ATOM_NONE here means the
    // request failed.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) {
        return XCB_ATOM_NONE;
    }
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

bool X11HasAtom(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                xcb_atom_t wanted) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply == nullptr) {
        return false;
    }
    bool found = false;
    // A property that is not set comes back with type none and format 0, so it counts as not
    // holding the atom.
    if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The length is in bytes: 12 bytes are 3 atoms.
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count && !found; ++i) {
            found = atoms[i] == wanted;
        }
    }
    std::free(reply);
    return found;
}

QMargins X11FrameExtents(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t extents = X11Atom(connection, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE) {
        return {};
    }
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply == nullptr) {
        return {};
    }
    QMargins frame;
    if (reply->format == 32 && reply->type == XCB_ATOM_CARDINAL &&
        xcb_get_property_value_length(reply) == 16) {
        // Left, right, top, bottom.
        const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // QMargins takes left, top, right, bottom, hence the swapped indices: 1, 2, 24, 3 on the
        // server becomes QMargins(1, 24, 2, 3).
        frame = QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]),
                         static_cast<int>(sides[1]), static_cast<int>(sides[3]));
    }
    std::free(reply);
    return frame;
}

QSize X11Size(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (reply == nullptr) {
        return {};
    }
    const QSize size(reply->width, reply->height);
    std::free(reply);
    return size;
}

void X11UnmapHandingFocus(xcb_connection_t* connection, xcb_window_t unmapped,
                          xcb_window_t focused) {
    xcb_grab_server(connection);
    // The server refuses the focus to a window that is not viewable, so `focused` must be mapped;
    // if it later stops being viewable, the focus reverts to its parent.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, focused, XCB_CURRENT_TIME);
    xcb_unmap_window(connection, unmapped);
    xcb_ungrab_server(connection);
    xcb_flush(connection);
}

void X11MapWithoutFocus(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t time = X11Atom(connection, "_NET_WM_USER_TIME");
    const xcb_atom_t time_window = X11Atom(connection, "_NET_WM_USER_TIME_WINDOW");
    if (time == XCB_ATOM_NONE) {
        return;
    }
    // Qt keeps the time on a child window of its own where the window
    // manager reads it there.
    xcb_window_t carrier = window;
    if (time_window != XCB_ATOM_NONE) {
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(connection, 0, window, time_window, XCB_ATOM_WINDOW, 0, 1);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
            // A property of another shape leaves the time on `window` itself.
            if (reply->format == 32 && reply->type == XCB_ATOM_WINDOW &&
                xcb_get_property_value_length(reply) == 4) {
                carrier = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
            }
            std::free(reply);
        }
    }
    const uint32_t never = 0;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, carrier, time, XCB_ATOM_CARDINAL, 32, 1,
                        &never);
    xcb_flush(connection);
}

}  // namespace falomir::ui
