#include "core/format.h"

#include <cmath>
#include <cstdint>

#include "core/pow10.h"
#include "core/separator.h"

namespace falomir {

namespace {

constexpr int kSignificantDigits = 15;
constexpr Extended kTenPow18 = 1e18L;  // exact in 64 bits

// The digits d1 d2 ... of the value 0.d1 d2 ... * 10^exponent.
struct Digits {
    std::array<char, 18> d{};
    int count = 0;
    int exponent = 0;
};

// The 17 or 18 leading decimal digits of |value| (normal, non-zero).
Digits LeadingDigits(Extended magnitude) {
    const int k = BitsOf(magnitude).biased_exponent() - ExtendedBits::kBias;
    Digits digits;
    // 19728 / 65536 is log10(2) from below.
    digits.exponent = ((k * 19728) >> 16) + 1;
    Extended x = std::nearbyint(ScaleByPowerOfTen(magnitude, 18 - digits.exponent));
    if (x >= kTenPow18) {
        x /= 10;
        ++digits.exponent;
    }
    auto whole = static_cast<std::uint64_t>(std::nearbyint(x));
    char reversed[20];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    // The estimate was one too high when only 17 digits came out.
    digits.exponent -= 18 - count;
    digits.count = count;
    for (int i = 0; i < count; ++i) {
        digits.d[i] = reversed[count - 1 - i];
    }
    return digits;
}

// Rounds half up on d16 to at most 15 digits, dropping trailing zeros.
void RoundToSignificant(Digits& digits) {
    if (digits.count <= kSignificantDigits) {
        while (digits.count > 1 && digits.d[digits.count - 1] == '0') {
            --digits.count;
        }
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
    while (digits.count > 1 && digits.d[digits.count - 1] == '0') {
        --digits.count;
    }
}

class Writer {
  public:
    explicit Writer(char* out) : out_(out) {}
    void Put(char c) { out_[size_++] = c; }
    void Put(std::string_view text) {
        for (char c : text) {
            Put(c);
        }
    }
    void Zeros(int n) {
        for (int i = 0; i < n; ++i) {
            Put('0');
        }
    }
    std::size_t size() const { return size_; }

  private:
    char* out_;
    std::size_t size_ = 0;
};

}  // namespace

NumberText FormatNumberText(Extended value, std::string_view separator) {
    // A separator is one character: at most four bytes of UTF-8.
    separator = separator.substr(0, 4);
    NumberText text;
    Writer out(text.chars_.data());
    const ExtendedBits bits = BitsOf(value);
    if (bits.zero_or_subnormal()) {
        out.Put('0');
        text.size_ = out.size();
        return text;
    }
    if (bits.not_finite_number()) {
        // No computation produces these; show them rather than digits.
        const bool infinity = bits.biased_exponent() == 0x7FFF && bits.significand << 1 == 0;
        if (infinity && bits.negative()) {
            out.Put('-');
        }
        out.Put(infinity ? "INF" : "NAN");
        text.size_ = out.size();
        return text;
    }

    Digits digits = LeadingDigits(std::fabs(value));
    RoundToSignificant(digits);
    const std::string_view d(digits.d.data(), static_cast<std::size_t>(digits.count));
    const int e = digits.exponent;

    if (bits.negative()) {
        out.Put('-');
    }
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            out.Put('0');
            out.Put(separator);
            out.Zeros(-e);
            out.Put(d);
        } else if (digits.count <= e) {
            out.Put(d);
            out.Zeros(e - digits.count);
        } else {
            out.Put(d.substr(0, static_cast<std::size_t>(e)));
            out.Put(separator);
            out.Put(d.substr(static_cast<std::size_t>(e)));
        }
    } else {
        out.Put(d[0]);
        if (digits.count > 1) {
            out.Put(separator);
            out.Put(d.substr(1));
        }
        out.Put('E');
        int power = e - 1;
        if (power < 0) {
            out.Put('-');
            power = -power;
        }
        char reversed[6];
        int count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + power % 10);
            power /= 10;
        } while (power != 0);
        while (count > 0) {
            out.Put(reversed[--count]);
        }
    }
    text.size_ = out.size();
    return text;
}

std::string FormatNumber(Extended value) {
    return std::string(FormatNumberText(value, DecimalSeparator()).view());
}

}  // namespace falomir
