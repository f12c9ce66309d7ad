// The window manager's frame round a top-level window, and centring on it.
// The frame is known only once the window manager has framed the shown
// window, and it may tell other extents later (openbox first measures a
// message box against its size before layout, and tells the real extents
// after the box's last event), so a window is placed again for each frame
// it is told, but only while it stands where the program put it.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace falomir::ui {

// What the window manager has told of the frame round `window`: the width
// of each side, or null while it has told nothing.
using FrameReading = std::function<QMargins(const QWidget& window)>;
// The reading of the platform (X11: the _NET_FRAME_EXTENTS property).
QMargins PlatformFrame(const QWidget& window);

// Places a window for the frame `frame` and returns the outer rectangle
// (frame included) it gave it.
using Placement = std::function<QRect(QMargins frame)>;

// Calls `place` with the frame's extents as soon as they are known for the
// shown `window`, wherever the window stands then: until the first extents
// are told, no one but the program and the window manager, framing and
// placing the window as it maps it, has set its geometry. Only a window
// maximised or made full-screen by then is left alone. It is placed again
// each time the window manager tells other extents, as long as the window
// still has the geometry `place` last gave it (its return value, the outer
// rectangle). A window that the user or the window manager has moved,
// resized, maximised or made full-screen since is left alone, and the wait
// ends. It looks at once, on each of the window's events and whenever the
// window manager tells new extents (on X11 the wait hears that itself; see
// FrameTold). Hiding the window ends the wait, and so does a newer wait on
// the same window. No wait ends by time.
//
// `sizing` says who sizes the window once it is shown. A window the user
// sizes (Sizing::User) is left alone once its size changes. A window only
// the program sizes (Sizing::Program: a fixed-size message box that settles
// its layout late) is placed again for each new size, while it stands where
// it was put.
enum class Sizing { User, Program };
void WhenFramed(QWidget* window, Placement place, Sizing sizing = Sizing::User,
                FrameReading read = PlatformFrame);

// The window manager has told new frame extents for `window`, which may
// come with no event of the window's own: a wait on it looks again.
void FrameTold(QWidget* window);

// Gives `window` a client area of `client` inside `frame`, and moves it so
// that the whole stands in the centre of its screen: the frame's corner at
// (screen size - outer) / 2, a negative coordinate taken as 0. Returns that
// outer rectangle.
QRect CentreOnScreen(QWidget* window, QSize client, QMargins frame = {});

// The outer size of `inner` inside `frame`.
QSize Framed(QSize inner, QMargins frame);

// `device`, in the screen's pixels, in the window's own pixels at `ratio`
// screen pixels to one of the window's. Each total (left and right, top
// and bottom) is rounded once, so that the framed window is as large as
// the screen can show it: openbox's 1, 1, 20, 5 at ratio 2 is 1, 0, 10, 3
// (1 and 13 in all), not 1, 1, 10, 3.
QMargins InWindowPixels(QMargins device, qreal ratio);

}  // namespace falomir::ui
