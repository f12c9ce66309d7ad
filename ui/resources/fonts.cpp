#include "ui/resources/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <map>
#include <tuple>

namespace falomir::ui {

namespace {

// The family if it is installed, else its first installed stand-in, so the
// font names a face fontconfig has: a family it lacks costs a fallback sort
// at every load. The list of families is read once.
QString InstalledFace(const QString& family) {
    // A family that several foundries make is listed once for each, as
    // "Family [Foundry]".
    static const QStringList installed = [] {
        QStringList families = QFontDatabase::families();
        for (QString& name : families) {
            name = name.section(QStringLiteral(" ["), 0, 0);
        }
        return families;
    }();
    const auto has = [](const QString& name) {
        return installed.contains(name, Qt::CaseInsensitive);
    };
    if (!has(family)) {
        for (const QString& stand_in : QFont::substitutes(family)) {
            if (has(stand_in)) {
                return stand_in;
            }
        }
    }
    return family;
}

}  // namespace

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
        QFont font(InstalledFace(family));
        font.setPixelSize(pixels);
        font.setItalic(italic);
        found = fonts.emplace(std::tuple{family, pixels, italic}, font).first;
    }
    return found->second;
}

}  // namespace falomir::ui
