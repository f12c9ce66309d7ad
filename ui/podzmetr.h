// The band reference window: the nine metric bands and, for the selected
// one, its range, designation, Polish name and uses.
#pragma once

#include <QListWidget>
#include <array>

#include "core/views.h"
#include "ui/controls.h"
#include "ui/form.h"

class Tpodzial : public falomir::ui::TForm, public falomir::BandReferenceView {
    Q_OBJECT

  public:
    Tpodzial();

    void ListBox1Click();
    void BitBtn1Click();

    // The band reference view: the list's selection and the result labels.
    bool IsItemSelected(int index) const override;
    void SetText(falomir::ReferenceField field, std::string_view text) override;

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
    QListWidget* ListBox1;
    falomir::ui::TBitBtn* BitBtn1;

  private:
    // Indexed by falomir::ReferenceField.
    std::array<falomir::ui::TLabel*, 5> results_{};
};

extern Tpodzial* podzial;
