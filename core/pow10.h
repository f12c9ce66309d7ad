// Scaling by a power of ten through three tables of extended powers.
#pragma once

#include "core/extended.h"

namespace falomir {

namespace pow10_table {
#include "core/pow10_table.inc"
}  // namespace pow10_table

// Exponents whose magnitude reaches this are refused by ParseNumber.
inline constexpr int kMaxDecimalExponent = 5120;

// value * 10^n (n > 0) or value / 10^-n (n < 0), |n| < kMaxDecimalExponent,
// by up to three table entries in turn: 10^(a mod 32), 10^(32 * ((a / 32)
// mod 16)) and 10^(512 * (a / 512)) with a = |n|; each entry is the extended
// value nearest its power of ten, each step rounded to extended.
// Inline: both text conversions call it on every number, and a call passes
// the 80-bit value through memory both ways.
inline Extended ScaleByPowerOfTen(Extended value, int n) {
    const int a = n < 0 ? -n : n;
    const Extended small = pow10_table::kPow10Small[a % 32];
    const int medium = (a / 32) % 16;
    const int large = a / 512;
    if (n > 0) {
        value *= small;
        if (medium != 0) {
            value *= pow10_table::kPow10Medium[medium];
        }
        if (large != 0) {
            value *= pow10_table::kPow10Large[large];
        }
    } else if (n < 0) {
        value /= small;
        if (medium != 0) {
            value /= pow10_table::kPow10Medium[medium];
        }
        if (large != 0) {
            value /= pow10_table::kPow10Large[large];
        }
    }
    return value;
}

}  // namespace falomir
