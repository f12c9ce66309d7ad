// ParseNumber: the texts it reads, the exact extended value each one gives,
// and the texts it refuses. Every table runs with ",", "." and a non-ASCII
// separator; "%" in a row stands for the separator in use.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "tests/core/test_support.h"

namespace falomir {
namespace {

using namespace std::string_view_literals;
using testing::Bits;
using testing::BitsOfValue;
using testing::Ok;
using testing::ScopedDecimalSeparator;
using testing::WithSeparator;

struct ParseCase {
    std::string_view text;  // "%" is the decimal separator
    Bits expected;
};

// Plain texts; all of these values are exact.
constexpr ParseCase kBasic[] = {
    {"7", {0x4001, 0xE000000000000000}},
    {" 7 ", {0x4001, 0xE000000000000000}},
    {"   7", {0x4001, 0xE000000000000000}},
    {"007", {0x4001, 0xE000000000000000}},
    {"7%5", {0x4001, 0xF000000000000000}},
    {"7%", {0x4001, 0xE000000000000000}},
    {"%5", {0x3FFE, 0x8000000000000000}},
    {"%", {0x0000, 0x0000000000000000}},  // a lone separator is 0
    {"0", {0x0000, 0x0000000000000000}},
    {"+7", {0x4001, 0xE000000000000000}},
    {"-7%25", {0xC001, 0xE800000000000000}},
    {"-0", {0x8000, 0x0000000000000000}},  // the sign applies to zero too
    {"-%", {0x8000, 0x0000000000000000}},
    {"  -1%5e+2  ", {0xC006, 0x9600000000000000}},  // -150
};

// The exponent: optional sign, digits read until the value reaches 500, and
// an "E" without digits that adds nothing.
constexpr ParseCase kExponent[] = {
    {"1E", {0x3FFF, 0x8000000000000000}},
    {"1e+", {0x3FFF, 0x8000000000000000}},
    {"1e-", {0x3FFF, 0x8000000000000000}},
    {"1e- ", {0x3FFF, 0x8000000000000000}},
    {"2E3", {0x4009, 0xFA00000000000000}},
    {"%5e1", {0x4001, 0xA000000000000000}},    // 5
    {"%e5", {0x0000, 0x0000000000000000}},     // the separator alone counts as a number
    {"0e4999", {0x0000, 0x0000000000000000}},  // zero scales to zero
    {"2e-3", {0x3FF6, 0x83126E978D4FDF3B}},    // 2 / 10^3, nearest to 0.002
    {"1e-5", {0x3FEE, 0xA7C5AC471B478423}},
    {"1e27", {0x4058, 0xCECB8F27F4200F3A}},  // 10^27 is exact
    {"1e28", {0x405C, 0x813F3978F8940984}},  // the first inexact power
    {"1e500", {0x467B, 0xF9B2FF649B8695D7}},
    {"1e0500", {0x467B, 0xF9B2FF649B8695D7}},  // reading stops at 500 exactly
    {"1%5e-1", {0x3FFC, 0x999999999999999A}},  // 15 / 10^2
};

// Per-digit rounding and the three-step power-of-ten scaling, each rounded
// to extended: several of these are not the extended value nearest to the
// decimal number the text denotes.
constexpr ParseCase kRounding[] = {
    {"0%1", {0x3FFB, 0xCCCCCCCCCCCCCCCD}},
    {"0%3", {0x3FFD, 0x999999999999999A}},
    {"9007199254740993", {0x4034, 0x8000000000000400}},      // 2^53 + 1: more than a double holds
    {"18446744073709551615", {0x403E, 0xFFFFFFFFFFFFFFFF}},  // 2^64 - 1
    {"18446744073709551617", {0x403F, 0x8000000000000000}},  // 2^64 + 1 rounds to 2^64
    // Nearest would end in ...077; the digit-by-digit sum ends in ...076.
    {"123456789012345678901234567890", {0x405F, 0xC77487FB61B9F076}},
    // 10^24 * 10^64 * 10^512 in turn; nearest would end in ...B28.
    {"1e600", {0x47C8, 0x8EB39714297EFB27}},
    {"1e-400", {0x3ACE, 0x95FE7E07C91EFAFA}},
    {"1%7e-30", {0x3F9C, 0x89EB9E5F0FF83CC4}},
    {"1%8e-30", {0x3F9C, 0x92088991D4AC7C93}},
};

// The ends of the extended range: values too big for a double still parse,
// values too small become subnormal or zero without failing.
constexpr ParseCase kRange[] = {
    {"1e4931", {0x7FFB, 0xAC23C22116CBF8A3}},
    {"1e4932", {0x7FFE, 0xD72CB2A95C7EF6CD}},  // just below the largest extended
    {"1e-4931", {0x0002, 0xBE5B66ECBCE0B7B1}},
    {"1e-4950", {0x0000, 0x0000000000000003}},  // subnormal: three of the smallest steps
    {"1e-4951", {0x0000, 0x0000000000000000}},  // below half the smallest subnormal
    {"5e-4951", {0x0000, 0x0000000000000001}},  // the smallest subnormal
    {"1e-4990", {0x0000, 0x0000000000000000}},  // 499 is below 500: the 0 is read too
};

constexpr std::string_view kRefused[] = {
    // nothing, or a sign alone
    "", " ", "   ", "-", "+", "- 7", "--7", "+-7",
    // only the plain space is skipped: no tab, newline, no-break space or NUL
    "\t7", "7\t", "7\n", "\u00A07", "7\0"sv,
    // something left over after the number
    "7 5", "7%5%5", "7x", "x7", "0x10", "7e5x", "7e+-1", "7e 1", "%%",
    // an exponent with nothing before it
    "e5", "E",
    // digits of other scripts: ARABIC-INDIC and FULLWIDTH DIGIT SEVEN
    "\u0667", "\uFF17", "abc",
    // above the largest extended
    "1e4933", "1e4999", "-1e4999",
    // 499 is below 500, so the 0 is read too: 10^4990 overflows
    "1e4990",
    // reading stops at 500 and leaves the rest, whatever the value would be
    "1e5000", "1e50000", "1e-5000", "0e5000"};

class ParseNumberTest : public ::testing::TestWithParam<std::string_view> {
  protected:
    void ExpectParses(std::span<const ParseCase> cases) {
        for (const ParseCase& c : cases) {
            const std::string text = WithSeparator(c.text, GetParam());
            SCOPED_TRACE("text \"" + text + "\"");
            EXPECT_EQ(BitsOfValue(Ok(ParseNumber(text))), c.expected);
        }
    }

