// Writing a number with its unit into a result label of a calculator.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/extended.h"
#include "core/views.h"

namespace falomir {

// Room for the unit after the number; the units are " Hz" to " GHz" and
// " mm" to " km".
inline constexpr std::size_t kMaxUnitText = 16;

// Writes FormatNumber(value) followed by `unit` (such as " kHz") into
// `field`. The text is put together on the stack: a run writes several of
// these, and none needs a string on the heap.
void SetNumberText(CalculatorView& view, CalculatorField field, Extended value,
                   std::string_view unit);

}  // namespace falomir
