// ComputeFromWavelength: what one run writes into the wavelength window, in
// order, and what it keeps in W and F for the next run.
#include "core/wavelength.h"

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

const Log kTooLow = {"podzi=[]", "oznac=[]", "nomen=[   ZA NISKA CZĘSTOTLIWOŚĆ !]"};
const Log kOutOfScale = {"czest=[]", "podzi=[]", "oznac=[]", "nomen=[           BEZ PRZESADY!]"};
// After the echo, a failure also empties the other four texts.
const Log kClearedAndFailed = {"czest=[]", "podzi=[]",           "oznac=[]",
                               "nomen=[]", "message=[BŁĄD !!!]", "focus"};
const Log kFailed = {"message=[BŁĄD !!!]", "focus"};

// One run from fresh quantities, with "," as the separator.
class WavelengthRun : public testing::CommaCases<RunCase> {};

TEST_P(WavelengthRun, WritesInOrder) {
    const RunCase& c = GetParam();
    const auto run = RunOnce(ComputeFromWavelength, c.input, c.unit);
    EXPECT_EQ(run.view.effects(), c.effects);
    // The outcome the window speaks from: the message and the lines written.
    EXPECT_EQ(testing::Spelled(run.outcome), testing::OutcomeOf(c.effects));
}

// One of each unit and each frequency range. The metres come from the double
// and are exact; the frequency is read back from the Real48 and keeps only
// about twelve digits.
const RunCase kMainPaths[] = {
    {"TwoMetres", "2", kMetre, Calls({{"dlugo=[2 m]", "czest=[150 MHz]", "focus"}, Row(5)})},
    {"SevenMetres", "7", kMetre,
     Calls({{"dlugo=[7 m]", "czest=[42,8571428571013 MHz]", "focus"}, Row(5)})},
    {"SevenCentimetres", "7", kCentimetre,
     Calls({{"dlugo=[7 cm = ]", "dlugo=[7 cm = 0,07 m]", "czest=[4,2857142857174 GHz]", "focus"},
            Row(7)})},
    {"QuarterMetreInCentimetres", "25", kCentimetre,
     Calls({{"dlugo=[25 cm = ]", "dlugo=[25 cm = 0,25 m]", "czest=[1,20000000000073 GHz]", "focus"},
            Row(6)})},
    {"ThreeMillimetres", "3", kMillimetre,
     Calls({{"dlugo=[3 mm = ]", "dlugo=[3 mm = 0,003 m]", "czest=[100 GHz]", "focus"}, Row(8)})},
    // F rounds in the Real48 to exactly 3e8, the top of row 5
    {"JustBelowThousandMillimetres", "999,9999999999999", kMillimetre,
     Calls({{"dlugo=[999,9999999999999 mm = ]", "dlugo=[999,9999999999999 mm = 1 m]",
             "czest=[300 MHz]", "focus"},
            Row(5)})},
    // the kilohertz text is replaced by the same frequency in hertz
    {"HundredFiftyKilometres", "150", kKilometre,
     Calls({{"dlugo=[150 km = ]", "dlugo=[150 km = 150000 m]", "czest=[2 kHz]", "focus",
             "czest=[2000 Hz]"},
            kTooLow})},
    // exactly 1000 Hz, which no unit rule takes
    {"ThreeHundredKilometres", "300", kKilometre,
     Calls({{"dlugo=[300 km = ]", "dlugo=[300 km = 300000 m]", "focus", "czest=[1000 Hz]"},
            kTooLow})},
};
INSTANTIATE_TEST_SUITE_P(MainPaths, WavelengthRun, ::testing::ValuesIn(kMainPaths), CaseName());

// A frequency of exactly 1, 10^6, 10^9 or 10^12 Hz is shown in hertz,
// megahertz or gigahertz.
const RunCase kExactLimits[] = {
    {"OneHertz", "300000", kKilometre,
     Calls({{"dlugo=[300000 km = ]", "dlugo=[300000 km = 300000000 m]", "czest=[1 Hz]"},
            kTooLow,
            {"focus"}})},
    {"OneMegahertz", "300", kMetre, Calls({{"dlugo=[300 m]", "czest=[1 MHz]", "focus"}, Row(3)})},
    {"OneGigahertz", "300", kMillimetre,
     Calls({{"dlugo=[300 mm = ]", "dlugo=[300 mm = 0,3 m]", "czest=[1 GHz]", "focus"}, Row(6)})},
    {"OneTerahertz", "0,0003", kMetre,
     Calls({{"dlugo=[0,0003 m]", "czest=[1000 GHz]", "focus"}, Row(9)})},
};
INSTANTIATE_TEST_SUITE_P(ExactLimits, WavelengthRun, ::testing::ValuesIn(kExactLimits), CaseName());

