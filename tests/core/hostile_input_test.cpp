// Hostile input texts, each with every unit (and none) in both calculators
// and with two separators: each run either computes or shows its fixed
// message, never crashes, and leaves only texts of the shapes the
// computations write. Which of the two happens follows from the reading
// rules, given for each case as what ParseNumber and the store to double
// make of the text. (That the time is linear in the length is shown by
// bench/hostile_input_bench.cpp, not here.)
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/frequency.h"
#include "core/wavelength.h"
#include "tests/core/test_support.h"
#include "tests/support/recording_view.h"
#include "tests/support/result_shapes.h"

namespace falomir {
namespace {

using shapes::Calculator;
using shapes::RecordingView;

// What reading the text gives, before any unit is applied.
enum class Reads {
    kNotANumber,  // ParseNumber or the store to double fails
    kZero,        // a zero double (the wavelength window then divides by zero)
    kNumber,      // a positive value every unit of both windows can use
};

// The text is head, then `times` copies of `repeated`, then tail; "%"
// stands for the separator. Built only when its test runs, so that listing
// and starting the tests stays cheap.
struct HostileCase {
    const char* name;
    std::string_view head;
    Reads reads;
    std::string_view repeated = {};
    std::size_t times = 0;
    std::string_view tail = {};
};

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

std::string Build(const HostileCase& c) {
    std::string text(c.head);
    text.reserve(c.head.size() + c.repeated.size() * c.times + c.tail.size());
    for (std::size_t i = 0; i < c.times; ++i) {
        text += c.repeated;
    }
    text += c.tail;
    return text;
}

std::vector<HostileCase> HostileCases() {
    using namespace std::string_view_literals;
    using R = Reads;
    constexpr std::size_t kMb = kMegabyte;
    return {
        // A megabyte of one thing.
        {"megabyte_of_digits", "", R::kNotANumber, "1", kMb},  // beyond the range
        {"megabyte_of_zeros_then_7", "", R::kNumber, "0", kMb, "7"},
        {"megabyte_of_spaces", "", R::kNotANumber, " ", kMb},
        {"seven_after_a_megabyte_of_spaces", "", R::kNumber, " ", kMb, "7 "},
        {"megabyte_of_fraction_digits", "0%", R::kNotANumber, "3", kMb},
        // 5 * 10^-1048577: a scale no power table reaches, refused.
        {"megabyte_of_fraction_zeros_then_5", "0%", R::kNotANumber, "0", kMb, "5"},
        {"megabyte_of_separators", "", R::kNotANumber, "%", kMb},
        // NUL and other control characters.
        {"nul", "\0"sv, R::kNotANumber},
        {"seven_then_nul", "7\0"sv, R::kNotANumber},
        {"nul_then_seven",
         "\0"
         "7"sv,
         R::kNotANumber},
        {"tab_before_seven", "\t7", R::kNotANumber},
        {"seven_then_newline", "7\n", R::kNotANumber},
        {"seven_then_carriage_return", "7\r", R::kNotANumber},
        {"escape_and_delete", "\x1b\x7f", R::kNotANumber},
        {"controls_around_seven",
         "\x01\x02"
         "7\x03",
         R::kNotANumber},
        // Invalid UTF-8, and half of the two-byte separator.
        {"bytes_ff_fe", "\xff\xfe", R::kNotANumber},
        {"seven_then_lone_lead_byte", "7\xc3", R::kNotANumber},
        {"overlong_slash", "\xc0\xaf", R::kNotANumber},
        {"encoded_surrogate", "\xed\xa0\x80", R::kNotANumber},
        {"seven_then_continuation_byte", "7\x80", R::kNotANumber},
        {"seven_then_half_arabic_separator", "7\xd9", R::kNotANumber},
        // Emoji and right-to-left text.
        {"emoji", "\U0001F4E1", R::kNotANumber},
        {"seven_space_emoji", "7 \U0001F4E1", R::kNotANumber},
        {"emoji_then_seven",
         "\U0001F4E1"
         "7",
         R::kNotANumber},
        {"right_to_left_override_seven",
         "\u202E"
         "7",
         R::kNotANumber},
        {"seven_in_right_to_left_marks",
         "\u200F"
         "7\u200F",
         R::kNotANumber},
        {"arabic_indic_seven", "\u0667", R::kNotANumber},
        {"hebrew_word", "\u05E9\u05D1\u05E2", R::kNotANumber},
        // Exponents with thousands of digits: reading stops once the
        // exponent reaches 500, so leading zeros are read and nines are not.
        {"exponent_of_5000_nines", "1e", R::kNotANumber, "9", 5000},
        {"exponent_of_5000_zeros_then_5", "1e", R::kNumber, "0", 5000, "5"},
        {"negative_exponent_of_5000_zeros_then_3", "1e-", R::kNumber, "0", 5000, "3"},
        // The digits alone leave the range before the exponent brings them back.
        {"integer_of_5000_digits_scaled_back", "1", R::kNotANumber, "0", 5000, "e-4990"},
        {"5000_fraction_zeros_scaled_back", "0%", R::kNumber, "0", 5000, "7e4999"},
        {"5200_fraction_zeros", "0%", R::kNotANumber, "0", 5200, "1"},
        // At and beyond the end of the range.
        {"1e4931_beyond_double", "1e4931", R::kNotANumber},
        {"1e4932_beyond_extended", "1e4932", R::kNotANumber},
        {"1e5119", "1e5119", R::kNotANumber},
        {"1e5120", "1e5120", R::kNotANumber},
        {"minus_1e5120", "-1e5120", R::kNotANumber},
        {"1e_minus_5120", "1e-5120", R::kNotANumber},
        {"1e99999", "1e99999", R::kNotANumber},
        {"1e_minus_4951_below_double", "1e-4951", R::kZero},
        // The separator repeated, and alone.
        {"two_separators", "%%", R::kNotANumber},
        {"one_two_separators_five", "1%%5", R::kNotANumber},
        {"two_fractions", "1%5%5", R::kNotANumber},
        {"separator_five", "%5", R::kNumber},
        {"separator_alone", "%", R::kZero},
        {"minus_separator", "-%", R::kZero},
    };
}

struct Param {
    HostileCase c;
    std::string_view separator;
};

void PrintTo(const Param& p, std::ostream* os) {
    *os << p.c.name;
}

class HostileInput : public ::testing::TestWithParam<Param> {
  protected:
    static constexpr std::array<std::optional<int>, 5> kUnits = {std::nullopt, 0, 1, 2, 3};

