// The band reference window: the nine metric bands and, for the selected
// one, its range, designation, Polish name and uses.
#pragma once

#include <optional>

#include "ui/toolkit/controls.h"
#include "ui/toolkit/form.h"
#include "ui/windows/band_list_view.h"

class Tpodzial : public falomir::ui::TForm {
    Q_OBJECT

  public:
    Tpodzial();

    void ListBox1Click();
    void BitBtn1Click();

    falomir::ui::TLabel* Label1;
    falomir::ui::TLabel* Label2;
    QFrame* Bevel1;
    falomir::ui::TLabel* Label3;
    falomir::ui::TLabel* Label4;
    falomir::ui::TLabel* Label5;
    falomir::ui::TLabel* zakre;
    falomir::ui::TLabel* oznac;
    falomir::ui::TLabel* nomen;
    falomir::ui::TLabel* zas;
    falomir::ui::TLabel* zast1;
    falomir::ui::TLabel* zast2;
    falomir::ui::TListBox* ListBox1;
    falomir::ui::TBitBtn* BitBtn1;

  private:
    // What ShowBandReference reads and writes: the list and the labels.
    std::optional<falomir::ui::BandListView> view_;
};

extern Tpodzial* podzial;