// Frequencies below 1 Hz or above 10^12 Hz; the band table may still write
// up to 3e12 Hz.
const RunCase kOutOfScaleCases[] = {
    // the input becomes "ZERO", W stays negative, F = -6e10 Hz
    {"NegativeMillimetres", "-5", kMillimetre,
     Calls({{"input=[ZERO]", "dlugo=[ZERO mm = ]", "dlugo=[ZERO mm = -0,005 m]"},
            kOutOfScale,
            {"focus"}})},
    {"TenthOfAMillimetre", "0,0001", kMetre,
     Calls({{"dlugo=[0,0001 m]"}, kOutOfScale, {"focus"}, Row(9)})},
    // 10^15 m, the one place where scientific notation reaches the window
    {"TeraKilometres", "1e12", kKilometre,
     Calls({{"dlugo=[1e12 km = ]", "dlugo=[1e12 km = 1E15 m]"}, kOutOfScale, {"focus"}})},
    {"ShortestThatFits", "1,8e-30", kMetre, Calls({{"dlugo=[1,8e-30 m]"}, kOutOfScale, {"focus"}})},
};
INSTANTIATE_TEST_SUITE_P(OutOfScale, WavelengthRun, ::testing::ValuesIn(kOutOfScaleCases),
                         CaseName());

// Failures show "BŁĄD !!!" and then ask for the focus. Before the echo no
// text changes; after it the other four texts are emptied first.
const RunCase kFailures[] = {
    {"NotANumber", "abc", kCentimetre, kFailed},
    {"NotANumberInMetres", "abc", kMetre, kFailed},
    {"Empty", "", kMillimetre, kFailed},
    {"OtherSeparator", "7.5", kMetre, kFailed},
    {"TooBigForADouble", "1e309", kMetre, kFailed},
    {"ControlCharacter", "\x01", kMetre, kFailed},
    {"GreekLetters", "\u03B1\u03B2\u03B3", kKilometre, kFailed},
    {"ZeroMetres", "0", kMetre, Calls({{"input=[ZERO]", "dlugo=[ZERO m]"}, kClearedAndFailed})},
    {"NegativeZeroMetres", "-0", kMetre,
     Calls({{"input=[ZERO]", "dlugo=[ZERO m]"}, kClearedAndFailed})},
    {"LoneSeparatorMetres", ",", kMetre,
     Calls({{"input=[ZERO]", "dlugo=[ZERO m]"}, kClearedAndFailed})},
    {"ZeroWithExponent", "0e5", kMetre,
     Calls({{"input=[ZERO]", "dlugo=[ZERO m]"}, kClearedAndFailed})},
    {"ZeroMillimetres", "0", kMillimetre,
     Calls({{"input=[ZERO]", "dlugo=[ZERO mm = ]", "dlugo=[ZERO mm = 0 m]"}, kClearedAndFailed})},
    // positive as typed, zero as a double
    {"TinyMillimetres", "1e-400", kMillimetre,
     Calls({{"input=[ZERO]", "dlugo=[ZERO mm = ]", "dlugo=[ZERO mm = 0 m]"}, kClearedAndFailed})},
    {"KilometresTooBigForADouble", "1e306", kKilometre,
     Calls({{"dlugo=[1e306 km = ]"}, kClearedAndFailed})},
    // 3e8 / 1.7e-30 is 2^127 or more: the frequency does not fit a Real48
    {"FrequencyTooHighForAReal48", "1,7e-30", kMetre,
     Calls({{"dlugo=[1,7e-30 m]"}, kClearedAndFailed})},
};
INSTANTIATE_TEST_SUITE_P(Failures, WavelengthRun, ::testing::ValuesIn(kFailures), CaseName());

// With no unit selected the input is still read (and may become "ZERO"),
// and steps after the units work on F as it is: zero in fresh quantities.
const RunCase kNoUnit[] = {
    {"Number", "5", std::nullopt, {}},
    {"Zero", "0", std::nullopt, {"input=[ZERO]"}},
    {"NotANumber", "abc", std::nullopt, kFailed},
};
INSTANTIATE_TEST_SUITE_P(NoUnit, WavelengthRun, ::testing::ValuesIn(kNoUnit), CaseName());

// Parsing, the echo of the input and the metres all follow the separator.
TEST(WavelengthSeparator, ParsesAndShowsWithTheSeparatorInUse) {
    for (std::string_view separator : testing::kSeparators) {
        SCOPED_TRACE(testing::SeparatorName(separator));
        ScopedDecimalSeparator scope(separator);
        EXPECT_EQ(
            RunOnce(ComputeFromWavelength, WithSeparator("7%5", separator), kCentimetre)
                .view.effects(),
            Calls({{WithSeparator("dlugo=[7%5 cm = ]", separator),
                    WithSeparator("dlugo=[7%5 cm = 0%075 m]", separator), "czest=[4 GHz]", "focus"},
                   Row(7)}));
    }
}

