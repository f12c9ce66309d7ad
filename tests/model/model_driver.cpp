// The core's side of tests/model/live_check.py: reads requests on stdin,
// one a line, and answers each on stdout in the same order, so that the
// check can put the same inputs to scripts/number_model.py and compare the
// answers byte for byte. Links falomir_core alone.
//
// Texts travel as hexadecimal bytes ("-" for none), extended values as their
// sign-and-exponent word and significand (4 and 16 hex digits), doubles as
// their 64-bit pattern, Real48 as its six bytes in order. A failure answers
// with the name of its kind.
//
//   sep HEX                  -> sep HEX            (DecimalSeparator() after it)
//   parse HEX                -> ext SE SIG | EConvertError
//   format SE SIG            -> text HEX
//   double SE SIG            -> double BITS | EOverflow | EInvalidOp
//   real48 SE SIG            -> real48 BYTES SE SIG (the stored bytes and
//                               their value read back) | EOverflow | EInvalidOp
//   read48 BYTES             -> ext SE SIG
//   reset                    -> reset              (fresh views and quantities)
//   frequency UNIT HEX       -> F BITS L BYTES effects HEX...
//   wavelength UNIT HEX      -> W BITS F BYTES effects HEX...
//
// UNIT is 0 to 3 or "-" for none; for the two computations HEX "=" keeps the
// input text as the previous run left it. The effects are the writes, focus
// requests and messages of the run in order, spelled as
// RecordingCalculatorView logs them ("czest=[7 MHz]", "focus", ...).
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "core/frequency.h"
#include "core/numbers.h"
#include "core/wavelength.h"
#include "tests/core/recording_views.h"
#include "tests/support/failure_name.h"

namespace {

using falomir::Extended;
using falomir::testing::RecordingCalculatorView;

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex.empty() ? "-" : hex;
}

std::string FromHex(const std::string& hex) {
    std::string bytes;
    if (hex == "-") {
        return bytes;
    }
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

std::string HexNumber(std::uint64_t value, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

std::string ExtendedText(Extended value) {
    const falomir::ExtendedBits bits = falomir::BitsOf(value);
    return HexNumber(bits.sign_exponent, 4) + " " + HexNumber(bits.significand, 16);
}

Extended ReadExtended(std::istream& in) {
    std::string se;
    std::string sig;
    in >> se >> sig;
    return falomir::FromBits(static_cast<std::uint16_t>(std::stoul(se, nullptr, 16)),
                             std::stoull(sig, nullptr, 16));
}

std::string Real48Text(const falomir::Real48& stored) {
    std::string text;
    for (std::uint8_t byte : stored.bytes) {
        text += HexNumber(byte, 2);
    }
    return text;
}

std::string DoubleText(double value) {
    return HexNumber(std::bit_cast<std::uint64_t>(value), 16);
}

// The answer of a request that may fail: the value described, or the name
// of the failure's kind.
template <typename T, typename Describe>
std::string Answer(const falomir::Checked<T>& result, Describe describe) {
    if (!result.ok()) {
        return std::string(falomir::testing::FailureName(result.failure));
    }
    return describe(result.value);
}

// A window of one computation: its view and its quantities, kept from run
// to run until the next reset.
template <typename Quantities>
struct Window {
    RecordingCalculatorView view{"", std::nullopt};
    Quantities quantities;

    // Types the input (unless "="), selects the unit and runs `compute`.
    template <typename Compute>
    std::string Run(std::istream& in, Compute compute) {
        std::string unit;
        std::string text;
        in >> unit >> text;
        if (text != "=") {
            view.Type(FromHex(text));
        }
        view.Select(unit == "-" ? std::nullopt : std::optional<int>(std::stoi(unit)));
        view.ClearLog();
        compute(view, quantities);
        std::string effects = "effects";
        for (const std::string& effect : view.effects()) {
            effects += " " + Hex(effect);
        }
        return effects;
    }
};

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    Window<falomir::FrequencyQuantities> frequency;
    Window<falomir::WavelengthQuantities> wavelength;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string request;
        in >> request;
        std::string answer;
        if (request == "sep") {
            std::string hex;
            in >> hex;
            falomir::SetDecimalSeparator(FromHex(hex));
            answer = "sep " + Hex(falomir::DecimalSeparator());
        } else if (request == "parse") {
            std::string hex;
            in >> hex;
            const std::string text = FromHex(hex);
            answer = Answer(falomir::ParseNumber(text),
                            [](Extended value) { return "ext " + ExtendedText(value); });
        } else if (request == "format") {
            const Extended value = ReadExtended(in);
            answer = "text " + Hex(falomir::FormatNumberText(value, falomir::DecimalSeparator()));
        } else if (request == "double") {
            const Extended value = ReadExtended(in);
            answer = Answer(falomir::StoreDouble(value),
                            [](double stored) { return "double " + DoubleText(stored); });
        } else if (request == "real48") {
            const Extended value = ReadExtended(in);
            answer = Answer(falomir::StoreReal48(value), [](const falomir::Real48& stored) {
                return "real48 " + Real48Text(stored) + " " +
                       ExtendedText(falomir::ReadReal48(stored));
            });
        } else if (request == "read48") {
            std::string hex;
            in >> hex;
            falomir::Real48 stored;
            const std::string bytes = FromHex(hex);
            for (std::size_t i = 0; i < stored.bytes.size() && i < bytes.size(); ++i) {
                stored.bytes[i] = static_cast<std::uint8_t>(bytes[i]);
            }
            answer = "ext " + ExtendedText(falomir::ReadReal48(stored));
        } else if (request == "reset") {
            frequency = {};
            wavelength = {};
            answer = "reset";
        } else if (request == "frequency") {
            const std::string effects = frequency.Run(in, falomir::ComputeFromFrequency);
            answer = "F " + DoubleText(frequency.quantities.F) + " L " +
                     Real48Text(frequency.quantities.L) + " " + effects;
        } else if (request == "wavelength") {
            const std::string effects = wavelength.Run(in, falomir::ComputeFromWavelength);
            answer = "W " + DoubleText(wavelength.quantities.W) + " F " +
                     Real48Text(wavelength.quantities.F) + " " + effects;
        } else {
            answer = "unknown request";
        }
        std::cout << answer << '\n';
    }
    return 0;
}
