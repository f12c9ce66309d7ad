// The program's few requests of its own to the X server, beside Qt's: each
// does nothing on another platform.
#pragma once

#include <xcb/xcb.h>

#include <QMargins>
#include <QSize>

class QWidget;

namespace falomir::ui {

// The X connection Qt's xcb platform uses, or null on another platform.
xcb_connection_t* X11Connection();
// The atom named `name`, or XCB_ATOM_NONE.
xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name);
// Whether the atom list `property` of `window` holds `wanted`, as the
// server has it now.
bool X11HasAtom(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                xcb_atom_t wanted);
// The frame round `window` as the window manager has set it on the server
// now (_NET_FRAME_EXTENTS), or null while it has set none.
QMargins X11FrameExtents(xcb_connection_t* connection, xcb_window_t window);
// The size of `window` as the server has it now, or an invalid size.
QSize X11Size(xcb_connection_t* connection, xcb_window_t window);
// Gives `focused` the input focus and unmaps `unmapped`, the window that
// had it, as one step: the server is grabbed for the two requests, so no
// other client's request comes between them. The window manager then sees
// the focus move to `focused` before `unmapped` goes, so it has no focus of
// the unmapped window to pass on; and an activation of `unmapped` it was
// asked for earlier and carries out late finds the window unmapped, where
// it fails, instead of taking the focus back just before the unmap. On the
// server's own time: the window manager does not stand between a client
// and its own windows' focus. Qt's own hide of `unmapped` follows.
void X11UnmapHandingFocus(xcb_connection_t* connection, xcb_window_t unmapped,
                          xcb_window_t focused);
// Tells the window manager that the user has not acted in `window` yet
// (_NET_WM_USER_TIME 0, on the window that carries it), so that mapping it
// again does not give it the activation. The next input event or
// activation request of Qt's sets the time anew.
void X11MapWithoutFocus(xcb_connection_t* connection, xcb_window_t window);

}  // namespace falomir::ui
