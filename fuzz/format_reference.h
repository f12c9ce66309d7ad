// The number formatter as it stood before its integer rounding (commit
// 7b3d8f5), kept only as the reference that tools compare the product's
// FormatNumberText with, byte for byte. Not part of the program.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/extended.h"
#include "core/pow10.h"

namespace falomir::reference {

namespace {

constexpr int kSignificantDigits = 15;
constexpr Extended kTenPow18 = 1e18L;  // exact in 64 bits

// The digits d1 d2 ... of the value 0.d1 d2 ... * 10^exponent.
struct Digits {
    // 18 digits, or 19 for 10^18 itself; the rest is room for block copies.
    std::array<char, 32> d{};
    int count = 0;
    int exponent = 0;
};

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// x rounded to a whole number, ties to even. rint rounds like nearbyint in
// the default rounding mode, without nearbyint's save and restore of the
// floating-point environment (which cost more than all the rest of the
// formatting); the inexact flag it may raise is read by nothing.
Extended RoundToWhole(Extended x) {
    return std::rint(x);
}

constexpr std::uint64_t kTenPow9 = 1000000000;
constexpr std::uint64_t kTenPow18Integer = kTenPow9 * kTenPow9;

// The nine digits of n < 10^9, leading zeros included: one digit and four
// pairs, independent of one another so that the divisions overlap.
inline void PutNineDigits(std::uint32_t n, char* out) {
    const std::uint32_t rest = n % 100000000;
    const std::uint32_t high = rest / 10000;
    const std::uint32_t low = rest % 10000;
    out[0] = static_cast<char>('0' + n / 100000000);
    std::memcpy(out + 1, &kDigitPairs[2 * (high / 100)], 2);
    std::memcpy(out + 3, &kDigitPairs[2 * (high % 100)], 2);
    std::memcpy(out + 5, &kDigitPairs[2 * (low / 100)], 2);
    std::memcpy(out + 7, &kDigitPairs[2 * (low % 100)], 2);
}

// A whole number 0 <= x < 2^63 as an integer: x + 2^63 is exact, and its
// 64-bit significand is 2^63 + x. Cheaper than llrint's call, and than a
// cast, which switches the rounding mode to truncation and back.
std::uint64_t WholeToInteger(Extended x) {
    constexpr std::uint64_t kTwoPow63 = std::uint64_t{1} << 63;
    return BitsOf(x + static_cast<Extended>(kTwoPow63)).significand - kTwoPow63;
}

// The 17 or 18 leading decimal digits of |value| (normal, non-zero), whose
// unbiased binary exponent is k.
Digits LeadingDigits(Extended magnitude, int k) {
    Digits digits;
    // 19728 / 65536 is log10(2) from below.
    digits.exponent = ((k * 19728) >> 16) + 1;
    Extended x = RoundToWhole(ScaleByPowerOfTen(magnitude, 18 - digits.exponent));
    if (x >= kTenPow18) {
        x /= 10;
        ++digits.exponent;
    }
    std::uint64_t whole = WholeToInteger(RoundToWhole(x));
    // 18 digits with leading zeros, and one more if the rounding reached 10^18.
    char* out = digits.d.data();
    if (whole >= kTenPow18Integer) {
        *out++ = static_cast<char>('0' + whole / kTenPow18Integer);
        whole %= kTenPow18Integer;
    }
    PutNineDigits(static_cast<std::uint32_t>(whole / kTenPow9), out);
    PutNineDigits(static_cast<std::uint32_t>(whole % kTenPow9), out + 9);
    int count = static_cast<int>(out - digits.d.data()) + 18;
    int zeros = 0;
    while (zeros < count - 1 && digits.d[zeros] == '0') {
        ++zeros;
    }
    if (zeros > 0) {
        count -= zeros;
        std::memmove(digits.d.data(), digits.d.data() + zeros, static_cast<std::size_t>(count));
    }
    // The estimate was one too high when only 17 digits came out.
    digits.exponent -= 18 - count;
    digits.count = count;
    return digits;
}

// Drops trailing zeros, keeping at least one digit; eight at a time first
// (typed values such as 7 or 0,5 have fourteen).
void DropTrailingZeros(Digits& digits) {
    constexpr std::uint64_t kEightZeros = 0x3030303030303030;
    while (digits.count > 8) {
        std::uint64_t last = 0;
        std::memcpy(&last, &digits.d[static_cast<std::size_t>(digits.count - 8)], 8);
        if (last != kEightZeros) {
            break;
        }
        digits.count -= 8;
    }
    while (digits.count > 1 && digits.d[digits.count - 1] == '0') {
        --digits.count;
    }
}

// Rounds half up on d16 to at most 15 digits, dropping trailing zeros.
void RoundToSignificant(Digits& digits) {
    if (digits.count <= kSignificantDigits) {
        DropTrailingZeros(digits);
        return;
    }
    const bool round_up = digits.d[kSignificantDigits] >= '5';
    digits.count = kSignificantDigits;
    if (round_up) {
        while (digits.count > 0 && digits.d[digits.count - 1] == '9') {
            --digits.count;  // carries out of 9: dropped
        }
        if (digits.count == 0) {
            digits.d[0] = '1';
            digits.count = 1;
            ++digits.exponent;
            return;
        }
        ++digits.d[digits.count - 1];
        return;
    }
    DropTrailingZeros(digits);
}

// Writes into a buffer with room to spare, so that digits and zeros go in
// blocks of 16 bytes whatever their count, without a loop or a call. The
// longest text is 26 bytes; a block of 16 may start at byte 19.
class Writer {
  public:
    explicit Writer(char* out) : chars_(out) {}
    void Put(char c) { chars_[size_++] = c; }
    void Put(std::string_view text) {
        if (text.size() == 1) {
            Put(text[0]);
            return;
        }
        for (char c : text) {
            Put(c);
        }
    }
    // n <= 16 characters from `from`, which has 16 readable bytes.
    void PutBlock(const char* from, int n) {
        std::memcpy(&chars_[size_], from, 16);
        size_ += static_cast<std::size_t>(n);
    }
    void Zeros(int n) {
        std::memset(&chars_[size_], '0', 16);
        size_ += static_cast<std::size_t>(n);
    }
    // 1 <= n <= 9999, without leading zeros.
    void PutSmall(int n) {
        const auto pair = [this](int p) {
            std::memcpy(&chars_[size_], &kDigitPairs[2 * p], 2);
            size_ += 2;
        };
        if (n >= 1000) {
            pair(n / 100);
            pair(n % 100);
        } else if (n >= 100) {
            Put(static_cast<char>('0' + n / 100));
            pair(n % 100);
        } else if (n >= 10) {
            pair(n);
        } else {
            Put(static_cast<char>('0' + n));
        }
    }
    std::size_t size() const { return size_; }

