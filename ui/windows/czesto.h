// The frequency window: a frequency in Hz, kHz, MHz or GHz to wavelength
// and band.
#pragma once

#include "core/frequency.h"
#include "ui/windows/calculator_window.h"

class Tczestotliwosc : public falomir::ui::CalculatorWindow {
    Q_OBJECT

  public:
    Tczestotliwosc();

    void BitBtn1Click();
    void BitBtn2Click();

  protected:
    // Back to Hz whenever the user comes here from another of the
    // program's windows.
    void FormActivate() override;

  private:
    falomir::FrequencyQuantities quantities_;
};

extern Tczestotliwosc* czestotliwosc;
