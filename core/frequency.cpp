#include "core/frequency.h"

#include <array>
#include <string>

#include "core/bands.h"
#include "core/numbers.h"
#include "core/result_text.h"

namespace falomir {

namespace {

// Multipliers to hertz by unit index; Hz is used as typed.
constexpr std::array<Extended, 4> kToHertz = {1, 1e3L, 1e6L, 1e9L};

// Shows F in the unit that suits its size. F goes down to that unit and back
// up by real (inexact) arithmetic, and every later test sees the result.
// Writes nothing for F below 1 Hz, which no unit covers. False when a store
// fails, at the point where it fails.
bool WriteFrequency(CalculatorView& view, double& F) {
    struct Range {
        Extended lower, upper, down, up;
        std::string_view unit;
    };
    static constexpr std::array<Range, 3> kScaled = {{
        {1e3L, 1e6L, kMilli, 1e3L, " kHz"},
        {1e6L, 1e9L, kMicro, 1e6L, " MHz"},
        {1e9L, 1e12L, kNano, 1e9L, " GHz"},
    }};
    if (F >= 1 && F < 1e3L) {
        SetNumberText(view, CalculatorField::czest, F, " Hz");
    }
    for (const Range& range : kScaled) {
        if (F >= range.lower && F < range.upper) {
            if (!Assign(F, StoreDouble(F * range.down))) {
                return false;
            }
            SetNumberText(view, CalculatorField::czest, F, range.unit);
            if (!Assign(F, StoreDouble(F * range.up))) {
                return false;
            }
        }
    }
    if (F >= 1e12L) {
        view.SetText(CalculatorField::czest, " ZA DUŻO");
    }
    return true;
}

// Shows L in mm, m or km, with the same round trips through the Real48.
bool WriteWavelength(CalculatorView& view, Real48& L) {
    if (ReadReal48(L) < kMilli) {
        view.SetText(CalculatorField::dlugo, " ZBYT KRÓTKIE FALE");
    }
    if (ReadReal48(L) >= kMilli && ReadReal48(L) < 1) {
        if (!Assign(L, StoreReal48(ReadReal48(L) * 1000))) {
            return false;
        }
        SetNumberText(view, CalculatorField::dlugo, ReadReal48(L), " mm");
        if (!Assign(L, StoreReal48(ReadReal48(L) * kMilli))) {
            return false;
        }
    }
    if (ReadReal48(L) >= 1 && ReadReal48(L) < 1000) {
        SetNumberText(view, CalculatorField::dlugo, ReadReal48(L), " m");
    }
    // Up to and including 10^6 m, which the Real48 rounds every frequency
    // within about 300 Hz * (1 +- 4.8e-13) to.
    if (ReadReal48(L) >= 1000 && ReadReal48(L) <= 1e6L) {
        if (!Assign(L, StoreReal48(ReadReal48(L) * kMilli))) {
            return false;
        }
        SetNumberText(view, CalculatorField::dlugo, ReadReal48(L), " km");
        if (!Assign(L, StoreReal48(ReadReal48(L) * 1000))) {
            return false;
        }
    }
    if (ReadReal48(L) > 1e6L) {
        view.SetText(CalculatorField::dlugo, " ZBYT DŁUGIE FALE");
    }
    return true;
}

// One unit's block; false when a step fails, right after that step.
bool RunUnit(CalculatorView& view, FrequencyQuantities& q, int unit) {
    const Checked<Extended> typed = ParseNumber(view.InputText(), DecimalSeparator());
    if (!typed.ok() || !Assign(q.F, StoreDouble(typed.value))) {
        return false;
    }
    if (!(q.F > 0)) {
        q.F = 1;  // one of the selected unit
    }
    if (unit != kHertz && !Assign(q.F, StoreDouble(q.F * kToHertz[unit]))) {
        return false;
    }
    const bool below_one_hz = q.F < 1;
    if (!WriteFrequency(view, q.F)) {
        return false;
    }
    const Checked<Extended> wavelength = Divide(kSpeedOfLight, q.F);
    if (!wavelength.ok() || !Assign(q.L, StoreReal48(wavelength.value))) {
        return false;
    }
    if (below_one_hz) {
        // Below 1 Hz: shown in hertz, once the wavelength has been stored, so
        // that a failing store still leaves every text as it was.
        SetNumberText(view, CalculatorField::czest, q.F, " Hz");
    }
    if (!WriteWavelength(view, q.L)) {
        return false;
    }
    view.FocusInput();
    return true;
}

// The whole run but its failure message; false when a step failed.
bool Run(CalculatorView& view, FrequencyQuantities& quantities) {
    const std::optional<int> selected = view.SelectedUnit();
    for (int unit = kHertz; unit <= kGigahertz; ++unit) {
        if (selected == unit && !RunUnit(view, quantities, unit)) {
            return false;
        }
    }
    const double F = quantities.F;
    ClassifyBand(view, F);
    if (F < 3000) {
        view.SetText(CalculatorField::podzi, "");
        view.SetText(CalculatorField::oznac, " ");
        view.SetText(CalculatorField::nomen, " ZA NISKA CZĘSTOTLIWOŚĆ");
    }
    if (F > 3e12L) {
        view.SetText(CalculatorField::podzi, "");
        view.SetText(CalculatorField::oznac, " ");
        view.SetText(CalculatorField::nomen, " ZA WYSOKA CZĘSTOTLIWOŚĆ");
    }
    return true;
}

}  // namespace

RunOutcome ComputeFromFrequency(CalculatorView& window, FrequencyQuantities& quantities) {
    OutcomeRecorder view(window);
    bool ok = false;
    try {
        ok = Run(view, quantities);
    } catch (...) {
        // What the steps do not report: memory, or a failure of the window
        // raised from the view.
        ok = false;
    }
    if (!ok) {
        view.ShowMessage("błąd");
    }
    return view.outcome();
}

}  // namespace falomir
