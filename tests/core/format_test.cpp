// FormatNumber: 15 significant digits, fixed notation from 0.0001 up to
// below 10^15, scientific notation outside. Every table runs with ",", "."
// and a non-ASCII separator; "%" in an expected text stands for it.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "tests/core/test_support.h"

namespace falomir {
namespace {

using testing::Bits;
using testing::ScopedDecimalSeparator;
using testing::WithSeparator;

struct FormatCase {
    Bits value;
    std::string_view expected;  // "%" is the decimal separator
};

constexpr FormatCase kBasic[] = {
    {{0x4001, 0xE000000000000000}, "7"},
    {{0x4001, 0xF000000000000000}, "7%5"},
    {{0x3FFE, 0x8000000000000000}, "0%5"},
    {{0x4005, 0xC800000000000000}, "100"},
    {{0xBFF7, 0xA3D70A3D70A3D70A}, "-0%005"},  // extended nearest to -0.005
    {{0xBFF7, 0xA3D70A3D70A3D800}, "-0%005"},  // double nearest to -0.005
    {{0x3FFB, 0xCCCCCCCCCCCCCCCD}, "0%1"},
    {{0x3FFD, 0xAAAAAAAAAAAAAAAB}, "0%333333333333333"},  // 1/3
    {{0x3FFE, 0xAAAAAAAAAAAAAAAB}, "0%666666666666667"},  // 2/3
    {{0x4005, 0xF6E978D4FDF3B646}, "123%456"},
    {{0x402D, 0xE0910C1BBEF20000}, "123456789012345"},  // 15 digits, all shown
    {{0xC14B, 0x924D692CA61BE758}, "-1E100"},
};

// Where fixed notation ends: 0.0001 <= |value| < 10^15, judged after the
// rounding to 15 digits.
constexpr FormatCase kNotation[] = {
    {{0x3FF1, 0xD1B71758E219652C}, "0%0001"},               // nearest to 0.0001
    {{0x3FF1, 0xD1B71758E219652B}, "0%0001"},               // one step below, rounds up to it
    {{0x3FF1, 0xD1B71758E21802FE}, "9%99999999999994E-5"},  // below, and stays below
    {{0x3FF2, 0x81725B672EE3425A}, "0%00012345"},
    {{0x3FEE, 0xA7C5AC471B478423}, "1E-5"},
    {{0x402D, 0xB5E620F480000000}, "100000000000000"},  // 10^14
    {{0x4030, 0xE35FA9319FFFC000}, "999999999999999"},
    {{0x4030, 0xE35FA9319FFFF800}, "1E15"},  // 10^15 - 1/8 rounds to 10^15
    {{0x4030, 0xE35FA931A0000000}, "1E15"},
    {{0x4034, 0x8E1BC9BF04000000}, "1E16"},
    {{0x4042, 0xD8D726B7177A8000}, "2%5E20"},
    {{0x4031, 0x8C5AA79157580000}, "1%23456789012346E15"},  // 1234567890123456
};

// The sixteenth digit decides, half up; a carry out of 9 drops the digit.
// The digits come from an 18-digit integer, so a value whose 16th to 18th
// digits are 4999... rounds up.
constexpr FormatCase kRounding[] = {
    {{0x4030, 0xE35FA931A0010000}, "1E15"},                 // 1000000000000004
    {{0x4030, 0xE35FA931A0014000}, "1%00000000000001E15"},  // ...005: half goes up
    {{0x4030, 0xE35FA931A003C000}, "1%00000000000002E15"},  // ...015
    {{0x4030, 0xE35FA931A0064000}, "1%00000000000003E15"},  // ...025: up, not to even
    {{0x4031, 0xE35FA9319FFFE000}, "2E15"},                 // 1999999999999999
    {{0x3FFE, 0xFFFFFFFFFFFFFFEE}, "1"},                    // 0.999999999999999999
    // Nearest to 1.0000000000000049999: 18 digits ...0500, so it rounds up.
    {{0x3FFF, 0x800000000000B424}, "1%00000000000001"},
    {{0x403E, 0xFFFFFFFFFFFFFFFF}, "1%84467440737096E19"},  // 2^64 - 1
};

// Zero, subnormals, and the ends of the extended, double and Real48 ranges.
constexpr FormatCase kExtremes[] = {
    {{0x0000, 0x0000000000000000}, "0"},
    {{0x8000, 0x0000000000000000}, "0"},  // negative zero has no sign
    {{0x0000, 0x0000000000000001}, "0"},  // smallest subnormal
    {{0x0000, 0x7FFFFFFFFFFFFFFF}, "0"},  // largest subnormal
    {{0x8000, 0x7FFFFFFFFFFFFFFF}, "0"},
    {{0x0001, 0x8000000000000000}, "3%36210314311209E-4932"},  // smallest normal
    {{0x7FFE, 0xFFFFFFFFFFFFFFFF}, "1%18973149535723E4932"},   // largest
    {{0xFFFE, 0xFFFFFFFFFFFFFFFF}, "-1%18973149535723E4932"},
    {{0x43FE, 0xFFFFFFFFFFFFF800}, "1%79769313486232E308"},   // largest double
    {{0x3C01, 0x8000000000000000}, "2%2250738585072E-308"},   // smallest normal double
    {{0x3BCD, 0x8000000000000000}, "4%94065645841247E-324"},  // smallest subnormal double
    {{0x407D, 0xFFFFFFFFFF000000}, "1%70141183460314E38"},    // largest Real48
    {{0x3F7F, 0x8000000000000000}, "2%93873587705572E-39"},   // smallest Real48
};

// For some magnitudes below 10^-200 the exponent estimate is one too high
// and only 17 digits come out; the estimate is then lowered.
constexpr FormatCase kExponentEstimate[] = {
    {{0x3D56, 0x802A1901F1941000}, "9%98E-206"},  // the double nearest to 9.98e-206
    {{0x3D56, 0x802A1901F1940D98}, "9%98E-206"},  // the extended nearest to it
    {{0x0C17, 0x9C3D73864F3805C0}, "1E-4000"},
};

class FormatNumberTest : public ::testing::TestWithParam<std::string_view> {
  protected:
    void ExpectTexts(std::span<const FormatCase> cases) {
        for (const FormatCase& c : cases) {
            SCOPED_TRACE(::testing::PrintToString(c.value));
            EXPECT_EQ(FormatNumber(c.value.value()), WithSeparator(c.expected, GetParam()));
        }
    }

