// Wavelength to frequency: the wavelength window's computation.
#pragma once

#include "core/real48.h"
#include "core/views.h"

namespace falomir {

// Units of the wavelength window, by index of its unit buttons.
enum WavelengthUnit { kMillimetre = 0, kCentimetre = 1, kMetre = 2, kKilometre = 3 };

// What the computation keeps from one run to the next, for the life of the
// window: never reset.
struct WavelengthQuantities {
    double W = 0.0;  // the wavelength, as typed and then in metres
    Real48 F;        // the frequency in hertz
};

// Reads (and for a value not above zero rewrites to "ZERO") the input text,
// echoes the wavelength in metres into dlugo, writes the frequency and the
// band, and puts the focus back into the input. A failure keeps what the run
// wrote before it; if that includes the echo, czest, podzi, oznac and nomen
// are cleared, so that the new echo does not stand beside an earlier run's
// results. It then shows "BŁĄD !!!" and asks for the focus. Never throws.
// Returns what the run did: whether it ended in the message, and the result
// lines it wrote.
RunOutcome ComputeFromWavelength(CalculatorView& view, WavelengthQuantities& quantities);

}  // namespace falomir
