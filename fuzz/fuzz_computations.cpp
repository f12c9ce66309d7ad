// Both computations on arbitrary sequences of runs (input text, unit or
// none, separator), each calculator keeping its quantities from run to run
// as its window does. After every run:
//   - no exception escaped;
//   - every result text has a shape the computation can write, or is the
//     text the run found there;
//   - a message, if any, is the calculator's one fixed text, shown once;
//   - the frequency window's failure changes no text and no wavelength, the
//     wavelength window's failure no frequency, and clears the other
//     results only when it comes after the echo; focus as each one asks.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/frequency.h"
#include "core/numbers.h"
#include "core/wavelength.h"
#include "tests/support/recording_view.h"
#include "tests/support/result_shapes.h"

namespace {

using falomir::CalculatorField;
using falomir::shapes::Calculator;

using falomir::shapes::RecordingView;

const char* g_what_run = "";

[[noreturn]] void Fail(const RecordingView& view, const std::string& what) {
    std::fprintf(stderr, "fuzz_computations: %s run: %s\n  input \"%s\"\n", g_what_run,
                 what.c_str(), view.input.c_str());
    for (const std::string& field : view.fields) {
        std::fprintf(stderr, "  field \"%s\"\n", field.c_str());
    }
    std::abort();
}

void Require(const RecordingView& view, bool holds, const std::string& what) {
    if (!holds) {
        Fail(view, what);
    }
}

// Each field is its earlier text or a shape the computation writes, and the
// band texts together are a row or a fixed triple.
void CheckShapes(const RecordingView& view, const std::array<std::string, 5>& before,
                 Calculator calculator) {
    for (CalculatorField field : {CalculatorField::czest, CalculatorField::dlugo}) {
        const auto i = static_cast<std::size_t>(field);
        if (view.fields[i] == before[i]) {
            continue;
        }
        const std::string why = falomir::shapes::CheckField(
            calculator, field, view.fields[i], falomir::shapes::kSeparators, view.input);
        Require(view, why.empty(), why);
    }
    const std::string why = falomir::shapes::CheckBandTexts(
        calculator, view.fields[static_cast<std::size_t>(CalculatorField::podzi)],
        view.fields[static_cast<std::size_t>(CalculatorField::oznac)],
        view.fields[static_cast<std::size_t>(CalculatorField::nomen)]);
    Require(view, why.empty(), why);
}

void RunFrequency(RecordingView& view, falomir::FrequencyQuantities& q) {
    g_what_run = "frequency";
    const std::array<std::string, 5> before = view.fields;
    const std::string input_before = view.input;
    const falomir::Real48 wavelength_before = q.L;
    view.StartRun();
    try {
        falomir::ComputeFromFrequency(view, q);
    } catch (...) {
        Fail(view, "an exception escaped");
    }
    Require(view, view.input == input_before, "the input text changed");
    Require(view, view.messages.size() <= 1, "more than one message");
    if (!view.messages.empty()) {
        Require(view, view.messages.front() == "błąd", "message \"" + view.messages.front() + "\"");
        Require(view, view.fields == before, "a failing run changed a result text");
        Require(view, q.L == wavelength_before, "a failing run changed the stored wavelength");
        Require(view, view.focus_requests == 0, "a failing run moved the focus");
        return;
    }
    Require(view, view.focus_requests == (view.unit ? 1 : 0), "focus not asked for once per run");
    CheckShapes(view, before, Calculator::kFrequency);
}

void RunWavelength(RecordingView& view, falomir::WavelengthQuantities& q) {
    g_what_run = "wavelength";
    const std::array<std::string, 5> before = view.fields;
    const std::string input_before = view.input;
    const falomir::Real48 frequency_before = q.F;
    view.StartRun();
    try {
        falomir::ComputeFromWavelength(view, q);
    } catch (...) {
        Fail(view, "an exception escaped");
    }
    Require(view, view.input == input_before || view.input == "ZERO", "input rewritten");
    Require(view, view.messages.size() <= 1, "more than one message");
    if (!view.messages.empty()) {
        Require(view, view.messages.front() == "BŁĄD !!!",
                "message \"" + view.messages.front() + "\"");
        Require(view, q.F == frequency_before, "a failing run changed the stored frequency");
        Require(view, view.focus_after_message, "no focus request after the message");
        // A text that reads as a double fails only after the echo, which
        // clears the other results; any other failure changes nothing.
        const falomir::Checked<falomir::Extended> typed =
            falomir::ParseNumber(input_before, falomir::DecimalSeparator());
        const bool read = typed.ok() && falomir::StoreDouble(typed.value).ok();
        if (read && view.unit) {
            for (CalculatorField field : {CalculatorField::czest, CalculatorField::podzi,
                                          CalculatorField::oznac, CalculatorField::nomen}) {
                Require(view, view.fields[static_cast<std::size_t>(field)].empty(),
                        "a failure after the echo left an earlier result");
            }
            Require(view,
                    view.fields[static_cast<std::size_t>(CalculatorField::dlugo)].starts_with(
                        view.input),
                    "a failure after the echo left no echo");
        } else {
            Require(view, view.fields == before, "a failing read changed a result text");
            Require(view, view.input == input_before, "a failing read changed the input");
        }
    } else {
        Require(view, view.focus_requests == (view.unit ? 1 : 0),
                "focus not asked for once per run");
    }
    CheckShapes(view, before, Calculator::kWavelength);
}

// An input text: raw bytes, or the text of an arbitrary extended value,
// maybe with spaces around it, so that most runs get past ParseNumber.
std::string TakeInput(FuzzedDataProvider& data, std::string_view separator) {
    switch (data.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return data.ConsumeRandomLengthString(40);
        case 1: {
            const auto value = data.ConsumeFloatingPoint<long double>();
            return std::string(falomir::FormatNumberText(value, separator).view());
        }
        case 2: {
            const auto value = data.ConsumeFloatingPointInRange<long double>(-1e13L, 1e13L);
            return " " + std::string(falomir::FormatNumberText(value, separator).view()) + " ";
        }
        default: {
            // A power of ten around the unit and band limits.
            const int exponent = data.ConsumeIntegralInRange<int>(-40, 50);
            const int mantissa = data.ConsumeIntegralInRange<int>(-9, 9);
            return std::to_string(mantissa) + "e" + std::to_string(exponent);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    RecordingView frequency_view;
    RecordingView wavelength_view;
    falomir::FrequencyQuantities frequency;
    falomir::WavelengthQuantities wavelength;
    wavelength_view.unit = 0;  // the wavelength window starts on mm
    while (data.remaining_bytes() > 0) {
        const std::string_view separator = data.PickValueInArray(falomir::shapes::kSeparators);
        falomir::SetDecimalSeparator(separator);
        const bool frequency_run = data.ConsumeBool();
        RecordingView& view = frequency_run ? frequency_view : wavelength_view;
        const int unit = data.ConsumeIntegralInRange<int>(-1, 3);
        view.unit = unit < 0 ? std::nullopt : std::optional<int>(unit);
        if (data.ConsumeBool()) {
            view.input = TakeInput(data, separator);
        }
        if (frequency_run) {
            RunFrequency(view, frequency);
        } else {
            RunWavelength(view, wavelength);
        }
    }
    return 0;
}
