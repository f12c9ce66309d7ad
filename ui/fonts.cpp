#include "ui/fonts.h"

#include <QStringList>

namespace falomir::ui {

void InstallFontSubstitutes() {
    static const bool installed = [] {
        // Each list is tried in order; the first installed face wins.
        // P052 and Z003 (fonts-urw-base35) have the proportions of the
        // originals; Z003 at 35 px gives the main menu title its 256 px.
        QFont::insertSubstitutions(kBookAntiqua, {QStringLiteral("P052")});
        QFont::insertSubstitutions(kCorsiva, {QStringLiteral("Z003")});
        // Liberation Sans at 11 px is 13 px from ascent to descent, the
        // height of the windows' one-line label rows.
        QFont::insertSubstitutions(
            kSansSerif, {QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                         QStringLiteral("DejaVu Sans")});
        // A hand-drawn display face for the About window's title.
        QFont::insertSubstitutions(kCherry, {QStringLiteral("Cabin Sketch")});
        return true;
    }();
    (void)installed;
}

QFont PixelFont(const QString& family, int pixels, bool italic) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setItalic(italic);
    return font;
}

}  // namespace falomir::ui
