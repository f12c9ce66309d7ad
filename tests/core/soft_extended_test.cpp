// The software extended type against the x87 on this machine: random and
// chosen operands through both, every operation and conversion, bit for bit.
#include "core/soft_extended.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/core/x87_differential.h"

namespace falomir {
namespace {

using x87_differential::Pattern;
using x87_differential::Report;

// The extended format stores the leading 1 of the significand explicitly, in bit 63. A pattern
// with a nonzero exponent and this bit clear is no valid number.
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// Operands drawn where the rounding has work to do: exponents at the ends of
// the range and next to each other, significands with few bits (exact
// products and sums, ties), all ones (carries), and the last bits next to
// the double's and the Real48's rounding points; now and then a pattern
// that is no number, a NaN, an infinity or a zero.
class Operands {
  public:
    // The standard fixes the output of mt19937_64, so one seed gives the same operands on every
    // run and a failure can be repeated.
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    // Draws sign, exponent and significand in turn, each from weighted classes. Adding or
    // reordering a draw changes all the operands that follow for a given seed.
    Pattern Next() {
        const std::uint64_t sign = Draw(2) != 0 ? 0x8000 : 0;
        int exponent = 0;
        // Half of the draws take the default branch, with ordinary magnitudes; the other half go
        // to the ends, the whole range or the two reserved exponents.
        switch (Draw(8)) {
            case 0:
                exponent = static_cast<int>(Draw(130));
                break;  // denormal results
            case 1:
                exponent = 0x7FFE - static_cast<int>(Draw(130));
                break;  // overflow
            case 2:
                exponent = static_cast<int>(Draw(0x8000));
                break;
            case 3:
                // Exponent 0x7FFF holds infinities and NaNs, exponent 0 zeros and denormals; which
                // one results depends on the significand chosen below.
                exponent = Draw(4) == 0 ? 0x7FFF : 0;
                break;
            default:
                // Exponents run from 2^-70 to 2^69, so two such operands lie at most 139 apart.
                // Sums then cover full overlap, partial overlap of the 64-bit significands and
                // none.
                exponent = 16383 - 70 + static_cast<int>(Draw(140));
                break;
        }
        std::uint64_t significand = random_();
        switch (Draw(10)) {
            case 0:
                // The shift is 40 to 63, leaving between 24 and 1 of the top bits. It stays below
                // 64, where shifting a 64-bit value would be undefined.
                significand &= ~std::uint64_t{0} << (40 + Draw(24));
                break;  // few bits
            case 1:
                significand = ~std::uint64_t{0};
                break;
            case 2:
                significand = kIntegerBit;
                break;
            case 3:
                // A double keeps 53 of the 64 bits and drops the low 11, whose halfway point is
                // 0x400. The draw gives 0x3FF, 0x400 or 0x401: just below, on and just above the
                // tie.
                significand = (significand & ~std::uint64_t{0x7FF}) | (0x3FF + Draw(3));
                break;
            case 4:
                // The same for the Real48, which drops 24 bits: 0x7FFFFF, 0x800000 or 0x800001
                // around its halfway point.
                significand = (significand & ~std::uint64_t{0xFFFFFF}) | (0x7FFFFF + Draw(3));
                break;
            case 5:
                significand &= ~kIntegerBit;
                break;  // unnormal, denormal
            default:
                break;
        }
        // Restores the integer bit in 15 of 16 cases, so that unnormals turn up without crowding
        // out valid numbers. Exponent 0 is left alone: there a clear bit means zero or a denormal,
        // a set bit a pseudo-denormal.
        if (exponent != 0 && Draw(16) != 0) {
            significand |= kIntegerBit;
        }
        // The exponent is at most 0x7FFF, so it never touches the sign in bit 15.
        return {static_cast<std::uint16_t>(sign | static_cast<std::uint64_t>(exponent)),
                significand};
    }
    // Takes from the same generator as Next, so a call here also shifts the operands that come
    // after it.
    std::uint64_t Bits() { return random_(); }

  private:
    // Gives 0 to n - 1; n must not be zero.
    std::uint64_t Draw(std::uint64_t n) { return random_() % n; }
    std::mt19937_64 random_;
};

TEST(SoftExtendedAgainstX87, RandomOperands) {
    Operands operands(20261217);
    Report report;
    // Stops once the report reaches 4000 characters, so that a broken operation gives a readable
    // failure and not one entry for each of the 200000 rounds.
    for (int i = 0; i < 200000 && report.text().size() < 4000; ++i) {
        const Pattern a = operands.Next();
        const Pattern b = operands.Next();
        x87_differential::CheckUnary(a, report);
        x87_differential::CheckBinary(a, b, report);
        x87_differential::CheckLoads(operands.Bits(), report);
    }
    EXPECT_EQ(report.text(), "");
}

// Fully random 80-bit patterns and doubles, whatever they encode.
TEST(SoftExtendedAgainstX87, RandomBits) {
    std::mt19937_64 random(42);
    Report report;
    for (int i = 0; i < 100000 && report.text().size() < 4000; ++i) {
        // Braced initialisers are evaluated left to right, so the first draw always supplies the
        // sign and exponent. About half of these patterns lack the integer bit, far more than
        // Operands produces.
        const Pattern a{static_cast<std::uint16_t>(random()), random()};
        const Pattern b{static_cast<std::uint16_t>(random()), random()};
        x87_differential::CheckUnary(a, report);
        x87_differential::CheckBinary(a, b, report);
        x87_differential::CheckLoads(random(), report);
    }
    EXPECT_EQ(report.text(), "");
}

// One operand pair. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct Edge {
    const char* name;
    Pattern a, b;

