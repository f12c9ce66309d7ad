/*
 * Splits the exponent's magnitude into three table indexes: n = -1000 gives 8, 15 and 1, so value
 * is divided by 10^8, 10^480 and 10^512 in turn.
 */
#include "core/pow10.h"

#include <cstdlib>

namespace falomir {

namespace {
#include "core/pow10_table.inc"
}  // namespace

Extended ScaleByPowerOfTen(Extended value, int n) {
    const int a = std::abs(n);
    const Extended small = kPow10Small[a % 32];
    const int medium = (a / 32) % 16;
    const int large = a / 512;
    if (n > 0) {
        value *= small;
        if (medium != 0) {
            value *= kPow10Medium[medium];
        }
        if (large != 0) {
            value *= kPow10Large[large];
        }
    } else if (n < 0) {
        // Divides by the positive power, because negative powers of ten have no exact binary form.
        value /= small;
        if (medium != 0) {
            value /= kPow10Medium[medium];
        }
        if (large != 0) {
            value /= kPow10Large[large];
        }
    }
    return value;
}

}  // namespace falomir
