// The About window: the tool set's name, version and its three tools.
#pragma once

#include <QFrame>
#include <QLabel>

#include "ui/toolkit/controls.h"
#include "ui/toolkit/form.h"

class TAboutBox : public falomir::ui::TForm {
    Q_OBJECT

  public:
    TAboutBox();

    void OKButtonClick();

    QFrame* Panel1;
    QLabel* ProgramIcon;
    falomir::ui::TLabel* ProductName;
    falomir::ui::TLabel* Version;
    falomir::ui::TLabel* Copyright;
    falomir::ui::TLabel* Label1;
    falomir::ui::TLabel* Label2;
    falomir::ui::TLabel* Label3;
    falomir::ui::TLabel* Label4;
    falomir::ui::TButton* OKButton;

  protected:
    // Draws the program's picture at the picture's size.
    void FormSettle() override;
};

extern TAboutBox* AboutBox;
