// The window manager's frame round a top-level window, and centring on it.
// The frame is known only once the window manager has framed the shown
// window, and some tell its extents after the window's last event (openbox,
// for a message box), so a wait for it cannot rely on events alone.
#pragma once

#include <QMargins>
#include <QSize>
#include <functional>

class QWidget;

namespace falomir::ui {

// What the window manager has told of the frame round `window`: the width
// of each side, or null while it has told nothing.
using FrameReading = std::function<QMargins(const QWidget& window)>;
// The reading of the platform (X11: the _NET_FRAME_EXTENTS property).
QMargins PlatformFrame(const QWidget& window);

// Calls `framed` with the frame's extents as soon as they are known for the
// shown `window`, and again whenever they change within its first second
// (the first reading may be taken against an earlier size): it looks at
// once, on each of the window's events, and, because the extents may come
// with no event at all, every 25 ms for a second. Hiding the window ends the
// wait, and so does a newer wait on the same window.
void WhenFramed(QWidget* window, std::function<void(QMargins frame)> framed,
                FrameReading read = PlatformFrame);

// Moves `window` so that an outer size of `outer` stands in the centre of
// its screen: its frame at (screen size - outer) / 2, a negative coordinate
// taken as 0.
void CentreOnScreen(QWidget* window, QSize outer);

// The outer size of `inner` inside `frame`.
QSize Framed(QSize inner, QMargins frame);

}  // namespace falomir::ui
