#include "core/parse.h"

#include <cmath>
#include <cstdint>

#include "core/errors.h"
#include "core/pow10.h"
#include "core/separator.h"

namespace falomir {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void Fail() {
    throw EConvertError("not a number");
}

// Exponent digits are read only while the exponent is below this.
constexpr int kExponentReadLimit = 500;

}  // namespace

Extended ParseNumber(std::string_view text, std::string_view separator) {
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

    Extended value = 0;
    // Counts fraction digits; wide enough for any text that fits in memory.
    std::int64_t decimal_exponent = 0;
    bool consumed = false;
    for (; i < end && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        consumed = true;
    }
    if (!separator.empty() && text.substr(i).starts_with(separator)) {
        i += separator.size();
        consumed = true;
        for (; i < end && IsDigit(text[i]); ++i) {
            value = value * 10 + (text[i] - '0');
            --decimal_exponent;
        }
    }
    if (!consumed) {
        Fail();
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
        Fail();
    }

    if (decimal_exponent <= -kMaxDecimalExponent || decimal_exponent >= kMaxDecimalExponent) {
        Fail();
    }
    if (decimal_exponent != 0) {
        value = ScaleByPowerOfTen(value, static_cast<int>(decimal_exponent));
    }
    if (std::isinf(value)) {
        Fail();
    }
    return negative ? -value : value;
}

Extended ParseNumber(std::string_view text) {
    return ParseNumber(text, DecimalSeparator());
}

}  // namespace falomir
