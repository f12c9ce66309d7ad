// The two stores on arbitrary extended values, and Real48 reads on
// arbitrary six bytes, against oracles built from libm:
//   StoreReal48  zero below 2^-128, EOverflow from 2^127 up, otherwise the
//                value rounded half away from zero to 40 bits, laid out as
//                exponent byte, fraction and sign;
//   StoreDouble  the nearest double, ties to even, EOverflow when that is
//                beyond the largest double;
//   ReadReal48   exact, and storing what it read gives the same bytes;
// and a failing store leaves its target as it was.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/numbers.h"

namespace {

using falomir::Extended;
using falomir::Real48;

std::uint16_t g_sign_exponent;
std::uint64_t g_significand;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_stores: %s\n  pattern %04x:%016llx\n", what, g_sign_exponent,
                 static_cast<unsigned long long>(g_significand));
    std::abort();
}

void Require(bool holds, const char* what) {
    if (!holds) {
        Fail(what);
    }
}

// The Real48 layout, decoded independently of ReadReal48.
Extended Decode(const Real48& r) {
    if (r.bytes[0] == 0) {
        return 0;
    }
    const std::uint32_t word =
        static_cast<std::uint32_t>(r.bytes[2]) | static_cast<std::uint32_t>(r.bytes[3]) << 8 |
        static_cast<std::uint32_t>(r.bytes[4]) << 16 | static_cast<std::uint32_t>(r.bytes[5]) << 24;
    const std::uint64_t fraction = static_cast<std::uint64_t>(word & 0x7FFFFFFFU) << 8 | r.bytes[1];
    const Extended magnitude =
        std::ldexp(1.0L + std::ldexp(static_cast<Extended>(fraction), -39), r.bytes[0] - 129);
    return (word >> 31) != 0 ? -magnitude : magnitude;
}

void CheckReal48(Extended value) {
    const Real48 previous{{0x81, 0x12, 0x34, 0x56, 0x78, 0x1A}};  // 1.something
    Real48 target = previous;
    const falomir::Checked<Real48> store = falomir::StoreReal48(value);
    const bool overflow = store.failure == falomir::Failure::EOverflow;
    Require(overflow || store.ok(), "Real48: a store failed with another kind than EOverflow");
    (void)falomir::Assign(target, store);

    // Expected: the magnitude rounded half away from zero to 40 bits.
    Extended rounded = 0;
    const bool number =
        std::isfinite(value) && value != 0 && (falomir::BitsOf(value).biased_exponent() != 0);
    if (number) {
        const int k = std::ilogb(value);
        rounded = std::ldexp(std::round(std::ldexp(std::fabs(value), 39 - k)), k - 39);
    }
    if (std::isinf(value) || rounded >= 0x1p127L) {
        Require(overflow, "Real48: no EOverflow from 2^127 up");
        Require(target == previous, "Real48: a failing store changed its target");
        return;
    }
    Require(!overflow, "Real48: EOverflow below 2^127");
    if (rounded < 0x1p-128L) {
        Require(target == Real48{}, "Real48: below 2^-128 not stored as six zero bytes");
        return;
    }
    const Extended expected = std::signbit(value) ? -rounded : rounded;
    Require(Decode(target) == expected, "Real48: not the value rounded to 40 bits");
    Require(falomir::ReadReal48(target) == expected, "Real48: read back differs from its bytes");
    const Extended half_unit = std::ldexp(1.0L, std::ilogb(value) - 40);
    Require(std::fabs(falomir::ReadReal48(target) - value) <= half_unit,
            "Real48: more than half a unit of the 40-bit significand away");
}

void CheckDouble(Extended value) {
    const double previous = 12.5;
    double target = previous;
    const falomir::Checked<double> store = falomir::StoreDouble(value);
    const bool overflow = store.failure == falomir::Failure::EOverflow;
    Require(overflow || store.ok(), "double: a store failed with another kind than EOverflow");
    (void)falomir::Assign(target, store);
    // Halfway between the largest double and 2^1024, ties to even go up.
    constexpr Extended kOverflowFrom = 0x1p1024L - 0x1p970L;
    if (std::fabs(value) >= kOverflowFrom) {
        Require(overflow, "double: no EOverflow beyond the largest double");
        Require(target == previous, "double: a failing store changed its target");
        return;
    }
    Require(!overflow, "double: EOverflow within range");
    Require(std::signbit(target) == std::signbit(value), "double: wrong sign");
    // No double is nearer, and a tie went to the even significand. The
    // differences are exact in extended.
    const Extended error = std::fabs(value - target);
    for (double neighbour : {std::nextafter(target, -DBL_MAX), std::nextafter(target, DBL_MAX)}) {
        if (neighbour == target) {
            continue;
        }
        const Extended other = std::fabs(value - neighbour);
        Require(error <= other, "double: not the nearest double");
        if (error == other) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &target, sizeof bits);
            Require((bits & 1) == 0, "double: a tie did not go to even");
        }
    }
}

void CheckRead(const std::uint8_t* bytes) {
    Real48 stored;
    std::memcpy(stored.bytes.data(), bytes, stored.bytes.size());
    const Extended value = falomir::ReadReal48(stored);
    Require(value == Decode(stored), "Real48: read is not the exact value of the bytes");
    const falomir::Checked<Real48> stored_again = falomir::StoreReal48(value);
    if (!stored_again.ok()) {
        Fail("Real48: storing a value read from a Real48 failed");
    }
    const Real48 again = stored_again.value;
    const Real48 canonical = stored.bytes[0] == 0 ? Real48{} : stored;
    Require(again == canonical, "Real48: storing what was read changed the bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 10) {
        return 0;
    }
    std::memcpy(&g_significand, data, sizeof g_significand);
    std::memcpy(&g_sign_exponent, data + 8, sizeof g_sign_exponent);
    const int exponent = g_sign_exponent & 0x7FFF;
    const bool integer_bit = (g_significand >> 63) != 0;
    // Unnormals, pseudo-infinities and pseudo-NaNs are no values: no
    // arithmetic produces them. NaN stores fail as invalid, outside this check.
    const bool value_pattern = exponent == 0 || integer_bit;
    const Extended value = falomir::FromBits(g_sign_exponent, g_significand);
    if (value_pattern && !std::isnan(value)) {
        CheckReal48(value);
        CheckDouble(value);
    }
    if (size >= 16) {
        CheckRead(data + 10);
    }
    return 0;
}
