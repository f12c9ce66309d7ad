// The program's few requests of its own to the X server, beside Qt's: each
// does nothing on another platform.
#pragma once

#include <xcb/xcb.h>

class QWidget;

namespace falomir::ui {

// The X connection Qt's xcb platform uses, or null on another platform.
xcb_connection_t* X11Connection();
// The atom named `name`, or XCB_ATOM_NONE.
xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name);

}  // namespace falomir::ui
