// Turns the program's pixel icon into the PNG that icon themes expect.
//   falomir-icon-png INPUT OUTPUT
#include <QImage>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: falomir-icon-png INPUT OUTPUT\n", stderr);
        return 2;
    }
    const QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "falomir-icon-png: cannot read %s\n", argv[1]);
        return 1;
    }
    if (!image.convertToFormat(QImage::Format_ARGB32)
             .save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "falomir-icon-png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
