// Frequency to wavelength: the frequency window's computation.
#pragma once

#include "core/real48.h"
#include "core/views.h"

namespace falomir {

// Units of the frequency window, by index of its unit buttons.
enum FrequencyUnit { kHertz = 0, kKilohertz = 1, kMegahertz = 2, kGigahertz = 3 };

// What the computation keeps from one run to the next, for the life of the
// window: never reset.
struct FrequencyQuantities {
    double F = 0.0;  // the frequency in hertz
    Real48 L;        // the wavelength in metres
};

// Reads the input text and unit, writes czest, dlugo, podzi, oznac, nomen in
// that order and puts the focus back into the input; any failure shows
// "błąd" instead and changes no text. Never throws.
void ComputeFromFrequency(CalculatorView& view, FrequencyQuantities& quantities);

}  // namespace falomir
