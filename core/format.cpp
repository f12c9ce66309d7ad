#include "core/format.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/invariant.h"
#include "core/pow10.h"
#include "core/separator.h"

namespace falomir {

namespace {

constexpr int kSignificantDigits = 15;

// The digits d1 d2 ... of the value 0.d1 d2 ... * 10^exponent.
struct Digits {
    // At most 15 digits; the rest is room for block copies.
    std::array<char, 32> d{};
    int count = 0;
    int exponent = 0;
};

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr std::uint64_t kTenPow9 = 1000000000;
constexpr std::uint64_t kTenPow15 = 1000000 * kTenPow9;
constexpr std::uint64_t kTenPow17 = 100 * kTenPow15;
constexpr std::uint64_t kTenPow18 = 1000 * kTenPow15;

// The two digits of n < 100.
inline const char* Pair(std::uint32_t n) {
    return &kDigitPairs[std::size_t{2} * n];
}

// The nine digits of n < 10^9, leading zeros included: one digit and four
// pairs, independent of one another so that the divisions overlap.
inline void PutNineDigits(std::uint32_t n, char* out) {
    const std::uint32_t rest = n % 100000000;
    const std::uint32_t high = rest / 10000;
    const std::uint32_t low = rest % 10000;
    out[0] = static_cast<char>('0' + n / 100000000);
    std::memcpy(out + 1, Pair(high / 100), 2);
    std::memcpy(out + 3, Pair(high % 100), 2);
    std::memcpy(out + 5, Pair(low / 100), 2);
    std::memcpy(out + 7, Pair(low % 100), 2);
}

// The six digits of n < 10^6, leading zeros included.
inline void PutSixDigits(std::uint32_t n, char* out) {
    const std::uint32_t high = n / 10000;
    const std::uint32_t low = n % 10000;
    std::memcpy(out, Pair(high), 2);
    std::memcpy(out + 2, Pair(low / 100), 2);
    std::memcpy(out + 4, Pair(low % 100), 2);
}

// x rounded to a whole number, ties to even, as an integer, for
// 0 <= x < 2^63 - 1/2: x + 2^63 lies where the extended spacing is 1, so the
// addition itself rounds, and the sum's 64-bit significand is 2^63 plus the
// whole number. One addition instead of frndint (the slowest step of the
// formatting), and cheaper than llrint's call or a cast, which switches the
// rounding mode to truncation and back.
std::uint64_t RoundToInteger(Extended x) {
    constexpr std::uint64_t kTwoPow63 = std::uint64_t{1} << 63;
    return BitsOf(x + static_cast<Extended>(kTwoPow63)).significand - kTwoPow63;
}

// Below this a scaled value is rounded by RoundToInteger; at or above it (an
// exponent estimate one too low) by rint, before its division by ten.
constexpr Extended kRoundsAsInteger = 9e18L;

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

// The digits of |value| (normal, non-zero), whose unbiased binary exponent
// is k: 17 to 19 leading digits, rounded half up on the 16th to at most 15,
// without trailing zeros.
Digits LeadingDigits(Extended magnitude, int k) {
    // 19728 / 65536 is log10(2) from below.
    int exponent = ((k * 19728) >> 16) + 1;
    // The scaled value rounded to a whole number; from 10^18 up, divided by
    // ten (in extended) and rounded again.
    const Extended scaled = ScaleByPowerOfTen(magnitude, 18 - exponent);
    std::uint64_t whole = 0;
    if (scaled < kRoundsAsInteger) {
        whole = RoundToInteger(scaled);
        if (whole >= kTenPow18) {
            whole = RoundToInteger(static_cast<Extended>(whole) / 10);
            ++exponent;
        }
    } else {
        whole = RoundToInteger(RoundToWhole(scaled) / 10);
        ++exponent;
    }
    // 18 digits; 17 when the estimate was one too high, 19 when the rounding
    // after the division reached 10^18.
    const int count = whole >= kTenPow18 ? 19 : whole >= kTenPow17 ? 18 : 17;
    FALOMIR_ASSERT(whole >= kTenPow17 / 10);
    exponent -= 18 - count;
    // The first 15 digits, and whether the 16th is 5 or more.
    std::uint64_t top = 0;
    bool round_up = false;
    switch (count) {
        case 17:
            top = whole / 100;
            round_up = whole % 100 >= 50;
            break;
        case 18:
            top = whole / 1000;
            round_up = whole % 1000 >= 500;
            break;
        default:
            top = whole / 10000;
            round_up = whole % 10000 >= 5000;
            break;
    }
    if (round_up) {
        ++top;
    }
    Digits digits;
    if (top == kTenPow15) {  // nines carried out of the first digit
        digits.d[0] = '1';
        digits.count = 1;
        digits.exponent = exponent + 1;
        return digits;
    }
    PutSixDigits(static_cast<std::uint32_t>(top / kTenPow9), digits.d.data());
    PutNineDigits(static_cast<std::uint32_t>(top % kTenPow9), digits.d.data() + 6);
    digits.count = kSignificantDigits;
    digits.exponent = exponent;
    DropTrailingZeros(digits);
    return digits;
}

// Writes into a buffer with room to spare, so that digits and zeros go in
// blocks of 16 bytes whatever their count, without a loop or a call. The
// longest text is 26 bytes; a block of 16 may start at byte 19.
class Writer {
  public:
    static constexpr std::size_t kBlock = 16;

