#include "ui/icon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace falomir::ui {

QIcon ProgramIcon() {
    QIcon icon(QStringLiteral(":/icons/falomir.xpm"));
    for (const int side : {16, 24, 48, 64}) {
        icon.addPixmap(ProgramPicture(QSize(side, side), 1));
    }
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
