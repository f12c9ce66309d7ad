#include "ui/resources/icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStyle>
#include <array>
#include <cstddef>

namespace falomir::ui {

namespace {

QString Picture(int side) {
    return QStringLiteral(":/icons/falomir-%1.png").arg(side);
}

// The icon's pictures, each read from its PNG the first time something
// asks for it: a window that is hidden or has no title bar never does, and
// on X each shown window's title bar asks for every size, once for all.
class ProgramIconEngine final : public QIconEngine {
  public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/) override {
        const std::size_t index = Best(size);
        QPixmap& loaded = pictures_.at(index);
        if (loaded.isNull()) {
            loaded = QPixmap(Picture(kSides.at(index)));
        }
        QPixmap picture = loaded;
        if (picture.width() > size.width() || picture.height() > size.height()) {
            picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            picture = QApplication::style()->generatedIconPixmap(mode, picture, nullptr);
        }
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatio();
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        const int side = kSides.at(Best(size));
        const QSize picture(side, side);
        if (side > size.width() || side > size.height()) {
            return picture.scaled(size, Qt::KeepAspectRatio);
        }
        return picture;
    }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        QList<QSize> sizes;
        for (const int side : kSides) {
            sizes.append(QSize(side, side));
        }
        return sizes;
    }

    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

    QString key() const override { return QStringLiteral("falomir-program-icon"); }

  private:
    // The sizes every window offers the window manager.
    static constexpr std::array<int, 5> kSides = {16, 24, 32, 48, 64};

    // The smallest picture that covers `size`, else the largest, as Qt's
    // own icons choose.
    static std::size_t Best(const QSize& size) {
        for (std::size_t i = 0; i < kSides.size(); ++i) {
            if (kSides.at(i) >= size.width() && kSides.at(i) >= size.height()) {
                return i;
            }
        }
        return kSides.size() - 1;
    }

    std::array<QPixmap, kSides.size()> pictures_;
};

}  // namespace

QIcon ProgramIcon() {
    // One icon for the program, not one per window: every window and the
    // application share it and so its pictures. Never destroyed, as its
    // pictures may not outlive the application's graphics.
    static const QIcon& icon = *new QIcon(new ProgramIconEngine);
    return icon;
}

QIcon DialogBorderIcon() {
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

QPixmap ProgramPicture(QSize size, qreal ratio) {
    const QSize pixels(qRound(size.width() * ratio), qRound(size.height() * ratio));
    QPixmap picture = QPixmap::fromImage(
        QImage(Picture(256)).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

}  // namespace falomir::ui
