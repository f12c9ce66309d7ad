// ComputeFromFrequency: what one run writes into the frequency window, in
// order, and what it keeps in F and L for the next run.
#include "core/frequency.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "core/numbers.h"
#include "tests/core/band_texts.h"
#include "tests/core/computation_cases.h"
#include "tests/core/test_support.h"

namespace falomir {
namespace {

using testing::Bits;
using testing::BitsOfValue;
using testing::Calls;
using testing::CaseName;
using testing::Log;
using testing::QuantitiesCase;
using testing::Row;
using testing::RunCase;
using testing::RunOnce;
using testing::ScopedDecimalSeparator;
using testing::WithSeparator;
using Bytes = testing::Real48Bytes;

const Log kTooLow = {"podzi=[]", "oznac=[ ]", "nomen=[ ZA NISKA CZĘSTOTLIWOŚĆ]"};
const Log kTooHigh = {"podzi=[]", "oznac=[ ]", "nomen=[ ZA WYSOKA CZĘSTOTLIWOŚĆ]"};
const Log kFailed = {"message=[błąd]"};

// One run from fresh quantities, with "," as the separator.
class FrequencyRun : public testing::CommaCases<RunCase> {};

TEST_P(FrequencyRun, WritesInOrder) {
    const RunCase& c = GetParam();
    const auto run = RunOnce(ComputeFromFrequency, c.input, c.unit);
    EXPECT_EQ(run.view.effects(), c.effects);
    // The outcome the window speaks from: the message and the lines written.
    EXPECT_EQ(testing::Spelled(run.outcome), testing::OutcomeOf(c.effects));
}

// One of each unit and each wavelength range; the Real48 keeps about twelve
// digits of the wavelength, so the fifteen shown end in noise.
const RunCase kMainPaths[] = {
    {"SevenMegahertz", "7", kMegahertz,
     Calls({{"czest=[7 MHz]", "dlugo=[42,8571428571595 m]", "focus"}, Row(4)})},
    {"SevenKilohertz", "7", kKilohertz,
     Calls({{"czest=[7 kHz]", "dlugo=[42,8571428571595 km]", "focus"}, Row(1)})},
    // 3e10 * 1e-9 * 1e9 comes back to exactly 3e10: the top of row 7
    {"ThirtyGigahertz", "30", kGigahertz,
     Calls({{"czest=[30 GHz]", "dlugo=[10 mm]", "focus"}, Row(7)})},
    // the wavelength rounds to a Real48 just below the constant 0.001
    {"ThreeHundredGigahertz", "300", kGigahertz,
     Calls({{"czest=[300 GHz]", "dlugo=[ ZBYT KRÓTKIE FALE]", "focus"}, Row(8)})},
    {"ThreeThousandHertz", "3000", kHertz,
     Calls({{"czest=[3 kHz]", "dlugo=[100 km]", "focus"}, Row(1)})},
    {"JustBelowThreeThousandHertz", "2999", kHertz,
     Calls({{"czest=[2,999 kHz]", "dlugo=[100,033344448195 km]", "focus"}, kTooLow})},
    {"OneMegahertz", "1", kMegahertz, Calls({{"czest=[1 MHz]", "dlugo=[300 m]", "focus"}, Row(3)})},
    {"OneGigahertz", "1", kGigahertz,
     Calls({{"czest=[1 GHz]", "dlugo=[300 mm]", "focus"}, Row(6)})},
    {"ThousandHertzIsOneKilohertz", "1000", kHertz,
     Calls({{"czest=[1 kHz]", "dlugo=[300 km]", "focus"}, kTooLow})},
    {"FractionOfAGigahertz", "5e-7", kGigahertz,
     Calls({{"czest=[500 Hz]", "dlugo=[600 km]", "focus"}, kTooLow})},
};
INSTANTIATE_TEST_SUITE_P(MainPaths, FrequencyRun, ::testing::ValuesIn(kMainPaths), CaseName());

// The unit goes by F, the digits by FormatNumber: just below 1000 Hz or
// 3000 Hz the text rounds up to the next unit's figure.
const RunCase kRoundedTexts[] = {
    {"JustBelowThousandHertz", "999,9999999999999", kHertz,
     Calls({{"czest=[1000 Hz]", "dlugo=[300 km]", "focus"}, kTooLow})},
    {"JustBelowThreeKilohertz", "2999,9999999999995", kHertz,
     Calls({{"czest=[3 kHz]", "dlugo=[100 km]", "focus"}, kTooLow})},
};
INSTANTIATE_TEST_SUITE_P(RoundedTexts, FrequencyRun, ::testing::ValuesIn(kRoundedTexts),
                         CaseName());

// A value not above zero becomes one of the selected unit.
const RunCase kNotAboveZero[] = {
    {"ZeroKilohertz", "0", kKilohertz,
     Calls({{"czest=[1 kHz]", "dlugo=[300 km]", "focus"}, kTooLow})},
    {"NegativeKilohertz", "-5", kKilohertz,
     Calls({{"czest=[1 kHz]", "dlugo=[300 km]", "focus"}, kTooLow})},
    {"NegativeZeroKilohertz", "-0", kKilohertz,
     Calls({{"czest=[1 kHz]", "dlugo=[300 km]", "focus"}, kTooLow})},
    {"LoneSeparatorKilohertz", ",", kKilohertz,
     Calls({{"czest=[1 kHz]", "dlugo=[300 km]", "focus"}, kTooLow})},
    // 1e-400 fits the extended range but is zero as a double
    {"TinyKilohertz", "1e-400", kKilohertz,
     Calls({{"czest=[1 kHz]", "dlugo=[300 km]", "focus"}, kTooLow})},
    {"ZeroHertz", "0", kHertz,
     Calls({{"czest=[1 Hz]", "dlugo=[ ZBYT DŁUGIE FALE]", "focus"}, kTooLow})},
};
INSTANTIATE_TEST_SUITE_P(NotAboveZero, FrequencyRun, ::testing::ValuesIn(kNotAboveZero),
                         CaseName());

// 10^12 Hz and more, and wavelengths below what a Real48 holds.
const RunCase kHigh[] = {
    {"TeraHertz", "1e12", kHertz,
     Calls({{"czest=[ ZA DUŻO]", "dlugo=[ ZBYT KRÓTKIE FALE]", "focus"}, Row(9)})},
    {"ThousandGigahertz", "1000", kGigahertz,
     Calls({{"czest=[ ZA DUŻO]", "dlugo=[ ZBYT KRÓTKIE FALE]", "focus"}, Row(9)})},
    {"FourTeraHertz", "4e12", kHertz,
     Calls({{"czest=[ ZA DUŻO]", "dlugo=[ ZBYT KRÓTKIE FALE]", "focus"}, kTooHigh})},
    // the wavelength is below 2^-128 and is stored as zero
    {"WavelengthStoredAsZero", "1,03e47", kHertz,
     Calls({{"czest=[ ZA DUŻO]", "dlugo=[ ZBYT KRÓTKIE FALE]", "focus"}, kTooHigh})},
};
INSTANTIATE_TEST_SUITE_P(High, FrequencyRun, ::testing::ValuesIn(kHigh), CaseName());

// Below 1 Hz the frequency is shown in hertz, written after the wavelength
// has been stored; a wavelength of 10^6 m exactly is shown as 1000 km, which
// the Real48 gives for every frequency within about 300 Hz * (1 +- 4.8e-13).
const RunCase kEdgesOfTheUnits[] = {
    {"HalfAHertz", "0,5", kHertz,
     Calls({{"czest=[0,5 Hz]", "dlugo=[ ZBYT DŁUGIE FALE]", "focus"}, kTooLow})},
    {"MillihertzGivesOneHertz", "0,001", kKilohertz,
     Calls({{"czest=[1 Hz]", "dlugo=[ ZBYT DŁUGIE FALE]", "focus"}, kTooLow})},
    {"SmallestWavelengthThatFits", "1,8e-30", kHertz,
     Calls({{"czest=[1,8E-30 Hz]", "dlugo=[ ZBYT DŁUGIE FALE]", "focus"}, kTooLow})},
    {"ThreeHundredHertz", "300", kHertz,
     Calls({{"czest=[300 Hz]", "dlugo=[1000 km]", "focus"}, kTooLow})},
    {"JustAboveThreeHundredHertz", "300,0000000001", kHertz,
     Calls({{"czest=[300,0000000001 Hz]", "dlugo=[1000 km]", "focus"}, kTooLow})},
    {"JustBelowThreeHundredHertz", "299,9999999999", kHertz,
     Calls({{"czest=[299,9999999999 Hz]", "dlugo=[1000 km]", "focus"}, kTooLow})},
    {"AboveTheMillionMetres", "300,0000000002", kHertz,
     Calls({{"czest=[300,0000000002 Hz]", "dlugo=[999,999999999069 km]", "focus"}, kTooLow})},
    {"BelowTheMillionMetres", "299,9999999998", kHertz,
     Calls({{"czest=[299,9999999998 Hz]", "dlugo=[ ZBYT DŁUGIE FALE]", "focus"}, kTooLow})},
};
INSTANTIATE_TEST_SUITE_P(EdgesOfTheUnits, FrequencyRun, ::testing::ValuesIn(kEdgesOfTheUnits),
                         CaseName());

// Any failure shows "błąd" and nothing else: no text, no focus.
const RunCase kFailures[] = {
    {"NotANumber", "abc", kHertz, kFailed},
    {"Empty", "", kMegahertz, kFailed},
    {"OtherSeparator", ".", kKilohertz, kFailed},
    {"OtherSeparatorInANumber", "7.5", kHertz, kFailed},
    {"TooBigForTheExtendedRange", "1e4999", kHertz, kFailed},
    {"TooBigForADouble", "1e309", kHertz, kFailed},
    {"ProductTooBigForADouble", "1e300", kGigahertz, kFailed},
    // 3e8 / 1.7e-30 is 2^127 or more: the wavelength does not fit a Real48
    {"WavelengthTooLongForAReal48", "1,7e-30", kHertz, kFailed},
    {"SubnormalDouble", "1e-310", kHertz, kFailed},
    {"ControlCharacter", "\x01", kHertz, kFailed},
    {"GreekLetters", "\u03B1\u03B2\u03B3", kKilohertz, kFailed},
};
INSTANTIATE_TEST_SUITE_P(Failures, FrequencyRun, ::testing::ValuesIn(kFailures), CaseName());

// With no unit selected nothing is read or computed: the band texts come
// from F as it is, zero in fresh quantities.
const RunCase kNoUnit[] = {
    {"Number", "7", std::nullopt, kTooLow},
    {"NotANumber", "abc", std::nullopt, kTooLow},
};
INSTANTIATE_TEST_SUITE_P(NoUnit, FrequencyRun, ::testing::ValuesIn(kNoUnit), CaseName());

// Parsing and formatting both follow the separator in use.
TEST(FrequencySeparator, ParsesAndShowsWithTheSeparatorInUse) {
    for (std::string_view separator : testing::kSeparators) {
        SCOPED_TRACE(testing::SeparatorName(separator));
        ScopedDecimalSeparator scope(separator);
        EXPECT_EQ(RunOnce(ComputeFromFrequency, WithSeparator("7%0", separator), kMegahertz)
                      .view.effects(),
                  Calls({{"czest=[7 MHz]", WithSeparator("dlugo=[42%8571428571595 m]", separator),
                          "focus"},
                         Row(4)}));
    }
}

// F and L as a run leaves them.
const QuantitiesCase kQuantities[] = {
    // L = 3e8 / 7e6 rounded to 40 bits, half away from zero
    {"SevenMegahertz",
     "7",
     kMegahertz,
     {0x4015, 0xD59F800000000000},
     {0x86, 0x6E, 0xDB, 0xB6, 0x6D, 0x2B}},
    // F comes back from the round trip through 1e-9 exactly
    {"ThirtyGigahertz",
     "30",
     kGigahertz,
     {0x4021, 0xDF84758000000000},
     {0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23}},
    // ... but not always: here it comes back one step lower
    {"RoundTripChangesF",
     "521417,47919553204",
     kHertz,
     {0x4011, 0xFE992F5591DE4800},
     {0x8A, 0x35, 0x7D, 0xB3, 0xD6, 0x0F}},
    // L stored exactly as 10^6 m, after its round trip through km
    {"ThreeHundredHertz",
     "300",
     kHertz,
     {0x4007, 0x9600000000000000},
     {0x94, 0x00, 0x00, 0x00, 0x24, 0x74}},
    {"ZeroKilohertz",
     "0",
     kKilohertz,
     {0x4008, 0xFA00000000000000},
     {0x93, 0x00, 0x00, 0x00, 0x7C, 0x12}},
    {"WavelengthStoredAsZero", "1,03e47", kHertz, {0x409B, 0x9055701AB1A43800}, {0, 0, 0, 0, 0, 0}},
};

class FrequencyQuantitiesTest : public testing::CommaCases<QuantitiesCase> {};

TEST_P(FrequencyQuantitiesTest, AfterOneRun) {
    const QuantitiesCase& c = GetParam();
    const FrequencyQuantities quantities =
        RunOnce(ComputeFromFrequency, c.input, c.unit).quantities;
    EXPECT_EQ(BitsOfValue(quantities.F), c.double_quantity);
    EXPECT_EQ(quantities.L.bytes, c.real48_quantity);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrequencyQuantitiesTest, ::testing::ValuesIn(kQuantities),
                         CaseName());

// Runs on one window and one set of quantities, as the user would make them.
class FrequencySession : public testing::Session<FrequencyQuantities, ComputeFromFrequency> {
  protected:
    const Bytes kSevenMegahertzL{0x86, 0x6E, 0xDB, 0xB6, 0x6D, 0x2B};
};

// A failed run changes no text, and the next run without a unit classifies
// F as the failed run left it.
TEST_F(FrequencySession, FailureKeepsTextsAndLeavesFAsStored) {
    Run("7", kMegahertz);
    Run("1,7e-30", kHertz);
    EXPECT_EQ(view_.effects(), kFailed);
    EXPECT_EQ(view_.text(CalculatorField::czest), "7 MHz");
    EXPECT_EQ(view_.text(CalculatorField::dlugo), "42,8571428571595 m");
    EXPECT_EQ(view_.text(CalculatorField::nomen), testdata::CalculatorBand(4).nomen);
    // F was stored before the wavelength failed; L keeps the last good value
    EXPECT_EQ(BitsOfValue(quantities_.F), (Bits{0x3F9C, 0x89EB9E5F0FF84000}));
    EXPECT_EQ(quantities_.L.bytes, kSevenMegahertzL);
    Run("abc", std::nullopt);
    EXPECT_EQ(view_.effects(), kTooLow);
}

TEST_F(FrequencySession, ProductOverflowLeavesTheTypedValue) {
    Run("7", kMegahertz);
    Run("1e300", kGigahertz);
    EXPECT_EQ(view_.effects(), kFailed);
    EXPECT_EQ(BitsOfValue(quantities_.F), (Bits{0x43E3, 0xBF21E44003ACE000}));  // 1e300
    EXPECT_EQ(quantities_.L.bytes, kSevenMegahertzL);
    Run("", std::nullopt);
    EXPECT_EQ(view_.effects(), kTooHigh);
}

// Text that is not a number fails before F is stored, so F stays.
TEST_F(FrequencySession, ParseFailureKeepsF) {
    Run("7", kMegahertz);
    Run("abc", kMegahertz);
    EXPECT_EQ(view_.effects(), kFailed);
    EXPECT_EQ(BitsOfValue(quantities_.F), (Bits{0x4015, 0xD59F800000000000}));
    Run("abc", std::nullopt);
    EXPECT_EQ(view_.effects(), Row(4));
}

}  // namespace
}  // namespace falomir
