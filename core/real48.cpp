#include "core/real48.h"

#include <bit>
#include <cstring>

namespace falomir {

namespace {

constexpr int kReal48Bias = 129;
constexpr std::uint64_t kDiscardedHalf = std::uint64_t{1} << 23;  // weight of bit 23
constexpr int kFractionBits = 39;
constexpr int kDoubleBias = 1023;

}  // namespace

Checked<Real48> StoreReal48(Extended value) {
    const ExtendedBits bits = BitsOf(value);
    if (bits.zero_or_subnormal()) {
        return {};
    }
    if (bits.not_finite_number() && bits.biased_exponent() != 0x7FFF) {
        return {.failure = Failure::EInvalidOp};  // an unnormal operand
    }
    int exponent = bits.biased_exponent() - ExtendedBits::kBias;
    std::uint64_t significand = bits.significand + kDiscardedHalf;
    if (significand < bits.significand) {  // carried out of bit 63: 1.0 * 2^(exponent + 1)
        significand = std::uint64_t{1} << 63;
        ++exponent;
    }
    const int e = exponent + kReal48Bias;
    if (e <= 0) {
        return {};
    }
    if (e > 255) {
        return {.failure = Failure::EOverflow};
    }
    const std::uint64_t fraction = (significand >> 24) & ((std::uint64_t{1} << kFractionBits) - 1);
    const std::uint32_t high =
        static_cast<std::uint32_t>(fraction >> 8) | (bits.negative() ? 0x80000000U : 0U);
    Real48 stored;
    stored.bytes = {
        static_cast<std::uint8_t>(e),          static_cast<std::uint8_t>(fraction & 0xFF),
        static_cast<std::uint8_t>(high),       static_cast<std::uint8_t>(high >> 8),
        static_cast<std::uint8_t>(high >> 16), static_cast<std::uint8_t>(high >> 24)};
    return {.value = stored};
}

// Every Real48 is a double (40 significant bits, exponents well inside the
// double range), so the value is put together as a double in an integer
// register and widened. Writing the 80-bit value from its parts instead goes
// through memory and stalls the load that reads it back.
Extended ReadReal48(Real48 stored) {
    std::uint64_t raw = 0;
    std::memcpy(&raw, stored.bytes.data(), stored.bytes.size());
    const auto e = static_cast<int>(raw & 0xFF);
    if (e == 0) {
        return 0.0L;
    }
    const std::uint64_t fraction = (raw >> 8) & ((std::uint64_t{1} << kFractionBits) - 1);
    const std::uint64_t sign = (raw >> 47) & 1;
    const std::uint64_t biased = static_cast<std::uint64_t>(e) + (kDoubleBias - kReal48Bias);
    const std::uint64_t bits = sign << 63 | biased << 52 | fraction << (52 - kFractionBits);
    return std::bit_cast<double>(bits);
}

}  // namespace falomir
