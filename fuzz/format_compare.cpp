// FormatNumberText against the reference formatter (format_reference.h),
// byte for byte, on many 80-bit patterns:
//   - random bit patterns over every exponent, unnormals, NaNs and
//     subnormals among them;
//   - random values over the double range, where the calculators work;
//   - values next to the rounding boundaries: a 16th digit of exactly 5
//     (and their neighbours one to three units in the last place away), runs
//     of nines that carry, and the powers of ten where the exponent estimate
//     and the division by ten change.
// Each pattern is written with ",", "." and a two-byte separator in turn.
//
//   format_compare [count [seed]]      default 10^6 patterns, seed 1
//
// For 10^8 patterns build it optimised:
//   g++ -std=c++20 -O2 -I. fuzz/format_compare.cpp core/format.cpp
//       core/separator.cpp -o /tmp/format_compare
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/format.h"
#include "core/pow10.h"
#include "fuzz/format_reference.h"

namespace {

using falomir::Extended;

struct Random {
    std::uint64_t state;
    std::uint64_t Next() {  // splitmix64
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::uint64_t Below(std::uint64_t n) { return Next() % n; }
};

constexpr std::string_view kSeparators[] = {",", ".", "\u066B"};

std::uint64_t g_compared = 0;
std::uint64_t g_mismatches = 0;

void Compare(Extended value) {
    const std::string_view separator = kSeparators[g_compared % 3];
    ++g_compared;
    const falomir::NumberText ours = falomir::FormatNumberText(value, separator);
    const auto theirs = falomir::reference::FormatNumberText(value, separator);
    if (ours.view() != theirs.view()) {
        if (++g_mismatches <= 20) {
            const falomir::ExtendedBits bits = falomir::BitsOf(value);
            std::printf("mismatch {0x%04X, 0x%016llX}: \"%s\" against \"%s\"\n", bits.sign_exponent,
                        static_cast<unsigned long long>(bits.significand),
                        std::string(ours.view()).c_str(), std::string(theirs.view()).c_str());
        }
    }
}

// The value and up to three units in the last place on either side.
void CompareAround(Extended value) {
    Compare(value);
    Extended below = value;
    Extended above = value;
    for (int i = 0; i < 3; ++i) {
        below = std::nextafter(below, 0.0L);
        above = std::nextafter(above, INFINITY);
        Compare(below);
        Compare(above);
    }
}

// A random integer of exactly `digits` decimal digits (1 to 18).
std::uint64_t RandomDigits(Random& random, int digits) {
    std::uint64_t low = 1;
    for (int i = 1; i < digits; ++i) {
        low *= 10;
    }
    return low + random.Below(9 * low);
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    Random random{argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1};
    while (g_compared < count) {
        switch (random.Below(8)) {
            case 0: {  // any bit pattern
                const auto sign_exponent = static_cast<std::uint16_t>(random.Next());
                std::uint64_t significand = random.Next();
                if (random.Below(16) != 0) {
                    significand |= std::uint64_t{1} << 63;
                }
                Compare(falomir::FromBits(sign_exponent, significand));
                break;
            }
            case 1:
            case 2: {  // the double range
                const auto biased = static_cast<std::uint16_t>(16383 - 1100 + random.Below(2200));
                const auto sign = static_cast<std::uint16_t>(random.Below(2) << 15);
                Compare(falomir::FromBits(sign | biased, random.Next() | std::uint64_t{1} << 63));
                break;
            }
            case 3:
            case 4: {  // a 16th digit of 5: d1..d15 5 * 10^n
                const std::uint64_t digits = RandomDigits(random, 15) * 10 + 5;
                const int n = static_cast<int>(random.Below(9000)) - 4500;
                CompareAround(falomir::ScaleByPowerOfTen(static_cast<Extended>(digits), n));
                break;
            }
            case 5: {  // shorter values, as typed, and their neighbours
                const int length = 1 + static_cast<int>(random.Below(18));
                const int n = static_cast<int>(random.Below(700)) - 350;
                CompareAround(falomir::ScaleByPowerOfTen(
                    static_cast<Extended>(RandomDigits(random, length)), n));
                break;
            }
            case 6: {  // nines that carry: 99...9x * 10^n
                const int nines = 14 + static_cast<int>(random.Below(5));
                std::uint64_t digits = 0;
                for (int i = 0; i < nines; ++i) {
                    digits = digits * 10 + 9;
                }
                digits = digits * 10 + random.Below(10);
                const int n = static_cast<int>(random.Below(9000)) - 4500;
                CompareAround(falomir::ScaleByPowerOfTen(static_cast<Extended>(digits), n));
                break;
            }
            default: {  // powers of ten and of two across the whole range
                const int n = static_cast<int>(random.Below(9800)) - 4900;
                CompareAround(falomir::ScaleByPowerOfTen(1.0L, n));
                const int k = static_cast<int>(random.Below(32760)) - 16380;
                CompareAround(std::ldexp(1.0L, k));
                break;
            }
        }
    }
    std::printf("%llu patterns compared, %llu mismatches\n",
                static_cast<unsigned long long>(g_compared),
                static_cast<unsigned long long>(g_mismatches));
    return g_mismatches == 0 ? 0 : 1;
}
