// Writes one PNG of the program icon for the icon theme.
//   falomir-icon-png INPUT SIDE OUTPUT
// An SVG input is drawn at SIDE x SIDE pixels; a pixel picture (the
// hand-drawn XPM) is taken as it is and must already be SIDE x SIDE, so a
// wrong picture fails the build instead of being scaled.
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

namespace {

QImage Render(const QString& path, int side) {
    if (!path.endsWith(QLatin1String(".svg"))) {
        return QImage(path);
    }
    QSvgRenderer artwork(path);
    if (!artwork.isValid()) {
        return {};
    }
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    artwork.render(&painter, QRectF(0, 0, side, side));
    return image;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fputs("usage: falomir-icon-png INPUT SIDE OUTPUT\n", stderr);
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    char* end = nullptr;
    const long side = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || side < 1 || side > 4096) {
        std::fprintf(stderr, "falomir-icon-png: bad size %s\n", argv[2]);
        return 2;
    }
    const QImage image = Render(input, static_cast<int>(side));
    if (image.isNull()) {
        std::fprintf(stderr, "falomir-icon-png: cannot read %s\n", argv[1]);
        return 1;
    }
    if (image.width() != side || image.height() != side) {
        std::fprintf(stderr, "falomir-icon-png: %s is %d x %d, not %ld x %ld\n", argv[1],
                     image.width(), image.height(), side, side);
        return 1;
    }
    if (!image.convertToFormat(QImage::Format_ARGB32)
             .save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "falomir-icon-png: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
