// The windows' font families and the faces that stand in for them here.
//
// Controls name the designed families ("MS Sans Serif", "Book Antiqua",
// "Monotype Corsiva", "Cherry"); InstallFontSubstitutes() maps each one to
// a look-alike face installed from Debian's font packages, so the mapping
// lives in this one place. Sizes are always pixel sizes.
#pragma once

#include <QFont>
#include <QString>

namespace falomir::ui {

inline const QString kSansSerif = QStringLiteral("MS Sans Serif");
inline const QString kBookAntiqua = QStringLiteral("Book Antiqua");
inline const QString kCorsiva = QStringLiteral("Monotype Corsiva");
inline const QString kCherry = QStringLiteral("Cherry");

// Idempotent; every window calls it before it sets its fonts.
void InstallFontSubstitutes();

// `family` at exactly `pixels` pixels high.
QFont PixelFont(const QString& family, int pixels, bool italic = false);

}  // namespace falomir::ui