    std::string Text() const { return testing::WithSeparator(Build(GetParam().c), Separator()); }
    std::string_view Separator() const { return GetParam().separator; }
    Reads ReadsAs() const { return GetParam().c.reads; }
};

TEST_P(HostileInput, FrequencyWindowComputesOrShowsItsMessage) {
    const testing::ScopedDecimalSeparator separator(Separator());
    const std::string text = Text();
    for (const std::optional<int> unit : kUnits) {
        SCOPED_TRACE(unit ? "unit " + std::to_string(*unit) : std::string("no unit"));
        // Results of an ordinary run first, so that "unchanged" shows.
        RecordingView view;
        FrequencyQuantities quantities;
        view.input = "7";
        view.unit = kMegahertz;
        ComputeFromFrequency(view, quantities);
        const auto before = view.fields;
        const Real48 wavelength_before = quantities.L;

        view.StartRun();
        view.input = text;
        view.unit = unit;
        ComputeFromFrequency(view, quantities);

        // Without a unit nothing is read at all.
        const bool fails = unit && ReadsAs() == Reads::kNotANumber;
        if (fails) {
            ASSERT_EQ(view.messages, std::vector<std::string>{"błąd"});
            EXPECT_EQ(view.fields, before);
            EXPECT_EQ(quantities.L, wavelength_before);
            EXPECT_EQ(view.focus_requests, 0);
        } else {
            EXPECT_TRUE(view.messages.empty());
            EXPECT_EQ(view.focus_requests, unit ? 1 : 0);
        }
        EXPECT_EQ(view.input, text);
        EXPECT_EQ(
            shapes::CheckResultTexts(Calculator::kFrequency, view.fields, shapes::kSeparators), "");
    }
}

TEST_P(HostileInput, WavelengthWindowComputesOrShowsItsMessage) {
    const testing::ScopedDecimalSeparator separator(Separator());
    const std::string text = Text();
    for (const std::optional<int> unit : kUnits) {
        SCOPED_TRACE(unit ? "unit " + std::to_string(*unit) : std::string("no unit"));
        RecordingView view;
        WavelengthQuantities quantities;
        view.input = "2";
        view.unit = kMetre;
        ComputeFromWavelength(view, quantities);
        const std::string echo_before = view.Text(CalculatorField::dlugo);
        const Real48 frequency_before = quantities.F;

        view.StartRun();
        view.input = text;
        view.unit = unit;
        ComputeFromWavelength(view, quantities);

        // The text is read whatever the unit; a zero fails only in the
        // division that a selected unit makes.
        const bool fails = ReadsAs() == Reads::kNotANumber || (unit && ReadsAs() == Reads::kZero);
        if (fails) {
            ASSERT_EQ(view.messages, std::vector<std::string>{"BŁĄD !!!"});
            EXPECT_EQ(quantities.F, frequency_before);
            EXPECT_TRUE(view.focus_after_message);
        } else {
            EXPECT_TRUE(view.messages.empty());
            EXPECT_EQ(view.focus_requests, unit ? 1 : 0);
        }
        EXPECT_EQ(view.input, ReadsAs() == Reads::kZero ? "ZERO" : text);
        // A new echo starts with the input; an untouched one is the earlier run's.
        const bool echoed = view.Text(CalculatorField::dlugo) != echo_before;
        EXPECT_EQ(shapes::CheckResultTexts(
                      Calculator::kWavelength, view.fields, shapes::kSeparators,
                      echoed ? std::optional<std::string_view>(view.input) : std::nullopt),
                  "");
    }
}

std::vector<Param> Params() {
    std::vector<Param> params;
    for (std::string_view separator : {testing::kComma, testing::kArabic}) {
        for (const HostileCase& c : HostileCases()) {
            params.push_back({c, separator});
        }
    }
    return params;
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileInput, ::testing::ValuesIn(Params()),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             return std::string(info.param.c.name) + "_" +
                                    testing::SeparatorName(info.param.separator);
                         });

}  // namespace
}  // namespace falomir
