#include "core/arithmetic.h"

#include <cmath>

namespace falomir {

Checked<double> TryStoreDouble(Extended value) {
    const auto stored = static_cast<double>(value);
    if (std::isnan(stored)) {
        return {.failure = Failure::kInvalidOp};
    }
    if (std::isinf(stored)) {
        return {.failure = Failure::kOverflow};
    }
    return {.value = stored};
}

double StoreDouble(Extended value) {
    return ValueOrThrow(TryStoreDouble(value));
}

Checked<Extended> TryDivide(Extended dividend, Extended divisor) {
    if (divisor == 0) {
        if (dividend == 0 || std::isnan(dividend)) {
            return {.failure = Failure::kInvalidOp};
        }
        return {.failure = Failure::kZeroDivide};
    }
    const Extended quotient = dividend / divisor;
    if (std::isnan(quotient)) {
        return {.failure = Failure::kInvalidOp};
    }
    if (std::isinf(quotient) && !std::isinf(dividend)) {
        return {.failure = Failure::kOverflow};
    }
    return {.value = quotient};
}

Extended Divide(Extended dividend, Extended divisor) {
    return ValueOrThrow(TryDivide(dividend, divisor));
}

}  // namespace falomir
