// The main menu window: three clickable tool lines, "O mnie" and "Koniec".
// Its run is the program's run.
#pragma once

#include <QFrame>

#include "ui/controls.h"
#include "ui/form.h"

class TFalomir : public falomir::ui::TForm {
    Q_OBJECT

  public:
    TFalomir();

    void Label1Click();
    void Label2Click();
    void Label3Click();
    void BitBtn1Click();
    void BitBtn2Click();

    QFrame* Bevel3;
    QFrame* Bevel2;
    QFrame* Bevel1;
    falomir::ui::TLabel* Label1;
    falomir::ui::TLabel* Label2;
    falomir::ui::TLabel* Label3;
    falomir::ui::TLabel* Label4;
    falomir::ui::TBitBtn* BitBtn1;
    falomir::ui::TBitBtn* BitBtn2;
};

extern TFalomir* Falomir;
