// Storing extended values: into a Real48 (half away from zero to 40 bits,
// zero below range, EOverflow above), into a double (nearest, ties to even),
// the checked division, the inexact decimal constants and the power-of-ten
// scaling.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>

#include "core/numbers.h"
#include "tests/core/test_support.h"

namespace falomir {
namespace {

using testing::Bits;
using testing::BitsOfValue;
using testing::Ok;
using Bytes = std::array<std::uint8_t, 6>;

constexpr Bytes kZeroBytes{};

struct Real48Case {
    const char* name;
    Bits value;
    std::optional<Bytes> stored;  // none: the store overflows
    Bits read_back;               // the exact value of the stored bytes
};

// Failure messages name the case.
void PrintTo(const Real48Case& c, std::ostream* out) {
    *out << c.name;
}

// Exponent words: 0x3FFF is that of 1, 0x3F7F of 2^-128 and 0x407D of 2^126.
const Real48Case kReal48Cases[] = {
    // basic layout: exponent byte, low fraction byte, word of fraction and sign
    {"One", {0x3FFF, 0x8000000000000000}, Bytes{0x81, 0, 0, 0, 0, 0}, {0x3FFF, 0x8000000000000000}},
    {"SevenAndAHalf",
     {0x4001, 0xF000000000000000},
     Bytes{0x83, 0, 0, 0, 0, 0x70},
     {0x4001, 0xF000000000000000}},
    {"MinusSevenAndAHalf",
     {0xC001, 0xF000000000000000},
     Bytes{0x83, 0, 0, 0, 0, 0xF0},
     {0xC001, 0xF000000000000000}},
    {"FractionBytes",
     {0x3FFF, 0x923456789A000000},
     Bytes{0x81, 0x9A, 0x78, 0x56, 0x34, 0x12},
     {0x3FFF, 0x923456789A000000}},
    {"QuotientOf3e8By7e6",
     {0x4004, 0xAB6DB6DB6DB6DB6E},
     Bytes{0x86, 0x6E, 0xDB, 0xB6, 0x6D, 0x2B},
     {0x4004, 0xAB6DB6DB6E000000}},
    // rounding on bit 23: half away from zero on the magnitude
    {"BelowHalf",
     {0x3FFF, 0x80000000007FFFFF},
     Bytes{0x81, 0, 0, 0, 0, 0},
     {0x3FFF, 0x8000000000000000}},
    {"HalfGoesUpFromEven",
     {0x3FFF, 0x8000000000800000},
     Bytes{0x81, 0x01, 0, 0, 0, 0},
     {0x3FFF, 0x8000000001000000}},
    {"HalfGoesUpFromOdd",
     {0x3FFF, 0x8000000001800000},
     Bytes{0x81, 0x02, 0, 0, 0, 0},
     {0x3FFF, 0x8000000002000000}},
    {"NegativeHalfGrowsInMagnitude",
     {0xBFFF, 0x8000000000800000},
     Bytes{0x81, 0x01, 0, 0, 0, 0x80},
     {0xBFFF, 0x8000000001000000}},
    {"CarryIntoTheWord",
     {0x3FFF, 0x80FFFFFFFF800000},
     Bytes{0x81, 0, 0, 0, 0, 0x01},
     {0x3FFF, 0x8100000000000000}},
    // a carry out of the significand raises the exponent
    {"CarryRaisesExponent",
     {0x3FFF, 0xFFFFFFFFFF800000},
     Bytes{0x82, 0, 0, 0, 0, 0},
     {0x4000, 0x8000000000000000}},
    {"NegativeCarryRaisesExponent",
     {0xBFFF, 0xFFFFFFFFFF800000},
     Bytes{0x82, 0, 0, 0, 0, 0x80},
     {0xC000, 0x8000000000000000}},
    // zero and below range
    {"Zero", {0x0000, 0}, kZeroBytes, {0x0000, 0}},
    {"NegativeZero", {0x8000, 0}, kZeroBytes, {0x0000, 0}},
    {"ExtendedSubnormal", {0x0000, 0x7FFFFFFFFFFFFFFF}, kZeroBytes, {0x0000, 0}},
    {"Smallest",
     {0x3F7F, 0x8000000000000000},
     Bytes{0x01, 0, 0, 0, 0, 0},
     {0x3F7F, 0x8000000000000000}},  // 2^-128
    {"HalfOfSmallest", {0x3F7E, 0x8000000000000000}, kZeroBytes, {0x0000, 0}},
    {"BelowSmallestRoundsUpToIt",
     {0x3F7E, 0xFFFFFFFFFF800000},
     Bytes{0x01, 0, 0, 0, 0, 0},
     {0x3F7F, 0x8000000000000000}},
    {"BelowSmallestTruncates", {0x3F7E, 0xFFFFFFFFFF7FFFFF}, kZeroBytes, {0x0000, 0}},
    {"QuotientOf3e8By1e50", {0x3F75, 0x85CDF1D2F0B55495}, kZeroBytes, {0x0000, 0}},
    // the top of the range
    {"Largest",
     {0x407D, 0xFFFFFFFFFF000000},
     Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
     {0x407D, 0xFFFFFFFFFF000000}},
    {"TruncatesToLargest",
     {0x407D, 0xFFFFFFFFFF7FFFFF},
     Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
     {0x407D, 0xFFFFFFFFFF000000}},
    {"CarryOverflows", {0x407D, 0xFFFFFFFFFF800000}, std::nullopt, {}},
    {"TwoToThe127", {0x407E, 0x8000000000000000}, std::nullopt, {}},
    {"MinusTwoToThe127", {0xC07E, 0x8000000000000000}, std::nullopt, {}},
    {"QuotientOf3e8By1eMinus31", {0x4082, 0x8D0F2FBBA9BCB064}, std::nullopt, {}},
};

class Real48Test : public ::testing::TestWithParam<Real48Case> {};

TEST_P(Real48Test, StoreAndReadBack) {
    const Real48Case& c = GetParam();
    if (!c.stored) {
        EXPECT_EQ(StoreReal48(c.value.value()).failure, Failure::EOverflow);
        return;
    }
    const Real48 stored = Ok(StoreReal48(c.value.value()));
    EXPECT_EQ(stored.bytes, *c.stored);
    EXPECT_EQ(BitsOfValue(ReadReal48(stored)), c.read_back);
}

INSTANTIATE_TEST_SUITE_P(Cases, Real48Test, ::testing::ValuesIn(kReal48Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Byte 0 alone says zero, whatever the other five bytes hold.
TEST(Real48Read, ZeroExponentByteIsZero) {
    Real48 stored;
    stored.bytes = {0x00, 0xFF, 0x12, 0x34, 0x56, 0xF8};
    EXPECT_EQ(BitsOfValue(ReadReal48(stored)), (Bits{0x0000, 0}));
}

// Values read back from a Real48 keep only about twelve digits of the
// quotient; values exact in 40 bits print without noise.
TEST(Real48Read, FifteenDigitsOfAReadBack) {
    testing::ScopedDecimalSeparator separator(",");
    const auto read_back = [](Extended value) { return ReadReal48(Ok(StoreReal48(value))); };
    EXPECT_EQ(FormatNumber(read_back(Ok(Divide(3e8L, 7e6L)))), "42,8571428571595");
    EXPECT_EQ(FormatNumber(Ok(Divide(3e8L, 7e6L))), "42,8571428571429");
    EXPECT_EQ(FormatNumber(read_back(Ok(Divide(1, 3)))), "0,333333333333485");
    EXPECT_EQ(FormatNumber(read_back(3.75L)), "3,75");
    EXPECT_EQ(FormatNumber(read_back(0x1p40L - 1)), "1099511627775");
}

struct DoubleCase {
    const char* name;
    Bits value;
    std::optional<Bits> stored;  // none: the store overflows
};

void PrintTo(const DoubleCase& c, std::ostream* out) {
    *out << c.name;
}

const DoubleCase kDoubleCases[] = {
    {"One", {0x3FFF, 0x8000000000000000}, Bits{0x3FFF, 0x8000000000000000}},
    {"TieToEvenDown", {0x3FFF, 0x8000000000000400}, Bits{0x3FFF, 0x8000000000000000}},  // 1 + 2^-53
    {"TieToEvenUp", {0x3FFF, 0x8000000000000C00}, Bits{0x3FFF, 0x8000000000001000}},
    {"AboveTie", {0x3FFF, 0x8000000000000401}, Bits{0x3FFF, 0x8000000000000800}},
    {"Milli", {0x3FF5, 0x83126E978D4FDF3B}, Bits{0x3FF5, 0x83126E978D4FE000}},
    {"Largest", {0x43FE, 0xFFFFFFFFFFFFF800}, Bits{0x43FE, 0xFFFFFFFFFFFFF800}},
    {"BelowHalfAboveLargest", {0x43FE, 0xFFFFFFFFFFFFFBFF}, Bits{0x43FE, 0xFFFFFFFFFFFFF800}},
    {"HalfAboveLargest", {0x43FE, 0xFFFFFFFFFFFFFC00}, std::nullopt},
    {"TenToThe309", {0x4401, 0xB201833B35D63F73}, std::nullopt},
    {"MinusTenToThe309", {0xC401, 0xB201833B35D63F73}, std::nullopt},
    {"LargestExtended", {0x7FFE, 0xFFFFFFFFFFFFFFFF}, std::nullopt},
    // below the normal range: subnormal or zero, never a failure
    {"SmallestSubnormal", {0x3BCD, 0x8000000000000000}, Bits{0x3BCD, 0x8000000000000000}},
    {"HalfOfSmallestTiesToZero", {0x3BCC, 0x8000000000000000}, Bits{0x0000, 0}},
    {"AboveHalfOfSmallest", {0x3BCC, 0x8000000000000001}, Bits{0x3BCD, 0x8000000000000000}},
    {"OneAndAHalfSmallestTiesToTwo",
     {0x3BCD, 0xC000000000000000},
     Bits{0x3BCE, 0x8000000000000000}},
    {"TenToTheMinus400", {0x3ACE, 0x95FE7E07C91EFAFA}, Bits{0x0000, 0}},
};

class StoreDoubleTest : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(StoreDoubleTest, RoundsToNearestDouble) {
    const DoubleCase& c = GetParam();
    if (!c.stored) {
        EXPECT_EQ(StoreDouble(c.value.value()).failure, Failure::EOverflow);
        return;
    }
    EXPECT_EQ(BitsOfValue(Ok(StoreDouble(c.value.value()))), *c.stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreDoubleTest, ::testing::ValuesIn(kDoubleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Divide, QuotientsAndFailures) {
    EXPECT_EQ(BitsOfValue(Ok(Divide(3e8L, 7e6L))), (Bits{0x4004, 0xAB6DB6DB6DB6DB6E}));
    EXPECT_EQ(BitsOfValue(Ok(Divide(3e8L, Bits{0x3F98, 0x81CEB32C4B43FCF5}.value()))),  // 1e-31
              (Bits{0x4082, 0x8D0F2FBBA9BCB064}));
    EXPECT_EQ(Divide(3e8L, 0.0L).failure, Failure::EZeroDivide);
    EXPECT_EQ(Divide(3e8L, -0.0L).failure, Failure::EZeroDivide);
    EXPECT_EQ(Divide(-3e8L, 0.0L).failure, Failure::EZeroDivide);
    EXPECT_EQ(Divide(0.0L, 0.0L).failure, Failure::EInvalidOp);
    EXPECT_EQ(Divide(Bits{0x7FFE, 0xFFFFFFFFFFFFFFFF}.value(), 0.5L).failure, Failure::EOverflow);
}

// Every kind of failure stops the step alike, so a computation that checks
// each step catches them all: Assign refuses it and the quantity keeps its
// previous value.
TEST(Assign, EveryFailureKindKeepsThePreviousValue) {
    Extended quotient = 42;
    EXPECT_FALSE(Assign(quotient, Divide(1, 0)));
    EXPECT_FALSE(Assign(quotient, Divide(0, 0)));
    EXPECT_EQ(quotient, 42);
    double frequency = 7e6;
    EXPECT_FALSE(Assign(frequency, StoreDouble(Bits{0x4401, 0xB201833B35D63F73}.value())));
    EXPECT_EQ(frequency, 7e6);
    const Real48 seven_and_a_half = Ok(StoreReal48(7.5L));
    Real48 wavelength = seven_and_a_half;
    EXPECT_FALSE(Assign(wavelength, StoreReal48(0x1p127L)));
    EXPECT_EQ(wavelength, seven_and_a_half);
    Extended typed = 42;
    EXPECT_FALSE(Assign(typed, ParseNumber("x", ",")));
    EXPECT_EQ(typed, 42);
    EXPECT_TRUE(Assign(typed, ParseNumber("7", ",")));
    EXPECT_EQ(typed, 7);
}

// 0.001, 0.01, 10^-6 and 10^-9 are the nearest extended values, not the
// nearest doubles.
TEST(Constants, NearestExtendedValues) {
    EXPECT_EQ(BitsOfValue(kMilli), (Bits{0x3FF5, 0x83126E978D4FDF3B}));
    EXPECT_EQ(BitsOfValue(kCenti), (Bits{0x3FF8, 0xA3D70A3D70A3D70A}));
    EXPECT_EQ(BitsOfValue(kMicro), (Bits{0x3FEB, 0x8637BD05AF6C69B6}));
    EXPECT_EQ(BitsOfValue(kNano), (Bits{0x3FE1, 0x89705F4136B4A597}));
    EXPECT_EQ(BitsOfValue(kSpeedOfLight), (Bits{0x401B, 0x8F0D180000000000}));
}

// value * 10^n, or value / 10^-n, through up to three table entries, each
// step rounded: 10^33 is 10^1 * 10^32 and not the nearest value, and a
// negative n divides rather than multiplying by a reciprocal.
TEST(ScaleByPowerOfTen, ThreeTableSteps) {
    const struct {
        Extended value;
        int n;
        Bits expected;
    } cases[] = {
        {1, 1, {0x4002, 0xA000000000000000}},
        {1, 27, {0x4058, 0xCECB8F27F4200F3A}},
        {1, 28, {0x405C, 0x813F3978F8940984}},
        {1, 31, {0x4065, 0xFC6F7C4045812296}},
        {1, 32, {0x4069, 0x9DC5ADA82B70B59E}},
        {1, 33, {0x406C, 0xC5371912364CE306}},
        {1, 511, {0x46A0, 0xB5AE1A2551A5416B}},
        {1, 512, {0x46A3, 0xE319A0AEA60E91C7}},
        {1, 544, {0x470E, 0x8BF61451432D7BC3}},
        {1, 600, {0x47C8, 0x8EB39714297EFB27}},
        {1, 4931, {0x7FFB, 0xAC23C22116CBF8A3}},
        {1, -1, {0x3FFB, 0xCCCCCCCCCCCCCCCD}},
        {1, -600, {0x3835, 0xE5A04AA62B553E9B}},
        {1, -4931, {0x0002, 0xBE5B66ECBCE0B7B1}},
        {1, -5119, {0x0000, 0}},
        {9, -1, {0x3FFE, 0xE666666666666666}},  // 9 * 0.1 would end in ...667
        {3, -3, {0x3FF6, 0xC49BA5E353F7CED9}},  // 3 * kMilli would end in ...ED8
        {7, 0, {0x4001, 0xE000000000000000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "n = " << c.n);
        EXPECT_EQ(BitsOfValue(ScaleByPowerOfTen(c.value, c.n)), c.expected);
    }
}

}  // namespace
}  // namespace falomir
