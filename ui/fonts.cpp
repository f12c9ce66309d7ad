#include "ui/fonts.h"

#include <QStringList>
#include <map>
#include <tuple>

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
    // One QFont per family, size and slant, shared by every control that
    // uses it, so each is matched and loaded once. Kept past the
    // application's end: nothing is destroyed after the font cache.
    static auto& fonts = *new std::map<std::tuple<QString, int, bool>, QFont>;
    auto found = fonts.find({family, pixels, italic});
    if (found == fonts.end()) {
        QFont font(family);
        font.setPixelSize(pixels);
        font.setItalic(italic);
        found = fonts.emplace(std::tuple{family, pixels, italic}, font).first;
    }
    return found->second;
}

}  // namespace falomir::ui
