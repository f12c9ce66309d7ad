// Scaling by a power of ten through three tables of extended powers.
#pragma once

#include "core/extended.h"

namespace falomir {

// Exponents whose magnitude reaches this are refused by ParseNumber.
inline constexpr int kMaxDecimalExponent = 5120;

// value * 10^n (n > 0) or value / 10^-n (n < 0), |n| < kMaxDecimalExponent,
// by up to three table entries in turn: 10^(a mod 32), 10^(32 * ((a / 32)
// mod 16)) and 10^(512 * (a / 512)) with a = |n|; each entry is the extended
// value nearest its power of ten, each step rounded to extended.
Extended ScaleByPowerOfTen(Extended value, int n);

}  // namespace falomir
