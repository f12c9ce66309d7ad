// The working precision: the x87 80-bit double-extended format.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

namespace falomir {

// Every product, quotient and comparison is formed in this type, rounded to
// nearest with ties to even.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::is_iec559 &&
                  std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "Falomir needs long double to be the x87 80-bit extended format");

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

inline ExtendedBits BitsOf(Extended value) {
    ExtendedBits bits{};
    std::memcpy(&bits.significand, &value, sizeof bits.significand);
    std::memcpy(&bits.sign_exponent, reinterpret_cast<const unsigned char*>(&value) + 8,
                sizeof bits.sign_exponent);
    return bits;
}

inline Extended FromBits(std::uint16_t sign_exponent, std::uint64_t significand) {
    Extended value = 0;
    std::memcpy(&value, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &sign_exponent, sizeof sign_exponent);
    return value;
}

}  // namespace falomir
