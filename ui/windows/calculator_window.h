// The layout the two calculator windows share: an input box with four unit
// buttons and OK at the top, a framed panel of five result lines, and
// "Koniec" at the bottom. What differs between them is data.
#pragma once

#include <QFrame>
#include <QPoint>
#include <QSize>
#include <QString>
#include <array>
#include <functional>

#include "ui/toolkit/calculator_edit.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/form.h"
#include "ui/windows/calculator_view.h"

namespace falomir::ui {

struct CalculatorLayout {
    const char* name;
    const char* caption;
    QSize outer_size;
    const char* title;  // Label1
    int title_width;
    const char* prompt;  // Label2
    int prompt_width;
    int frequency_top;   // Label3 and czest
    int wavelength_top;  // Label4 and dlugo
    int czest_left;
    int dlugo_left;
    std::array<const char*, 4> units;
    const char* ok_caption;
};

class CalculatorWindow : public TForm {
    Q_OBJECT

  public:
    // The controls, in creation order, under their designer names.
    TLabel* Label1;
    TLabel* Label2;
    QFrame* Bevel1;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* P;
    TLabel* Label5;
    TLabel* Label6;
    TLabel* czest;
    TLabel* dlugo;
    TLabel* oznac;
    TLabel* nomen;
    TLabel* podzi;
    CalculatorEdit* Edit1;
    TRadioButton* RadioButton1;
    TRadioButton* RadioButton2;
    TRadioButton* RadioButton3;
    TRadioButton* RadioButton4;
    TBitBtn* BitBtn1;
    TBitBtn* BitBtn2;

  protected:
    explicit CalculatorWindow(const CalculatorLayout& layout);

    // Runs a computation on the window's controls. The input box's
    // accessible description then holds the result lines the window shows,
    // top to bottom, and nothing else (a line cleared is gone from it too);
    // it is set before a message box opens and before the run's focus
    // request is carried out. Unless the run ended in a message box (which
    // speaks for itself), a screen reader says the results once, whether
    // the focus was in the box or comes to it with the run.
    void Compute(const std::function<RunOutcome(CalculatorView&)>& computation);

  private:
    // The result lines as the box describes them.
    QString Results() const;

    CalculatorControlsView view_;
    // The calculator lines top to bottom.
    std::array<CalculatorField, 5> shown_order_;
};

}  // namespace falomir::ui
