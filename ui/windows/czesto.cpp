/*
 * Supplies the shared calculator window with the frequency wording and positions, and runs
 * ComputeFromFrequency through Compute when OK is clicked. FormActivate selects the first unit
 * again.
 */
#include "ui/windows/czesto.h"

Tczestotliwosc* czestotliwosc = nullptr;

namespace {

// The frequency line (144) stands above the wavelength line (168), so the entered quantity comes
// first.
const falomir::ui::CalculatorLayout kLayout = {
    .name = "czestotliwosc",
    .caption = "Znana częstotliwość",
    .outer_size = {337, 347},
    .title = "Częstotliwość",
    .title_width = 148,
    .prompt = "Podaj częstotliwość :",
    .prompt_width = 99,
    .frequency_top = 144,
    .wavelength_top = 168,
    .czest_left = 96,
    .dlugo_left = 88,
    .units = {"Hz", "kHz", "MHz", "GHz"},
    .ok_caption = "OK",
};

}  // namespace

Tczestotliwosc::Tczestotliwosc() : CalculatorWindow(kLayout) {
    connect(BitBtn1, &QPushButton::clicked, this, &Tczestotliwosc::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tczestotliwosc::BitBtn2Click);
}

void Tczestotliwosc::BitBtn1Click() {
    Compute([this](falomir::CalculatorView& view) {
        // The same quantities_ object goes into each run, for as long as the window lives.
        return falomir::ComputeFromFrequency(view, quantities_);
    });
}

void Tczestotliwosc::BitBtn2Click() {
    MakeInvisible();
}

void Tczestotliwosc::FormActivate() {
    RadioButton1->setChecked(true);
}
