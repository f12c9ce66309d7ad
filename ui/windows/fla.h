// The wavelength window: a wavelength in mm, cm, m or km to frequency and
// band.
#pragma once

#include "core/wavelength.h"
#include "ui/windows/calculator_window.h"

class Tfala : public falomir::ui::CalculatorWindow {
    Q_OBJECT

  public:
    Tfala();

    void BitBtn1Click();
    void BitBtn2Click();

  private:
    // Starts on mm; afterwards the unit stays as the user leaves it.
    void FormCreate();

    falomir::WavelengthQuantities quantities_;
};

extern Tfala* fala;
