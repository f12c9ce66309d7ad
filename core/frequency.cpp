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
// Writes nothing for F below 1 Hz, which no unit covers.
void WriteFrequency(CalculatorView& view, double& F) {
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
            F = StoreDouble(F * range.down);
            SetNumberText(view, CalculatorField::czest, F, range.unit);
            F = StoreDouble(F * range.up);
        }
    }
    if (F >= 1e12L) {
        view.SetText(CalculatorField::czest, " ZA DUŻO");
    }
}

// Shows L in mm, m or km, with the same round trips through the Real48.
void WriteWavelength(CalculatorView& view, Real48& L) {
    if (ReadReal48(L) < kMilli) {
        view.SetText(CalculatorField::dlugo, " ZBYT KRÓTKIE FALE");
    }
    if (ReadReal48(L) >= kMilli && ReadReal48(L) < 1) {
        L = StoreReal48(ReadReal48(L) * 1000);
        SetNumberText(view, CalculatorField::dlugo, ReadReal48(L), " mm");
        L = StoreReal48(ReadReal48(L) * kMilli);
    }
    if (ReadReal48(L) >= 1 && ReadReal48(L) < 1000) {
        SetNumberText(view, CalculatorField::dlugo, ReadReal48(L), " m");
    }
    // Up to and including 10^6 m, which the Real48 rounds every frequency
    // within about 300 Hz * (1 +- 4.8e-13) to.
    if (ReadReal48(L) >= 1000 && ReadReal48(L) <= 1e6L) {
        L = StoreReal48(ReadReal48(L) * kMilli);
        SetNumberText(view, CalculatorField::dlugo, ReadReal48(L), " km");
        L = StoreReal48(ReadReal48(L) * 1000);
    }
    if (ReadReal48(L) > 1e6L) {
        view.SetText(CalculatorField::dlugo, " ZBYT DŁUGIE FALE");
    }
}

void RunUnit(CalculatorView& view, FrequencyQuantities& q, int unit) {
    q.F = StoreDouble(ParseNumber(view.InputText()));
    if (!(q.F > 0)) {
        q.F = 1;  // one of the selected unit
    }
    if (unit != kHertz) {
        q.F = StoreDouble(q.F * kToHertz[unit]);
    }
    const bool below_one_hz = q.F < 1;
    WriteFrequency(view, q.F);
    q.L = StoreReal48(Divide(kSpeedOfLight, q.F));
    if (below_one_hz) {
        // Below 1 Hz: shown in hertz, once the wavelength has been stored, so
        // that a failing store still leaves every text as it was.
        SetNumberText(view, CalculatorField::czest, q.F, " Hz");
    }
    WriteWavelength(view, q.L);
    view.FocusInput();
}

}  // namespace

void ComputeFromFrequency(CalculatorView& view, FrequencyQuantities& quantities) {
    try {
        const std::optional<int> selected = view.SelectedUnit();
        for (int unit = kHertz; unit <= kGigahertz; ++unit) {
            if (selected == unit) {
                RunUnit(view, quantities, unit);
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
    } catch (...) {
        view.ShowMessage("błąd");
    }
}

}  // namespace falomir