  private:
    ScopedDecimalSeparator separator_{GetParam()};
};

TEST_P(FormatNumberTest, Basic) {
    ExpectTexts(kBasic);
}
TEST_P(FormatNumberTest, FixedAndScientific) {
    ExpectTexts(kNotation);
}
TEST_P(FormatNumberTest, RoundingToFifteenDigits) {
    ExpectTexts(kRounding);
}
TEST_P(FormatNumberTest, Extremes) {
    ExpectTexts(kExtremes);
}
TEST_P(FormatNumberTest, ExponentEstimateOneTooHigh) {
    ExpectTexts(kExponentEstimate);
}

// The explicit-separator form gives the same text as the shared separator.
TEST_P(FormatNumberTest, ExplicitSeparator) {
    EXPECT_EQ(FormatNumberText(7.25L, GetParam()).view(), WithSeparator("7%25", GetParam()));
    EXPECT_EQ(FormatNumberText(-0.0025L, GetParam()).view(), WithSeparator("-0%0025", GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Separators, FormatNumberTest, ::testing::ValuesIn(testing::kSeparators),
                         [](const auto& info) { return testing::SeparatorName(info.param); });

// The longest texts, with a separator of four UTF-8 bytes (U+10300), fit
// the formatter's buffer, and the parser reads them with that separator. The
// 15-digit text of the smallest normal lies below it and reads back as a
// subnormal.
TEST(FormatNumberLongest, FourByteSeparator) {
    constexpr std::string_view kWide = "\U00010300";
    ScopedDecimalSeparator separator(kWide);
    const struct {
        Bits value;
        std::string_view text;
        Bits read_back;
    } cases[] = {
        {{0xBFF2, 0x81742DF0C05AD9DE}, "-0%000123456789012345", {0xBFF2, 0x81742DF0C05AD9DE}},
        {{0x8001, 0x8000000000000000}, "-3%36210314311209E-4932", {0x8000, 0x7FFFFFFFFFFFDA6D}},
        {{0xFFFE, 0xFFFFFFFFFFFFFFFF}, "-1%18973149535723E4932", {0xFFFE, 0xFFFFFFFFFFFF9518}},
    };
    for (const auto& c : cases) {
        const std::string text = WithSeparator(c.text, kWide);
        EXPECT_EQ(FormatNumber(c.value.value()), text);
        EXPECT_EQ(testing::BitsOfValue(testing::Ok(ParseNumber(text))), c.read_back);
    }
}

}  // namespace
}  // namespace falomir
