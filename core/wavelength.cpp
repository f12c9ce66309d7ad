#include "core/wavelength.h"

#include <array>
#include <optional>
#include <string>

#include "core/bands.h"
#include "core/numbers.h"
#include "core/result_text.h"

namespace falomir {

namespace {

struct Unit {
    std::optional<Extended> to_metres;  // none: the value is used as typed
    std::string_view text;
};

constexpr std::array<Unit, 4> kUnits = {{
    {kMilli, " mm"},
    {kCenti, " cm"},
    {std::nullopt, " m"},
    {1000, " km"},
}};

constexpr std::string_view kTooLow = "   ZA NISKA CZĘSTOTLIWOŚĆ !";
constexpr std::string_view kNoExaggeration = "           BEZ PRZESADY!";

void WriteBandTexts(CalculatorView& view, std::string_view nomen) {
    view.SetText(CalculatorField::podzi, "");
    view.SetText(CalculatorField::oznac, "");
    view.SetText(CalculatorField::nomen, nomen);
}

void WriteTooLow(CalculatorView& view, Extended f) {
    SetNumberText(view, CalculatorField::czest, f, " Hz");
    WriteBandTexts(view, kTooLow);
}

void WriteOutOfScale(CalculatorView& view) {
    view.SetText(CalculatorField::czest, "");
    WriteBandTexts(view, kNoExaggeration);
}

// Shows F in the unit that suits its size. F goes down to that unit and back
// up through the Real48, and every later test sees the result. The lower
// limits of Hz, MHz and GHz and the upper limit of GHz are inclusive, so that
// exactly 1, 10^6, 10^9 and 10^12 Hz are shown too. False when a store
// fails, at the point where it fails.
bool WriteFrequency(CalculatorView& view, Real48& F) {
    struct Range {
        Extended lower, upper, down, up;
        bool lower_inclusive, upper_inclusive;
        std::string_view unit;
    };
    static constexpr std::array<Range, 3> kScaled = {{
        {1e3L, 1e6L, kMilli, 1e3L, false, false, " kHz"},
        {1e6L, 1e9L, kMicro, 1e6L, true, false, " MHz"},
        {1e9L, 1e12L, kNano, 1e9L, true, true, " GHz"},
    }};
    if (ReadReal48(F) >= 1 && ReadReal48(F) < 1000) {
        WriteTooLow(view, ReadReal48(F));
    }
    for (const Range& range : kScaled) {
        const Extended f = ReadReal48(F);
        const bool above = range.lower_inclusive ? f >= range.lower : f > range.lower;
        const bool below = range.upper_inclusive ? f <= range.upper : f < range.upper;
        if (above && below) {
            if (!Assign(F, StoreReal48(f * range.down))) {
                return false;
            }
            SetNumberText(view, CalculatorField::czest, ReadReal48(F), range.unit);
            if (!Assign(F, StoreReal48(ReadReal48(F) * range.up))) {
                return false;
            }
        }
    }
    if (ReadReal48(F) > 1e12L) {
        WriteOutOfScale(view);
    }
    if (ReadReal48(F) < 1) {
        WriteOutOfScale(view);
    }
    return true;
}

// The echo of the typed wavelength with its unit, and " = " before the
// metres that follow it for mm, cm and km.
std::string StartEcho(CalculatorView& view, const Unit& u) {
    std::string echo = view.InputText();
    echo += u.text;
    if (u.to_metres) {
        echo += " = ";
    }
    view.SetText(CalculatorField::dlugo, echo);
    return echo;
}

// The rest of a unit's block, once dlugo holds `echo`; false when a step
// fails, right after that step.
bool RunUnit(CalculatorView& view, WavelengthQuantities& q, const Unit& u, std::string& echo) {
    if (u.to_metres) {
        if (!Assign(q.W, StoreDouble(q.W * *u.to_metres))) {
            return false;
        }
        echo += FormatNumberText(q.W, DecimalSeparator()).view();
        echo += " m";
        view.SetText(CalculatorField::dlugo, echo);
    }
    const Checked<Extended> frequency = Divide(kSpeedOfLight, q.W);
    if (!frequency.ok() || !Assign(q.F, StoreReal48(frequency.value))) {
        return false;
    }
    if (!WriteFrequency(view, q.F)) {
        return false;
    }
    view.FocusInput();
    return true;
}

// The typed wavelength into W, and "ZERO" for one not above zero; false
// when the text is not a number or does not fit a double.
bool ReadWavelength(CalculatorView& view, WavelengthQuantities& q) {
    const Checked<Extended> typed = ParseNumber(view.InputText(), DecimalSeparator());
    if (!typed.ok() || !Assign(q.W, StoreDouble(typed.value))) {
        return false;
    }
    if (!(q.W > 0)) {
        view.SetInputText("ZERO");
    }
    return true;
}

}  // namespace

RunOutcome ComputeFromWavelength(CalculatorView& window, WavelengthQuantities& quantities) {
    OutcomeRecorder view(window);
    bool echoed = false;
    bool ok = false;
    try {
        ok = ReadWavelength(view, quantities);
        const std::optional<int> selected = ok ? view.SelectedUnit() : std::nullopt;
        for (int unit = kMillimetre; ok && unit <= kKilometre; ++unit) {
            if (selected == unit) {
                const Unit& u = kUnits[static_cast<std::size_t>(unit)];
                std::string echo = StartEcho(view, u);
                echoed = true;
                ok = RunUnit(view, quantities, u, echo);
            }
        }
        if (ok) {
            const Extended F = ReadReal48(quantities.F);
            if (F > 1 && F <= 3000) {
                WriteTooLow(view, F);
            }
            ClassifyBand(view, F);
        }
    } catch (...) {
        // What the steps do not report: memory, or a failure of the window
        // raised from the view.
        ok = false;
    }
    if (!ok) {
        if (echoed) {
            // The new echo must not stand beside results of an earlier run.
            view.SetText(CalculatorField::czest, "");
            WriteBandTexts(view, "");
        }
        view.ShowMessage("BŁĄD !!!");
        view.FocusInput();
    }
    return view.outcome();
}

}  // namespace falomir