    // GoogleTest finds this by argument-dependent lookup and prints the operands with it in place
    // of raw bytes.
    friend void PrintTo(const Edge& edge, std::ostream* out) {
        *out << edge.name << " " << x87_differential::Text(edge.a) << ", "
             << x87_differential::Text(edge.b);
    }
};

constexpr Pattern kOne{0x3FFF, kIntegerBit};
constexpr Pattern kLargest{0x7FFE, ~std::uint64_t{0}};
constexpr Pattern kSmallestNormal{0x0001, kIntegerBit};
// Exponent field 0 scales like field 1, so this is 2^-16382 * 2^-63 = 2^-16445.
constexpr Pattern kSmallestDenormal{0x0000, 1};
constexpr Pattern kLargestDenormal{0x0000, kIntegerBit - 1};
constexpr Pattern kInfinity{0x7FFF, kIntegerBit};
// Bit 62 set makes a NaN quiet; the low 1 is its payload.
constexpr Pattern kQuietNaN{0x7FFF, 0xC000000000000001};
// Bit 62 is clear, so the low 1 is all that tells this pattern from infinity.
constexpr Pattern kSignallingNaN{0x7FFF, 0x8000000000000001};

// The unit in the last place of 1 is 2^-63, so an exponent of 0x3FFF - 64 adds exactly half a
// unit. 1 + 2^-64 goes back to the even 1, while 1 + 2^-63 + 2^-64 goes up to 1 + 2^-62.
const Edge kEdges[] = {
    {"OnePlusHalfUnitTiesToEven", kOne, {0x3FFF - 64, kIntegerBit}},
    {"OddPlusHalfUnitTiesUp", {0x3FFF, kIntegerBit | 1}, {0x3FFF - 64, kIntegerBit}},
    {"OnePlusJustOverHalfUnit", kOne, {0x3FFF - 64, kIntegerBit | 1}},
    {"OneMinusQuarterUnit", kOne, {0x3FFF - 66, kIntegerBit}},
    {"LargestAndOne", kLargest, kOne},
    {"LargestTwice", kLargest, kLargest},
    {"LargestAndHalfUnit", kLargest, {0x7FFE - 64, kIntegerBit}},
    {"SmallestNormalAndOne", kSmallestNormal, kOne},
    {"SmallestNormalHalved", kSmallestNormal, {0x4000, kIntegerBit}},
    {"SmallestDenormalAndAHalf", kSmallestDenormal, {0x3FFE, 0xC000000000000000}},
    {"LargestDenormalAndSmallest", kLargestDenormal, kSmallestDenormal},
    {"DenormalRoundsUpToNormal", kLargestDenormal, {0x3FFF, kIntegerBit | 1}},
    {"PseudoDenormal", {0x0000, kIntegerBit | 5}, kOne},
    {"Unnormal", {0x4000, 5}, kOne},
    {"PseudoInfinity", {0x7FFF, 0}, kOne},
    {"InfinityAndLargest", kInfinity, kLargest},
    {"InfinityAndZero", kInfinity, {0x0000, 0}},
    {"ZeroAndNegativeZero", {0x0000, 0}, {0x8000, 0}},
    {"NaNAndSignallingNaN", kQuietNaN, kSignallingNaN},
    {"NaNsOfEqualPayload", kQuietNaN, {0xFFFF, 0xC000000000000001}},
    {"SignallingNaNs", kSignallingNaN, {0xFFFF, 0x8000000000000002}},
    {"NaNAndUnnormal", kQuietNaN, {0x4000, 5}},
    // A double rounding point: 1 + 2^-53 and its neighbours.
    {"JustBelowDoubleTie", {0x3FFF, kIntegerBit | 0x3FF}, kOne},
    {"DoubleTie", {0x3FFF, kIntegerBit | 0x400}, kOne},
    {"JustAboveDoubleTie", {0x3FFF, kIntegerBit | 0x401}, kOne},
    {"OddDoubleTie", {0x3FFF, kIntegerBit | 0xC00}, kOne},
    {"LargestDoubleTie", {0x43FE, 0xFFFFFFFFFFFFFC00}, kOne},
    {"LargestDoubleJustBelowTie", {0x43FE, 0xFFFFFFFFFFFFFBFF}, kOne},
    {"SubnormalDoubleTie", {0x3BCC, 0xC000000000000000}, kOne},
    {"BelowHalfSmallestSubnormalDouble", {0x3BCB, kIntegerBit}, kOne},
    {"JustAboveHalfSmallestSubnormalDouble", {0x3BCB, kIntegerBit | 1}, kOne},
    // The Real48's rounding point, bit 23 of the significand.
    {"JustBelowReal48Half", {0x4005, 0xAB6DB6DB6D7FFFFF}, {0x3FFF, kIntegerBit | 1}},
    {"Real48Half", {0x4005, 0xAB6DB6DB6D800000}, kOne},
    {"JustAboveReal48Half", {0x4005, 0xAB6DB6DB6D800001}, kOne},
    {"Real48CarryTo2Pow127", {0x407D, 0xFFFFFFFFFF800000}, kOne},
};

class EdgeTest : public ::testing::TestWithParam<Edge> {};

TEST_P(EdgeTest, AgreesWithX87) {
    const Edge& edge = GetParam();
    Report report;
    for (const bool negative : {false, true}) {
        // Flips the sign of a alone, so each pair meets with equal and with opposite signs: the
        // largest value and 1, then minus the largest value and 1.
        const Pattern a{static_cast<std::uint16_t>(edge.a.sign_exponent ^ (negative ? 0x8000 : 0)),
                        edge.a.significand};
        x87_differential::CheckUnary(a, report);
        x87_differential::CheckUnary(edge.b, report);
        x87_differential::CheckBinary(a, edge.b, report);
    }
    EXPECT_EQ(report.text(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, EdgeTest, ::testing::ValuesIn(kEdges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoftExtendedAgainstX87, LoadsOfEdgeDoublesAndIntegers) {
    // The patterns also matter as integers: 0x8000000000000000 is negative zero as a double but
    // the lowest signed 64-bit value, and all ones is a NaN or -1.
    const std::uint64_t kBits[] = {
        0,
        0x8000000000000000,
        1,  // zeros, smallest subnormal
        0x000FFFFFFFFFFFFF,
        0x0010000000000000,  // subnormal and normal ends
        0x7FEFFFFFFFFFFFFF,
        0x7FF0000000000000,  // largest, infinity
        0x7FF0000000000001,
        0x7FF8000000000000,  // signalling and quiet NaN
        0xFFF4000000000001,
        0x7FFFFFFFFFFFFFFF,
        0xFFFFFFFFFFFFFFFF,
        0x43E0000000000000,
        0xC3E0000000000000,  // +-2^63
    };
    Report report;
    for (const std::uint64_t bits : kBits) {
        x87_differential::CheckLoads(bits, report);
    }
    EXPECT_EQ(report.text(), "");
}

// Long double values become the x87's bits, in a constant expression as at
// run time.
TEST(SoftExtendedAgainstX87, LongDoubleConstants) {
    // Being constexpr, this array makes the compiler do the conversions. 0x1p-16400L lies below
    // the normal range, so a denormal is covered too.
    static constexpr std::array<SoftExtended, 6> kConstants = {
        0.1L, 3e8L, -7.5L, 0x1p-16400L, 1e4931L, 0x1.fffffffffffffffep63L};
    // Must list the same literals in the same order, since the loop pairs the arrays by index.
    const std::array<long double, 6> values = {0.1L,        3e8L,    -7.5L,
                                               0x1p-16400L, 1e4931L, 0x1.fffffffffffffffep63L};
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(x87_differential::Of(kConstants[i]), x87_differential::Of(values[i])) << i;
        EXPECT_EQ(x87_differential::Of(SoftExtended(values[i])), x87_differential::Of(values[i]))
            << i;
    }
}

// The 32-bit pieces used where there is no unsigned __int128 give what it
// gives.
TEST(SoftExtendedArithmetic, PortableProductAndQuotient) {
    // The native versions are the reference here, so without them there is nothing to compare
    // against.
    ASSERT_TRUE(soft_extended_detail::kHasInt128);
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t a = random(), b = random();
        if (i % 4 == 0) {
            a |= 0xFFFFFFFF00000000;  // estimates that need correcting
        }
        const auto native = soft_extended_detail::MulNative(a, b);
        const auto portable = soft_extended_detail::MulPortable(a, b);
        ASSERT_EQ(native.hi, portable.hi) << a << " * " << b;
        ASSERT_EQ(native.lo, portable.lo) << a << " * " << b;
        // Setting the top bit gives a normalised divisor, which also cannot be zero.
        const std::uint64_t d = b | kIntegerBit;
        // The dividend is hi * 2^64 + b. Its quotient fits in 64 bits only while hi < d, which the
        // remainder guarantees; hi = d would already give 2^64 or more.
        const std::uint64_t hi = a % d;
        const auto q = soft_extended_detail::DivNative(hi, b, d);
        const auto p = soft_extended_detail::DivPortable(hi, b, d);
        ASSERT_EQ(q.quotient, p.quotient) << hi << ":" << b << " / " << d;
        ASSERT_EQ(q.remainder, p.remainder) << hi << ":" << b << " / " << d;
    }
}

}  // namespace
}  // namespace falomir
