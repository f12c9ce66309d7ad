// The main menu window: three clickable tool lines, "O mnie" and "Koniec".
// Its run is the program's run.
#pragma once

#include <QFrame>

#include "ui/toolkit/controls.h"
#include "ui/toolkit/form.h"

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

  protected:
    // 1, 2 and 3 (main row or keypad) open the tools of the first, second
    // and third line, as a click on the line does, and bring a tool window
    // that is open already forward: the lines take no focus, so these keys
    // are the keyboard's way to them.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void OpenByKey(void (TFalomir::*click)(), falomir::ui::TForm* tool);
};

extern TFalomir* Falomir;
