// Text to number.
#pragma once

#include <string_view>

#include "core/errors.h"
#include "core/extended.h"

namespace falomir {

// Reads a decimal number with the given separator, or fails with
// EConvertError.
// Leading and trailing spaces (code 32 only) are skipped; an optional sign,
// digits, an optional separator and digits, an optional exponent "E"/"e"
// with an optional sign. Digits accumulate as value * 10 + d in extended.
// Exponent digits stop being read once the exponent reaches 500.
// See numbers.h for examples.
Checked<Extended> ParseNumber(std::string_view text, std::string_view separator);

// The same with DecimalSeparator().
Checked<Extended> ParseNumber(std::string_view text);

}  // namespace falomir