    Writer(char* out, std::size_t capacity) : chars_(out), capacity_(capacity) {}
    void Put(char c) {
        FALOMIR_ASSERT(size_ < capacity_);
        chars_[size_++] = c;
    }
    void Put(std::string_view text) {
        if (text.size() == 1) {
            Put(text[0]);
            return;
        }
        for (char c : text) {
            Put(c);
        }
    }
    // Digits from..from+n of `digits`, a whole block copied.
    void PutDigits(const Digits& digits, int from, int n) {
        FALOMIR_ASSERT(n >= 0 && static_cast<std::size_t>(n) <= kBlock);
        FALOMIR_ASSERT(from >= 0 && from + n <= digits.count);
        FALOMIR_ASSERT(static_cast<std::size_t>(from) + kBlock <= digits.d.size());
        FALOMIR_ASSERT(size_ + kBlock <= capacity_);
        std::memcpy(&chars_[size_], &digits.d[static_cast<std::size_t>(from)], kBlock);
        size_ += static_cast<std::size_t>(n);
    }
    void Zeros(int n) {
        FALOMIR_ASSERT(n >= 0 && static_cast<std::size_t>(n) <= kBlock);
        FALOMIR_ASSERT(size_ + kBlock <= capacity_);
        std::memset(&chars_[size_], '0', kBlock);
        size_ += static_cast<std::size_t>(n);
    }
    // 1 <= n <= 9999, without leading zeros.
    void PutSmall(int n) {
        FALOMIR_ASSERT(n >= 1 && n <= 9999);
        const auto pair = [this](int p) {
            FALOMIR_ASSERT(size_ + 2 <= capacity_);
            std::memcpy(&chars_[size_], Pair(static_cast<std::uint32_t>(p)), 2);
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
    std::size_t capacity_;
    std::size_t size_ = 0;
};

}  // namespace

NumberText FormatNumberText(Extended value, std::string_view separator) {
    // A separator is one character: at most four bytes of UTF-8.
    separator = separator.substr(0, 4);
    NumberText text;
    static_assert(sizeof text.chars_ >= 19 + Writer::kBlock);
    Writer out(text.chars_.data(), text.chars_.size());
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
        const Digits digits =
            LeadingDigits(Abs(value), bits.biased_exponent() - ExtendedBits::kBias);
        FALOMIR_ASSERT(digits.count >= 1 && digits.count <= kSignificantDigits);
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
                out.PutDigits(digits, 0, count);
            } else if (count <= e) {
                out.PutDigits(digits, 0, count);
                out.Zeros(e - count);
            } else {
                out.PutDigits(digits, 0, e);
                out.Put(separator);
                out.PutDigits(digits, e, count - e);
            }
        } else {
            out.Put(digits.d[0]);
            if (count > 1) {
                out.Put(separator);
                out.PutDigits(digits, 1, count - 1);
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
    FALOMIR_ASSERT(out.size() <= kMaxNumberText);
    text.size_ = out.size();
    return text;
}

std::string FormatNumber(Extended value) {
    return std::string(FormatNumberText(value, DecimalSeparator()).view());
}

}  // namespace falomir
