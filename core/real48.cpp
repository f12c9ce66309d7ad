#include "core/real48.h"

#include "core/errors.h"

namespace falomir {

namespace {

constexpr int kReal48Bias = 129;
constexpr std::uint64_t kDiscardedHalf = std::uint64_t{1} << 23;  // weight of bit 23
constexpr int kFractionBits = 39;

}  // namespace

Real48 StoreReal48(Extended value) {
    const ExtendedBits bits = BitsOf(value);
    if (bits.zero_or_subnormal()) {
        return {};
    }
    if (bits.not_finite_number() && bits.biased_exponent() != 0x7FFF) {
        throw EInvalidOp("unnormal operand");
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
        throw EOverflow("Real48 overflow");
    }
    const std::uint64_t fraction = (significand >> 24) & ((std::uint64_t{1} << kFractionBits) - 1);
    const std::uint32_t high =
        static_cast<std::uint32_t>(fraction >> 8) | (bits.negative() ? 0x80000000U : 0U);
    Real48 stored;
    stored.bytes = {
        static_cast<std::uint8_t>(e),          static_cast<std::uint8_t>(fraction & 0xFF),
        static_cast<std::uint8_t>(high),       static_cast<std::uint8_t>(high >> 8),
        static_cast<std::uint8_t>(high >> 16), static_cast<std::uint8_t>(high >> 24)};
    return stored;
}

Extended ReadReal48(Real48 stored) {
    const int e = stored.bytes[0];
    if (e == 0) {
        return 0.0L;
    }
    const std::uint32_t high = static_cast<std::uint32_t>(stored.bytes[2]) |
                               static_cast<std::uint32_t>(stored.bytes[3]) << 8 |
                               static_cast<std::uint32_t>(stored.bytes[4]) << 16 |
                               static_cast<std::uint32_t>(stored.bytes[5]) << 24;
    const std::uint64_t fraction =
        static_cast<std::uint64_t>(high & 0x7FFFFFFFU) << 8 | stored.bytes[1];
    // The integer bit, then the 39 fraction bits at the top of the significand.
    const std::uint64_t significand = std::uint64_t{1} << 63 | fraction << 24;
    const int biased = e - kReal48Bias + ExtendedBits::kBias;
    const auto sign = static_cast<std::uint16_t>((high & 0x80000000U) != 0 ? 0x8000U : 0U);
    return FromBits(static_cast<std::uint16_t>(sign | biased), significand);
}

}  // namespace falomir