    // "%" in a text is the decimal separator.
    void ExpectRefuses(std::span<const std::string_view> texts) {
        for (std::string_view pattern : texts) {
            const std::string text = WithSeparator(pattern, GetParam());
            SCOPED_TRACE("text \"" + text + "\"");
            EXPECT_EQ(ParseNumber(text).failure, Failure::EConvertError);
        }
    }

  private:
    ScopedDecimalSeparator separator_{GetParam()};
};

TEST_P(ParseNumberTest, Basic) {
    ExpectParses(kBasic);
}
TEST_P(ParseNumberTest, Exponent) {
    ExpectParses(kExponent);
}
TEST_P(ParseNumberTest, Rounding) {
    ExpectParses(kRounding);
}
TEST_P(ParseNumberTest, ExtendedRange) {
    ExpectParses(kRange);
}
TEST_P(ParseNumberTest, Refused) {
    ExpectRefuses(kRefused);
}

// Texts far longer than any window would get. A decimal exponent of 5120 or
// more, which only thousands of fraction digits reach, is refused whatever
// the digits, even where the text denotes an ordinary number.
TEST_P(ParseNumberTest, LongTexts) {
    const std::string separator(GetParam());
    const std::string many_ones(5000, '1');
    const std::string fraction_5120 = "0" + separator + std::string(5119, '0') + "1";
    const std::string fraction_5119 = "0" + separator + std::string(5118, '0') + "1";
    // 10^4819 accumulated digit by digit, then scaled by 10^-5120 or 10^-5119.
    const std::string tenth_of_e300 = "0" + separator + "1" + std::string(4819, '0') + "e-300";
    const std::string tenth_of_e299 = "0" + separator + "1" + std::string(4819, '0') + "e-299";

    EXPECT_EQ(ParseNumber(many_ones).failure, Failure::EConvertError);  // the digits overflow
    EXPECT_EQ(BitsOfValue(Ok(ParseNumber(std::string(10000, '0')))), (Bits{0, 0}));
    EXPECT_EQ(BitsOfValue(Ok(ParseNumber("1" + std::string(4932, '0')))),
              (Bits{0x7FFE, 0xD72CB2A95C7EF6CD}));
    EXPECT_EQ(ParseNumber("1" + std::string(4933, '0')).failure, Failure::EConvertError);
    EXPECT_EQ(ParseNumber(fraction_5120).failure, Failure::EConvertError);
    EXPECT_EQ(BitsOfValue(Ok(ParseNumber(fraction_5119))), (Bits{0, 0}));
    EXPECT_EQ(ParseNumber(tenth_of_e300).failure, Failure::EConvertError);
    EXPECT_EQ(BitsOfValue(Ok(ParseNumber(tenth_of_e299))), (Bits{0x3C1A, 0xAB70FE17C79AC6CD}));
}

INSTANTIATE_TEST_SUITE_P(Separators, ParseNumberTest, ::testing::ValuesIn(testing::kSeparators),
                         [](const auto& info) { return testing::SeparatorName(info.param); });

// Only the separator in use is one: the others are ordinary characters that
// end the number.
TEST(ParseNumberSeparator, OtherSeparatorsAreRefused) {
    struct Case {
        std::string_view separator;
        std::string_view text;
        bool parses;  // as 7.5, or as 0 for a lone separator
    } const cases[] = {
        {",", "7,5", true},
        {",", "7.5", false},
        {",", ".", false},
        {",", "\u066B", false},
        {".", "7.5", true},
        {".", "7,5", false},
        {".", ",", false},
        {".", ".", true},
        {"\u066B", "7\u066B5", true},
        {"\u066B", "7,5", false},
        {"\u066B", "7.5", false},
        {"\u066B", "7\xD9", false},
        {"\u066B",
         "7\xAB"
         "5",
         false},  // half of the separator's UTF-8 is no separator
    };
    for (const Case& c : cases) {
        ScopedDecimalSeparator separator(c.separator);
        const std::string text(c.text);
        SCOPED_TRACE("separator \"" + std::string(c.separator) + "\", text \"" + text + "\"");
        if (!c.parses) {
            EXPECT_EQ(ParseNumber(text).failure, Failure::EConvertError);
        } else if (text.size() == c.separator.size()) {
            EXPECT_EQ(BitsOfValue(Ok(ParseNumber(text))), (Bits{0, 0}));
        } else {
            EXPECT_EQ(BitsOfValue(Ok(ParseNumber(text))), (Bits{0x4001, 0xF000000000000000}));
        }
    }
}

// The separator is one character, taken from the start of the locale's
// symbol; "." when there is no usable one.
TEST(ParseNumberSeparator, SetDecimalSeparatorTakesTheFirstCharacter) {
    const struct {
        std::string_view symbol;
        std::string_view separator;
    } cases[] = {
        {",", ","},
        {".", "."},
        {",.", ","},
        {"\u066B", "\u066B"},
        {"\u066Bx", "\u066B"},
        {"", "."},
        {"\xD9", "."},  // a lead byte without its continuation
        {"\xAB"
         "x",
         "."},  // a continuation byte where a character should start
    };
    ScopedDecimalSeparator restore(",");
    for (const auto& c : cases) {
        SCOPED_TRACE("symbol \"" + std::string(c.symbol) + "\"");
        SetDecimalSeparator(",");
        SetDecimalSeparator(c.symbol);
        EXPECT_EQ(DecimalSeparator(), c.separator);
    }
}

}  // namespace
}  // namespace falomir
