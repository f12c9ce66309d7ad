// FormatNumber on 80-bit patterns that hold no finite number. The
// calculators never produce them, but the formatter must not read digits
// out of them (converting an infinity to an integer is undefined).
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "core/numbers.h"

namespace falomir {
namespace {

struct Pattern {
    const char* name;
    std::uint16_t sign_exponent;
    std::uint64_t significand;
    const char* text;
};

void PrintTo(const Pattern& p, std::ostream* os) {
    *os << p.name;
}

class FormatPattern : public ::testing::TestWithParam<Pattern> {};

TEST_P(FormatPattern, GivesItsFixedText) {
    const Pattern& p = GetParam();
    EXPECT_EQ(FormatNumberText(FromBits(p.sign_exponent, p.significand), ",").view(), p.text);
}

INSTANTIATE_TEST_SUITE_P(
    NotNumbers, FormatPattern,
    ::testing::Values(Pattern{"infinity", 0x7FFF, 0x8000000000000000, "INF"},
                      Pattern{"negative_infinity", 0xFFFF, 0x8000000000000000, "-INF"},
                      Pattern{"quiet_nan", 0x7FFF, 0xC000000000000000, "NAN"},
                      Pattern{"pseudo_nan", 0xFFFF, 0x4000000000000000, "NAN"},
                      Pattern{"unnormal_one", 0x3FFF, 0x4000000000000000, "NAN"},
                      Pattern{"unnormal_zero_significand", 0x4000, 0, "NAN"},
                      // exponent field 0: formatted as the subnormal it encodes
                      Pattern{"pseudo_denormal", 0x0000, 0x8000000000000000, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace falomir
