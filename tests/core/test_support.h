// Helpers shared by the core tests: exact extended values, the value of a
// step that must succeed, and a scoped decimal separator. The expected values in these tests come
// from scripts/number-model, which works them out in exact rational arithmetic;
// tests/model/live_check.py keeps that model and the core in step.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "tests/support/failure_name.h"

namespace falomir {

// gtest prints a failure kind by its name.
inline void PrintTo(Failure failure, std::ostream* out) {
    *out << testing::FailureName(failure);
}

}  // namespace falomir

namespace falomir::testing {

// The value of a step the case expects to succeed; a failure fails the test
// and names its kind.
template <typename T>
T Ok(const Checked<T>& result) {
    EXPECT_TRUE(result.ok()) << "failed with " << FailureName(result.failure);
    return result.value;
}

// An extended value spelled as its two fields, so that a case says exactly
// which value it is: the 16-bit word of sign and biased exponent and the
// 64-bit significand with its explicit integer bit.
struct Bits {
    std::uint16_t sign_exponent;
    std::uint64_t significand;

    Extended value() const { return FromBits(sign_exponent, significand); }
    friend bool operator==(const Bits&, const Bits&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Bits& bits) {
        return out << "{" << Hex(bits.sign_exponent, 4) << ", " << Hex(bits.significand, 16) << "}";
    }

    // Fixed-width hexadecimal for failure messages.
    static std::string Hex(std::uint64_t value, int digits) {
        std::string text = "0x";
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
            text += "0123456789ABCDEF"[(value >> shift) & 0xF];
        }
        return text;
    }
};

inline Bits BitsOfValue(Extended value) {
    const ExtendedBits bits = BitsOf(value);
    return {bits.sign_exponent, bits.significand};
}

// The separators every text test runs with: the two common ones and a
// non-ASCII one (U+066B ARABIC DECIMAL SEPARATOR, two bytes of UTF-8).
inline constexpr std::string_view kComma = ",";
inline constexpr std::string_view kDot = ".";
inline constexpr std::string_view kArabic = "\u066B";
inline constexpr std::array<std::string_view, 3> kSeparators = {kComma, kDot, kArabic};

inline std::string SeparatorName(std::string_view separator) {
    if (separator == kComma) {
        return "Comma";
    }
    if (separator == kDot) {
        return "Dot";
    }
    return "Arabic";
}

// Replaces every "%" in `pattern` by `separator`: table rows are written once
// and run with each separator.
inline std::string WithSeparator(std::string_view pattern, std::string_view separator) {
    std::string text;
    for (char c : pattern) {
        if (c == '%') {
            text += separator;
        } else {
            text += c;
        }
    }
    return text;
}

// Sets the process-wide decimal separator for one test and puts the previous
// one back.
class ScopedDecimalSeparator {
  public:
    explicit ScopedDecimalSeparator(std::string_view separator) : previous_(DecimalSeparator()) {
        SetDecimalSeparator(separator);
    }
    ~ScopedDecimalSeparator() { SetDecimalSeparator(previous_); }
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

  private:
    std::string previous_;
};

}  // namespace falomir::testing
