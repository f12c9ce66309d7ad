#include "core/parse.h"

#include <cmath>
#include <cstdint>

#include "core/pow10.h"
#include "core/separator.h"

namespace falomir {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr Checked<Extended> kNotANumber{.failure = Failure::EConvertError};

// Exponent digits are read only while the exponent is below this.
constexpr int kExponentReadLimit = 500;

// The digits read so far, as value * 10 + d per digit in extended. While the
// sum stays below 2^64 every such step is exact in extended, so the digits
// add up in an integer instead, which is several times quicker; only longer
// digit strings go on in extended.
class DigitAccumulator {
  public:
    // Reads the run of digits that starts at text[i]; returns how many.
    std::size_t Read(std::string_view text, std::size_t& i) {
        const std::size_t start = i;
        const std::size_t end = text.size();
        if (in_whole_) {
            for (; i < end && IsDigit(text[i]) && whole_ <= kWholeLimit; ++i) {
                whole_ = whole_ * 10 + static_cast<unsigned>(text[i] - '0');
            }
            if (i == end || !IsDigit(text[i])) {
                return i - start;
            }
            value_ = static_cast<Extended>(whole_);
            in_whole_ = false;
        }
        for (; i < end && IsDigit(text[i]); ++i) {
            value_ = value_ * 10 + (text[i] - '0');
        }
        return i - start;
    }
    Extended Value() const { return in_whole_ ? static_cast<Extended>(whole_) : value_; }

  private:
    // The largest whole for which whole * 10 + 9 is below 2^64.
    static constexpr std::uint64_t kWholeLimit = (UINT64_MAX - 9) / 10;
    std::uint64_t whole_ = 0;
    Extended value_ = 0;
    bool in_whole_ = true;
};

// Whether text[i] starts the separator; most separators are one byte.
bool AtSeparator(std::string_view text, std::size_t i, std::string_view separator) {
    if (separator.size() == 1) {
        return i < text.size() && text[i] == separator[0];
    }
    return !separator.empty() && text.substr(i).starts_with(separator);
}

}  // namespace

Checked<Extended> ParseNumber(std::string_view text, std::string_view separator) {
    std::size_t i = 0;
    const std::size_t end = text.size();
    while (i < end && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    DigitAccumulator digits;
    // Counts fraction digits; wide enough for any text that fits in memory.
    std::int64_t decimal_exponent = 0;
    bool consumed = digits.Read(text, i) != 0;
    if (AtSeparator(text, i, separator)) {
        i += separator.size();
        consumed = true;
        decimal_exponent -= static_cast<std::int64_t>(digits.Read(text, i));
    }
    Extended value = digits.Value();
    if (!consumed) {
        return kNotANumber;
    }

    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negative_exponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            negative_exponent = text[i] == '-';
            ++i;
        }
        int exponent = 0;
        for (; i < end && IsDigit(text[i]) && exponent < kExponentReadLimit; ++i) {
            exponent = exponent * 10 + (text[i] - '0');
        }
        decimal_exponent += negative_exponent ? -exponent : exponent;
    }

    while (i < end && text[i] == ' ') {
        ++i;
    }
    if (i != end) {
        return kNotANumber;
    }

    if (decimal_exponent <= -kMaxDecimalExponent || decimal_exponent >= kMaxDecimalExponent) {
        return kNotANumber;
    }
    if (decimal_exponent != 0) {
        value = ScaleByPowerOfTen(value, static_cast<int>(decimal_exponent));
    }
    if (IsInf(value)) {
        return kNotANumber;
    }
    return {.value = negative ? -value : value};
}

Checked<Extended> ParseNumber(std::string_view text) {
    return ParseNumber(text, DecimalSeparator());
}

}  // namespace falomir
