#include "ui/icon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace falomir::ui {

QIcon ProgramIcon() {
    // Drawn once for the program, not once per window: every window and the
    // application share this one icon. Never destroyed, as its pictures may
    // not outlive the application's graphics.
    static const QIcon& icon = *[] {
        auto* built = new QIcon(QStringLiteral(":/icons/falomir.xpm"));
        for (const int side : {16, 24, 48, 64}) {
            built->addPixmap(ProgramPicture(QSize(side, side), 1));
        }
        return built;
    }();
    return icon;
}

QPixmap ProgramPicture(QSize size, qreal ratio) {
    QPixmap picture(QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)));
    picture.fill(Qt::transparent);
    {
        QSvgRenderer artwork(QStringLiteral(":/icons/falomir.svg"));
        QPainter painter(&picture);
        artwork.render(&painter, QRectF(QPointF(0, 0), picture.size()));
    }
    picture.setDevicePixelRatio(ratio);
    return picture;
}

}  // namespace falomir::ui
