/*
 * Supplies the shared calculator window with the wavelength wording and positions, and runs
 * ComputeFromWavelength through Compute when OK is clicked.
 */
#include "ui/windows/fla.h"

Tfala* fala = nullptr;

namespace {

// Here the wavelength line (144) stands above the frequency line (168), the reverse of the
// frequency window.
const falomir::ui::CalculatorLayout kLayout = {
    .name = "fala",
    .caption = "Znana długość fali",
    .outer_size = {336, 344},
    .title = "Długość fali",
    .title_width = 125,
    .prompt = "Podaj długość fali :",
    .prompt_width = 91,
    .frequency_top = 168,
    .wavelength_top = 144,
    .czest_left = 91,
    .dlugo_left = 83,
    .units = {"mm", "cm", "m", "km"},
    .ok_caption = "O K",
};

}  // namespace

Tfala::Tfala() : CalculatorWindow(kLayout) {
    connect(BitBtn1, &QPushButton::clicked, this, &Tfala::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfala::BitBtn2Click);
    // Called from the constructor body, because RadioButton1 exists only once the base class has
    // built the controls.
    FormCreate();
}

void Tfala::BitBtn1Click() {
    Compute([this](falomir::CalculatorView& view) {
        return falomir::ComputeFromWavelength(view, quantities_);
    });
}

void Tfala::BitBtn2Click() {
    MakeInvisible();
}

void Tfala::FormCreate() {
    RadioButton1->setChecked(true);
}
