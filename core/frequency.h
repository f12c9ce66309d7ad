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

// Reads the input text and unit; for a selected unit writes czest and dlugo
// and puts the focus back into the input; then writes podzi, oznac and nomen
// (also with no unit selected, from the frequency of the last run). Any
// failure shows "błąd" instead, changes no text and leaves the focus where
// it is. Never throws.
// Returns what the run did: whether it ended in the message, and the result
// lines it wrote.
RunOutcome ComputeFromFrequency(CalculatorView& view, FrequencyQuantities& quantities);

}  // namespace falomir
