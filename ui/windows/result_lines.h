// The result lines of the windows: which label shows each, the caption in
// front of it and the name a screen reader says for it. The calculators'
// five are in the order of CalculatorField; the band reference shares
// oznac and nomen with them and adds its own three.
#pragma once

#include <QString>
#include <array>
#include <string_view>

#include "core/views.h"

namespace falomir::ui {

struct CalculatorLine {
    CalculatorField field;
    const char* label;
    const char* caption_label;
    const char* caption;  // UTF-8
    const char* spoken;   // UTF-8
    // Where the line stands in the window; the first two lines stand where
    // the window's layout puts them (0 here).
    int top;
};

inline constexpr std::array<CalculatorLine, 5> kCalculatorLines = {{
    {CalculatorField::czest, "czest", "Label3", "Częstotliwość :", "Częstotliwość", 0},
    {CalculatorField::dlugo, "dlugo", "Label4", "Długość fali :", "Długość fali", 0},
    {CalculatorField::podzi, "podzi", "P", "Podział metryczny :", "Podział metryczny", 192},
    {CalculatorField::oznac, "oznac", "Label5", "Oznaczenie :", "Oznaczenie", 216},
    {CalculatorField::nomen, "nomen", "Label6", "Nomenklatura :", "Nomenklatura", 240},
}};

inline constexpr const CalculatorLine& LineOf(CalculatorField field) {
    return kCalculatorLines[static_cast<std::size_t>(field)];
}

struct ReferenceLine {
    std::string_view label;
    const char* spoken;  // UTF-8
};

inline constexpr std::array<ReferenceLine, 3> kReferenceOnlyLines = {{
    {"zakre", "Zakres częstotliwości"},
    {"zast1", "Zastosowanie"},
    {"zast2", "Zastosowanie, ciąg dalszy"},
}};

// The line a result label shows, by the label's name ("czest" ->
// "Częstotliwość"); empty for a label that shows no result.
QString ResultLine(std::string_view label_name);

}  // namespace falomir::ui
