/*
 * Narrows and divides extended values, turning NaN and overflow into a Failure that the caller
 * reads from the returned Checked.
 */
#include "core/arithmetic.h"

#include <cmath>

namespace falomir {

Checked<double> StoreDouble(Extended value) {
    const auto stored = static_cast<double>(value);
    if (std::isnan(stored)) {
        return {.failure = Failure::EInvalidOp};
    }
    if (std::isinf(stored)) {
        return {.failure = Failure::EOverflow};
    }
    return {.value = stored};
}

Checked<Extended> Divide(Extended dividend, Extended divisor) {
    if (divisor == 0) {
        // Tested before EZeroDivide is chosen, so NaN over zero also counts as an invalid
        // operation.
        if (dividend == 0 || IsNaN(dividend)) {
            return {.failure = Failure::EInvalidOp};
        }
        return {.failure = Failure::EZeroDivide};
    }
    const Extended quotient = dividend / divisor;
    if (IsNaN(quotient)) {
        return {.failure = Failure::EInvalidOp};
    }
    // An infinite dividend over a finite divisor is returned as a value, not reported as overflow.
    if (IsInf(quotient) && !IsInf(dividend)) {
        return {.failure = Failure::EOverflow};
    }
    return {.value = quotient};
}

}  // namespace falomir
