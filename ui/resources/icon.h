// The program's icon and the About window's picture of it.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace falomir::ui {

// The program's icon: every window's title bar shows it. Its pictures are
// drawn at build time (ui/resources/icons/icons.cmake): at 32 x 32 it is
// ui/resources/icons/falomir.xpm pixel for pixel; 16, 24, 48 and 64 (a title bar at
// scale 2, a launcher) come from the same picture's SVG.
QIcon ProgramIcon();

// The title bar's icon for a dialog border, which shows none: a blank
// 16 x 16 picture (without one, the window manager shows the program's).
QIcon DialogBorderIcon();

// The program's picture stretched to `size` at `ratio` device pixels per
// pixel, reduced from its 256 x 256 picture, so it stays sharp on any screen
// up to four times the usual density.
QPixmap ProgramPicture(QSize size, qreal ratio);

}  // namespace falomir::ui
