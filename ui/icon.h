// The program's icon and the About window's picture of it.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace falomir::ui {

// The program's icon: every window's title bar shows it. At 32 x 32 it is
// ui/icons/falomir.xpm pixel for pixel; every other size (a title bar at
// scale 2, a launcher's 48 or 64) is drawn from the same picture's SVG.
QIcon ProgramIcon();

// The program's picture stretched to `size`, drawn from the SVG at
// `ratio` device pixels per pixel, so it stays sharp on any screen.
QPixmap ProgramPicture(QSize size, qreal ratio);

}  // namespace falomir::ui