// W and F as a run leaves them.
const QuantitiesCase kQuantities[] = {
    {"TwoMetres", "2", kMetre, {0x4000, 0x8000000000000000}, {0x9C, 0x00, 0x00, 0x18, 0x0D, 0x0F}},
    // -5 * 0.001 rounded to a double; F = -6e10
    {"NegativeMillimetres",
     "-5",
     kMillimetre,
     {0xBFF7, 0xA3D70A3D70A3D800},
     {0xA4, 0x00, 0x80, 0x75, 0x84, 0xDF}},
    // 3e8 / 1e15 is stored as about 2,99999999999953E-7
    {"TeraKilometres",
     "1e12",
     kKilometre,
     {0x4030, 0xE35FA931A0000000},
     {0x6B, 0x6C, 0xA0, 0xAF, 0x0F, 0x21}},
    {"OneHertz",
     "300000",
     kKilometre,
     {0x401B, 0x8F0D180000000000},
     {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"ThreeHundredKilometres",
     "300",
     kKilometre,
     {0x4011, 0x927C000000000000},
     {0x8A, 0x00, 0x00, 0x00, 0x00, 0x7A}},
    // W keeps the sign of a typed negative zero (the division then fails)
    {"NegativeZeroMetres", "-0", kMetre, {0x8000, 0}, {0, 0, 0, 0, 0, 0}},
    // ... and of a negative value that is zero as a double
    {"NegativeTinyMillimetres", "-1e-400", kMillimetre, {0x8000, 0}, {0, 0, 0, 0, 0, 0}},
};

class WavelengthQuantitiesTest : public testing::CommaCases<QuantitiesCase> {};

TEST_P(WavelengthQuantitiesTest, AfterOneRun) {
    const QuantitiesCase& c = GetParam();
    const WavelengthQuantities quantities =
        RunOnce(ComputeFromWavelength, c.input, c.unit).quantities;
    EXPECT_EQ(BitsOfValue(quantities.W), c.double_quantity);
    EXPECT_EQ(quantities.F.bytes, c.real48_quantity);
}

INSTANTIATE_TEST_SUITE_P(Cases, WavelengthQuantitiesTest, ::testing::ValuesIn(kQuantities),
                         CaseName());

TEST(WavelengthFrequencyText, TeraKilometresReadBack) {
    ScopedDecimalSeparator separator(",");
    const WavelengthQuantities quantities =
        RunOnce(ComputeFromWavelength, "1e12", kKilometre).quantities;
    EXPECT_EQ(FormatNumber(ReadReal48(quantities.F)), "2,99999999999953E-7");
}

// Runs on one window and one set of quantities, as the user would make them.
class WavelengthSession : public testing::Session<WavelengthQuantities, ComputeFromWavelength> {
  protected:
    const Bytes kTwoMetresF{0x9C, 0x00, 0x00, 0x18, 0x0D, 0x0F};  // 1.5e8
};

// A failure before the echo changes no text; F stays, and the next run
// without a unit classifies it again.
TEST_F(WavelengthSession, ParseFailureKeepsEverything) {
    Run("2", kMetre);
    Run("abc", kMetre);
    EXPECT_EQ(view_.effects(), kFailed);
    EXPECT_EQ(view_.input(), "abc");
    EXPECT_EQ(view_.text(CalculatorField::czest), "150 MHz");
    EXPECT_EQ(view_.text(CalculatorField::dlugo), "2 m");
    EXPECT_EQ(BitsOfValue(quantities_.W), (Bits{0x4000, 0x8000000000000000}));
    EXPECT_EQ(quantities_.F.bytes, kTwoMetresF);
    Run("7", std::nullopt);
    EXPECT_EQ(view_.effects(), Row(5));
}

// A division by zero leaves F as the last good run stored it; W holds the
// typed zero.
TEST_F(WavelengthSession, ZeroDivisionKeepsF) {
    Run("2", kMetre);
    Run("0", kMetre);
    EXPECT_EQ(view_.input(), "ZERO");
    EXPECT_EQ(view_.text(CalculatorField::dlugo), "ZERO m");
    EXPECT_EQ(view_.text(CalculatorField::czest), "");
    EXPECT_EQ(quantities_.F.bytes, kTwoMetresF);
    EXPECT_EQ(BitsOfValue(quantities_.W), (Bits{0x0000, 0}));
    // "ZERO" itself is no number
    Run("ZERO", std::nullopt);
    EXPECT_EQ(view_.effects(), kFailed);
    Run("1", std::nullopt);
    EXPECT_EQ(view_.effects(), Row(5));
}

// A km product that overflows keeps W as typed, and F as before.
TEST_F(WavelengthSession, ProductOverflowKeepsTheTypedW) {
    Run("2", kMetre);
    Run("1e306", kKilometre);
    EXPECT_EQ(BitsOfValue(quantities_.W), (Bits{0x43F7, 0xB6472E511C814800}));  // 1e306
    EXPECT_EQ(quantities_.F.bytes, kTwoMetresF);
}

// Step 7 runs without a unit too: F between 1 and 3000 Hz is shown in hertz.
TEST_F(WavelengthSession, NoUnitShowsALowFrequencyAgain) {
    Run("150", kKilometre);
    Run("", std::nullopt);
    EXPECT_EQ(view_.effects(), kFailed);
    Run("1", std::nullopt);
    EXPECT_EQ(view_.effects(), Calls({{"czest=[2000 Hz]"}, kTooLow}));
}

}  // namespace
}  // namespace falomir