  private:
    char* chars_;
    std::size_t size_ = 0;
};

}  // namespace

// The text in a buffer of its own, with the room the block copies need.
struct ReferenceText {
    std::array<char, 48> chars_{};
    std::size_t size_ = 0;
    std::string_view view() const { return {chars_.data(), size_}; }
};

inline ReferenceText FormatNumberText(Extended value, std::string_view separator) {
    // A separator is one character: at most four bytes of UTF-8.
    separator = separator.substr(0, 4);
    ReferenceText text;
    static_assert(sizeof text.chars_ >= 19 + 16);
    Writer out(text.chars_.data());
    const ExtendedBits bits = BitsOf(value);
    if (bits.zero_or_subnormal()) {
        out.Put('0');
    } else if (bits.not_finite_number()) {
        // No computation produces these; show them rather than digits.
        const bool infinity = bits.biased_exponent() == 0x7FFF && bits.significand << 1 == 0;
        if (infinity && bits.negative()) {
            out.Put('-');
        }
        out.Put(infinity ? "INF" : "NAN");
    } else {
        Digits digits =
            LeadingDigits(std::fabs(value), bits.biased_exponent() - ExtendedBits::kBias);
        RoundToSignificant(digits);
        const char* d = digits.d.data();
        const int count = digits.count;
        const int e = digits.exponent;

        if (bits.negative()) {
            out.Put('-');
        }
        if (e >= -3 && e <= 15) {
            if (e <= 0) {
                out.Put('0');
                out.Put(separator);
                out.Zeros(-e);
                out.PutBlock(d, count);
            } else if (count <= e) {
                out.PutBlock(d, count);
                out.Zeros(e - count);
            } else {
                out.PutBlock(d, e);
                out.Put(separator);
                out.PutBlock(d + e, count - e);
            }
        } else {
            out.Put(d[0]);
            if (count > 1) {
                out.Put(separator);
                out.PutBlock(d + 1, count - 1);
            }
            out.Put('E');
            int power = e - 1;
            if (power < 0) {
                out.Put('-');
                power = -power;
            }
            out.PutSmall(power);
        }
    }
    text.size_ = out.size();
    return text;
}

}  // namespace falomir::reference
