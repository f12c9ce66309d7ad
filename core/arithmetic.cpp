#include "core/arithmetic.h"

#include <cmath>

#include "core/errors.h"

namespace falomir {

double StoreDouble(Extended value) {
    const auto stored = static_cast<double>(value);
    if (std::isnan(stored)) {
        throw EInvalidOp("invalid operation");
    }
    if (std::isinf(stored)) {
        throw EOverflow("double overflow");
    }
    return stored;
}

Extended Divide(Extended dividend, Extended divisor) {
    if (divisor == 0) {
        if (dividend == 0 || std::isnan(dividend)) {
            throw EInvalidOp("invalid operation");
        }
        throw EZeroDivide("division by zero");
    }
    const Extended quotient = dividend / divisor;
    if (std::isnan(quotient)) {
        throw EInvalidOp("invalid operation");
    }
    if (std::isinf(quotient) && !std::isinf(dividend)) {
        throw EOverflow("extended overflow");
    }
    return quotient;
}

}  // namespace falomir
