/*
 * Holds two nine-row band tables and the functions that copy a matching row's texts into a view.
 * One picks the row by comparing a frequency in hertz with numeric limits, the other by asking the
 * view which item is selected. The tables are separate, so a change to one does not reach the
 * other. When no row matches, neither function writes to the view.
 */
#include "core/bands.h"

namespace falomir {

// Each row's lower limit equals the upper limit of the row before, which leaves no gap between 3e3
// and 3e12 Hz.
const std::array<CalculatorBand, 9> kCalculatorBands = {{
    {3e3L, 3e4L, " myriametrowe ", " VLF", " bardzo długie (bardzo niskie)"},
    {3e4L, 3e5L, " kilometrowe ", " LF", " długie (niskie)"},
    {3e5L, 3e6L, " hektometrowe ", " MF", " średnie"},
    {3e6L, 3e7L, " dekametrowe ", " HF", " krótkie (wysokie)  [ KF ]"},
    {3e7L, 3e8L, " metrowe ", " VHF", " bardzo wysokie  [ UKF ]"},
    {3e8L, 3e9L, " decymetrowe ", " UHF", " ultrawysokie  [ UKF ]"},
    {3e9L, 3e10L, " centymetrowe ", " SHF", " superwysokie  [ UKF-MIKROFALE ]"},
    {3e10L, 3e11L, " milimetrowe ", " EHF", " extra wysokie  [ UKF-MIKROFALE ]"},
    {3e11L, 3e12L, " decy-milimetrowe ", " ", " [ MIKROFALE ]"},
}};

void ClassifyBand(CalculatorView& view, Extended f) {
    for (std::size_t row = 0; row < kCalculatorBands.size(); ++row) {
        const CalculatorBand& band = kCalculatorBands[row];
        // A shared limit belongs to the lower band: 3e6 Hz matches the MF row through its upper
        // limit and fails the HF row's strict comparison. Only the first row takes in its own
        // lower limit, so exactly 3e3 Hz still finds a band.
        const bool above_lower = row == 0 ? f >= band.lower_hz : f > band.lower_hz;
        if (above_lower && f <= band.upper_hz) {
            view.SetText(CalculatorField::podzi, band.podzi);
            view.SetText(CalculatorField::oznac, band.oznac);
            view.SetText(CalculatorField::nomen, band.nomen);
        }
    }
}

// Row order must follow the item order in the view, because the row index is the item index.
const std::array<ReferenceBand, 9> kReferenceBands = {{
    {"myriametrowe", " 3 - 30 kHz", " VLF", " bardzo niskie (bardzo długie)", "Łączność z okrętami",
     "podwodnymi"},
    {"kilometrowe", " 30 - 300 kHz", " LF", " niskie (długie)", "Rozgłośnie radiowe",
     "i radionawigacyjne"},
    {"hektometrowe", " 300 kHz - 3 MHz", " MF", " średnie", "radionawigacja i łączność", "radiowa"},
    {"dekametrowe", " 3 - 30 MHz", " HF   [ KF ]", " wysokie (krótkie)", "Łączność radiowa",
     "i diametria"},
    {"metrowe", " 30 - 300 MHz", " VHF   [ UKF ]", " bardzo wysokie", "radio, radionawigacja",
     "r/lok, TV"},
    {"decymetrowe", " 300 MHz - 3 GHz", " UHF   [ UKF - MIKROFALE ]", " ultrawysokie",
     "radio, radiolinie", "r/lok, TV"},
    {"centymetrowe", " 3 - 30 GHz", " SHF   [ MIKROFALE ]", " superwysokie", "r/lok", ""},
    {"milimetrowe", " 30 - 300 GHz", " EHF   [ MIKROFALE ]", " extra wysokie", "r/lok", ""},
    {"decy-milimetrowe", " 300  - 3000 GHz", " ", " ", "elektronika kwantowa", ""},
}};

void ShowBandReference(BandReferenceView& view) {
    for (std::size_t row = 0; row < kReferenceBands.size(); ++row) {
        // The scan goes on after a hit, so with several items selected the last one's texts
        // remain.
        if (!view.IsItemSelected(static_cast<int>(row))) {
            continue;
        }
        const ReferenceBand& band = kReferenceBands[row];
        view.SetText(ReferenceField::zakre, band.zakre);
        view.SetText(ReferenceField::oznac, band.oznac);
        view.SetText(ReferenceField::nomen, band.nomen);
        view.SetText(ReferenceField::zast1, band.zast1);
        view.SetText(ReferenceField::zast2, band.zast2);
    }
}

}  // namespace falomir
