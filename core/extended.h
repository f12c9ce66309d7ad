// The working precision: the x87 80-bit double-extended format.
//
// Where long double is that format (x86 with GCC or Clang) Extended is long
// double, so every step is one x87 instruction; elsewhere it is SoftExtended,
// which gives the same bits in integer arithmetic. FALOMIR_SOFT_EXTENDED
// chooses the software type on x86 too, so that the whole core can be run on
// it against the hardware. The hardware stays the default on x86: parsing a
// typed number, formatting one and a whole computation take several times
// longer in software (make bench shows both), and the x87 is what the
// software type is proven against.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "core/soft_extended.h"

namespace falomir {

// Every product, quotient and comparison is formed in this type, rounded to
// nearest with ties to even.
#ifdef FALOMIR_SOFT_EXTENDED
using Extended = SoftExtended;
#else
using Extended = long double;

static_assert(std::numeric_limits<Extended>::is_iec559 &&
                  std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "long double is not the x87 80-bit extended format: build with "
              "FALOMIR_SOFT_EXTENDED (CMake chooses it by itself on such platforms)");
#endif

// The fields of an extended value: the 64-bit significand with its explicit
// integer bit (bit 63) and the 16-bit word of sign and biased exponent.
struct ExtendedBits {
    std::uint64_t significand;
    std::uint16_t sign_exponent;

    static constexpr int kBias = 16383;

    bool negative() const { return (sign_exponent & 0x8000U) != 0; }
    int biased_exponent() const { return sign_exponent & 0x7FFF; }
    // Zero or subnormal: no integer bit, exponent field 0.
    bool zero_or_subnormal() const { return biased_exponent() == 0; }
    // Infinity, NaN, or an unnormal (a non-zero exponent without the integer
    // bit, which the x87 refuses as an operand).
    bool not_finite_number() const {
        return biased_exponent() == 0x7FFF || (biased_exponent() != 0 && (significand >> 63) == 0);
    }
};

#if LDBL_MANT_DIG == 64
inline ExtendedBits BitsOf(long double value) {
    ExtendedBits bits{};
    std::memcpy(&bits.significand, &value, sizeof bits.significand);
    std::memcpy(&bits.sign_exponent, reinterpret_cast<const unsigned char*>(&value) + 8,
                sizeof bits.sign_exponent);
    return bits;
}
#endif

inline ExtendedBits BitsOf(SoftExtended value) {
    return {value.significand(), value.sign_exponent()};
}

// The value with these fields. In a constant expression only zero and
// normal values can be made as long double (from their significand and a
// power of two); at run time any pattern.
constexpr Extended FromBits(std::uint16_t sign_exponent, std::uint64_t significand) {
#ifdef FALOMIR_SOFT_EXTENDED
    return SoftExtended::FromFields(sign_exponent, significand);
#else
    {
        if (std::is_constant_evaluated()) {
            Extended value = static_cast<Extended>(significand);
            constexpr Extended kTwoPow64 = 0x1p64L;
            int e = (sign_exponent & 0x7FFF) - ExtendedBits::kBias - 63;
            for (; e >= 64; e -= 64) {
                value *= kTwoPow64;
            }
            for (; e <= -64; e += 64) {
                value /= kTwoPow64;
            }
            for (; e > 0; --e) {
                value *= 2;
            }
            for (; e < 0; ++e) {
                value /= 2;
            }
            return (sign_exponent & 0x8000) != 0 ? -value : value;
        }
        Extended value = 0;
        std::memcpy(&value, &significand, sizeof significand);
        std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &sign_exponent,
                    sizeof sign_exponent);
        return value;
    }
#endif
}

// The few functions of the working value the core needs, for either type.
// NaN: a NaN or a pattern that is no number (what compares unordered).
inline bool IsNaN(long double x) {
    return std::isnan(x);
}
inline bool IsInf(long double x) {
    return std::isinf(x);
}
inline long double Abs(long double x) {
    return std::fabs(x);
}
// The nearest whole number, ties to even.
inline long double RoundToWhole(long double x) {
    return std::rint(x);
}
constexpr bool IsNaN(SoftExtended x) {
    return x.IsNaN();
}
constexpr bool IsInf(SoftExtended x) {
    return x.IsInf();
}
constexpr SoftExtended Abs(SoftExtended x) {
    return x.Abs();
}
constexpr SoftExtended RoundToWhole(SoftExtended x) {
    return x.RoundToWhole();
}

}  // namespace falomir
