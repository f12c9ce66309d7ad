// The start-up yardstick that shows what the program's main window shows,
// in plain Qt: the title in the 35 px italic face, the three tool lines in
// the 16 px face inside their etched frames, and the two buttons with their
// stock glyphs, at the same places and sizes, in the window's 11 px face.
// Only QLabel, QFrame and QPushButton; no font substitutes, icon or other
// window. Whatever the program spends beyond this is its own.
#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

#include "bench/first_paint.h"

namespace {

QFont Face(const char* family, int pixels, bool italic = false) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setItalic(italic);
    return font;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Falomir"));
    window.setFont(Face("Liberation Sans", 11));
    window.resize(384, 293);

    for (const int top : {152, 112, 72}) {
        auto* frame = new QFrame(&window);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        frame->setGeometry(8, top, 361, 33);
    }
    const QFont line_face = Face("P052", 16);
    const struct {
        int top, width;
        const char16_t* text;
    } lines[] = {{80, 340, u"Znam częstotliwość i chcę obliczyć długość fali."},
                 {120, 340, u"Znam długość fali i chcę obliczyć częstotliwość."},
                 {160, 268, u"Chcę zobaczyć podział metryczny fal."}};
    for (const auto& line : lines) {
        auto* label = new QLabel(QString::fromUtf16(line.text), &window);
        label->setFont(line_face);
        label->setGeometry(16, line.top, line.width, 20);
    }
    auto* title = new QLabel(QStringLiteral("Co chcesz wykonać ?"), &window);
    title->setFont(Face("Z003", 35, true));
    title->setGeometry(24, 16, 256, 43);

    const struct {
        int left;
        QStyle::StandardPixmap glyph;
        const char* text;
    } buttons[] = {{288, QStyle::SP_DialogCancelButton, "Koniec"},
                   {208, QStyle::SP_DialogHelpButton, "O mnie"}};
    for (const auto& button : buttons) {
        auto* push = new QPushButton(window.style()->standardIcon(button.glyph),
                                     QString::fromLatin1(button.text), &window);
        push->setIconSize(QSize(18, 18));
        push->setGeometry(button.left, 232, 75, 25);
    }

    new falomir::bench::QuitAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}
