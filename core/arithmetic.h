// Stores and checked operations on the working precision, and the inexact
// decimal constants.
#pragma once

#include "core/errors.h"
#include "core/extended.h"

namespace falomir {

// The nearest extended values to 0.001, 0.01, 1e-6 and 1e-9 (not the
// nearest doubles): products with them are rounded once to extended.
inline constexpr Extended kMilli = FromBits(0x3FF5, 0x83126E978D4FDF3B);
inline constexpr Extended kCenti = FromBits(0x3FF8, 0xA3D70A3D70A3D70A);
inline constexpr Extended kMicro = FromBits(0x3FEB, 0x8637BD05AF6C69B6);
inline constexpr Extended kNano = FromBits(0x3FE1, 0x89705F4136B4A597);

// The speed of light in m/s, exact.
inline constexpr Extended kSpeedOfLight = 3e8L;

// Rounds to the nearest double, ties to even. Fails with EOverflow when the
// rounded magnitude exceeds the largest double; tiny values become
// subnormal or zero.
//   StoreDouble(1e309L)  -> EOverflow
//   StoreDouble(1e-400L) -> 0.0
Checked<double> StoreDouble(Extended value);

// dividend / divisor rounded to extended. Fails with EZeroDivide for a zero
// divisor (EInvalidOp for 0/0), EOverflow when the quotient leaves the
// extended range.
Checked<Extended> Divide(Extended dividend, Extended divisor);

}  // namespace falomir
