// The nine metric radio bands: the calculators' table and the reference
// window's table.
#pragma once

#include <array>
#include <string_view>

#include "core/extended.h"
#include "core/views.h"

namespace falomir {

// A row of the calculators' table: lower < f <= upper (row 1 also includes
// its lower limit 3000 Hz).
struct CalculatorBand {
    Extended lower_hz;
    Extended upper_hz;
    std::string_view podzi;
    std::string_view oznac;
    std::string_view nomen;
};

extern const std::array<CalculatorBand, 9> kCalculatorBands;

// Writes podzi, oznac and nomen of every row whose interval holds f; writes
// nothing outside 3000 <= f <= 3e12.
void ClassifyBand(CalculatorView& view, Extended f);

struct ReferenceBand {
    std::string_view name;  // the list item
    std::string_view zakre;
    std::string_view oznac;
    std::string_view nomen;
    std::string_view zast1;
    std::string_view zast2;
};

extern const std::array<ReferenceBand, 9> kReferenceBands;

// Writes zakre, oznac, nomen, zast1 and zast2 of the selected item's row.
void ShowBandReference(BandReferenceView& view);

}  // namespace falomir
