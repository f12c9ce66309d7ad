#include "tests/support/result_shapes.h"

#include "core/bands.h"
#include "core/format.h"
#include "tests/support/number_form.h"

namespace falomir::shapes {

namespace {

// A number followed by a unit, the number's value within [lowest, highest]
// (lowest excluded when it is 0).
struct NumberWithUnit {
    std::string_view unit;
    Extended lowest;
    Extended highest;
};

// czest of the frequency window: below 1 Hz the frequency is still shown
// in hertz; every scaled unit shows 1 to 1000 (1000 when 15 digits round up).
constexpr std::array<NumberWithUnit, 4> kFrequencyCzest = {{
    {" Hz", 0, 1000},
    {" kHz", 1, 1000},
    {" MHz", 1, 1000},
    {" GHz", 1, 1000},
}};
constexpr std::array<NumberWithUnit, 3> kFrequencyDlugo = {{
    {" mm", 1, 1000},
    {" m", 1, 1000},
    {" km", 1, 1000},
}};
// czest of the wavelength window: hertz up to 3000 (the too-low rule
// rewrites kilohertz up to 3 kHz in hertz).
constexpr std::array<NumberWithUnit, 4> kWavelengthCzest = {{
    {" Hz", 1, 3000},
    {" kHz", 1, 1000},
    {" MHz", 1, 1000},
    {" GHz", 1, 1000},
}};

struct Triple {
    std::string_view podzi, oznac, nomen;
};
constexpr std::array<Triple, 3> kFrequencyTriples = {{
    {"", "", ""},
    {"", " ", " ZA NISKA CZĘSTOTLIWOŚĆ"},
    {"", " ", " ZA WYSOKA CZĘSTOTLIWOŚĆ"},
}};
constexpr std::array<Triple, 3> kWavelengthTriples = {{
    {"", "", ""},
    {"", "", "   ZA NISKA CZĘSTOTLIWOŚĆ !"},
    {"", "", "           BEZ PRZESADY!"},
}};

bool IsNumber(std::string_view text, std::span<const std::string_view> separators,
              Extended* value) {
    for (std::string_view separator : separators) {
        if (const auto form = ReadNumberForm(text, separator)) {
            if (value != nullptr) {
                *value = ApproximateValue(*form);
            }
            return true;
        }
    }
    return false;
}

std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 80;
    std::string quoted = "\"";
    quoted += text.substr(0, kShown);
    quoted += text.size() > kShown ? "...\"" : "\"";
    return quoted;
}

// Empty when `text` is a number and one of `units` with the number in range.
std::string CheckNumberWithUnit(std::string_view text, std::span<const NumberWithUnit> units,
                                std::span<const std::string_view> separators) {
    // " m" is a suffix of " mm" and " km": the longest unit that fits wins.
    const NumberWithUnit* best = nullptr;
    for (const NumberWithUnit& unit : units) {
        if (text.ends_with(unit.unit) &&
            (best == nullptr || unit.unit.size() > best->unit.size())) {
            best = &unit;
        }
    }
    if (best == nullptr) {
        return Quoted(text) + " is neither a fixed text nor a number with a unit";
    }
    Extended value = 0;
    if (!IsNumber(text.substr(0, text.size() - best->unit.size()), separators, &value)) {
        return Quoted(text) + ": the part before the unit is not a number text";
    }
    const bool above = best->lowest == 0 ? value > 0 : value >= best->lowest;
    if (!above || value > best->highest) {
        return Quoted(text) + ": the number is outside the range of its unit";
    }
    return {};
}

// What follows the input in the wavelength window's echo: " m", or a unit
// and " = " and, unless the product overflowed, the metres and " m".
bool IsEchoTail(std::string_view tail, std::span<const std::string_view> separators) {
    if (tail == " m") {
        return true;
    }
    for (std::string_view unit : {" mm = ", " cm = ", " km = "}) {
        if (!tail.starts_with(unit)) {
            continue;
        }
        const std::string_view metres = tail.substr(unit.size());
        if (metres.empty() ||
            (metres.ends_with(" m") &&
             IsNumber(metres.substr(0, metres.size() - 2), separators, nullptr))) {
            return true;
        }
    }
    return false;
}

std::string CheckEcho(std::string_view text, std::span<const std::string_view> separators,
                      std::optional<std::string_view> input) {
    if (input) {
        if (text.starts_with(*input) && IsEchoTail(text.substr(input->size()), separators)) {
            return {};
        }
        return Quoted(text) + " is not an echo of the input " + Quoted(*input);
    }
    // Any input: the tail is at most a unit, a number text and " m".
    constexpr std::size_t kLongestTail = 6 + kMaxNumberText + 2;
    for (std::size_t i = text.size() > kLongestTail ? text.size() - kLongestTail : 0;
         i < text.size(); ++i) {
        if (IsEchoTail(text.substr(i), separators)) {
            return {};
        }
    }
    return Quoted(text) + " is not an echo of an input";
}

}  // namespace

std::string CheckField(Calculator calculator, CalculatorField field, std::string_view text,
                       std::span<const std::string_view> separators,
                       std::optional<std::string_view> echo_input) {
    if (text.empty()) {
        return {};  // every label starts empty; the wavelength window also clears czest
    }
    const bool frequency = calculator == Calculator::kFrequency;
    switch (field) {
        case CalculatorField::czest:
            if (frequency) {
                return text == " ZA DUŻO" ? std::string()
                                          : CheckNumberWithUnit(text, kFrequencyCzest, separators);
            }
            return CheckNumberWithUnit(text, kWavelengthCzest, separators);
        case CalculatorField::dlugo:
            if (frequency) {
                return text == " ZBYT KRÓTKIE FALE" || text == " ZBYT DŁUGIE FALE"
                           ? std::string()
                           : CheckNumberWithUnit(text, kFrequencyDlugo, separators);
            }
            return CheckEcho(text, separators, echo_input);
        default:
            return "CheckField is for czest and dlugo; use CheckBandTexts";
    }
}

std::string CheckBandTexts(Calculator calculator, std::string_view podzi, std::string_view oznac,
                           std::string_view nomen) {
    for (const CalculatorBand& band : kCalculatorBands) {
        if (podzi == band.podzi && oznac == band.oznac && nomen == band.nomen) {
            return {};
        }
    }
    const auto& fixed =
        calculator == Calculator::kFrequency ? kFrequencyTriples : kWavelengthTriples;
    for (const Triple& triple : fixed) {
        if (podzi == triple.podzi && oznac == triple.oznac && nomen == triple.nomen) {
            return {};
        }
    }
    return "band texts " + Quoted(podzi) + ", " + Quoted(oznac) + ", " + Quoted(nomen) +
           " are no band row and no fixed triple";
}

std::string CheckResultTexts(Calculator calculator, const std::array<std::string, 5>& fields,
                             std::span<const std::string_view> separators,
                             std::optional<std::string_view> echo_input) {
    const auto at = [&](CalculatorField f) -> const std::string& {
        return fields[static_cast<std::size_t>(f)];
    };
    for (CalculatorField f : {CalculatorField::czest, CalculatorField::dlugo}) {
        if (std::string why = CheckField(calculator, f, at(f), separators, echo_input);
            !why.empty()) {
            return why;
        }
    }
    return CheckBandTexts(calculator, at(CalculatorField::podzi), at(CalculatorField::oznac),
                          at(CalculatorField::nomen));
}

}  // namespace falomir::shapes
