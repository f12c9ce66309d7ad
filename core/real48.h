// Real48: the six-byte real in which each calculator keeps its computed
// quantity.
//
//   byte 0      exponent e, biased by 129; e = 0 means zero
//   byte 1      fraction bits 0..7
//   bytes 2..5  little-endian word: bits 0..30 are fraction bits 8..38,
//               bit 31 is the sign
//   value       (-1)^sign * 2^(e - 129) * (1 + f / 2^39)
//
// 40 significant bits (about 12 decimal digits); magnitudes from 2^-128 to
// just below 2^127.
#pragma once

#include <array>
#include <cstdint>

#include "core/errors.h"
#include "core/extended.h"

namespace falomir {

struct Real48 {
    std::array<std::uint8_t, 6> bytes{};  // zero

    friend bool operator==(const Real48&, const Real48&) = default;
};

// Rounds half away from zero on the magnitude, to 40 significant bits.
// Magnitudes below 2^-128 (and zero, subnormals) store as zero; 2^127 or more
// after rounding (infinity and NaN too) fails with EOverflow; an unnormal
// bit pattern fails with EInvalidOp.
//   StoreReal48(7.5L)        -> {0x83, 0x00, 0x00, 0x00, 0x00, 0x70}
//   StoreReal48(0x1p-129L)   -> zero
//   StoreReal48(0x1p127L)    -> EOverflow
Checked<Real48> StoreReal48(Extended value);

// Exact; zero when the exponent byte is 0.
Extended ReadReal48(Real48 stored);

}  // namespace falomir
