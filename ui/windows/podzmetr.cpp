/*
 * Builds the band reference window and fills its list from kReferenceBands, one item for each
 * band. A change of selection runs ListBox1Click, which hands view_ to ShowBandReference to update
 * the five result labels. Each item also carries the same details as one spoken sentence, prepared
 * once while the list is filled.
 */
#include "ui/windows/podzmetr.h"

#include <QStringList>
#include <string_view>

#include "core/bands.h"
#include "ui/accessibility/accessibility.h"
#include "ui/resources/fonts.h"
#include "ui/windows/copy_menu.h"
#include "ui/windows/result_lines.h"
#include "ui/windows/utf8.h"

using falomir::ui::BevelShape;
using falomir::ui::BitBtnKind;
using falomir::ui::FromUtf8;
using falomir::ui::NewBevel;
using falomir::ui::NewBitBtn;
using falomir::ui::NewLabel;
using falomir::ui::NewListBox;
using falomir::ui::NewResultLabel;
using falomir::ui::ResultLine;

Tpodzial* podzial = nullptr;

namespace {

// What the panel shows for the band, as a screen reader says it after the
// band's name: "30 - 300 kHz, LF, niskie (długie), Rozgłośnie radiowe i
// radionawigacyjne."
QString Described(const falomir::ReferenceBand& band) {
    QStringList parts;
    for (std::string_view field : {band.zakre, band.oznac, band.nomen}) {
        parts << FromUtf8(field).simplified();
    }
    // The uses are split over two labels on screen but form one phrase in speech. Joining before
    // simplified() also drops the extra space when either half is empty.
    parts << (FromUtf8(band.zast1) + QLatin1Char(' ') + FromUtf8(band.zast2)).simplified();
    // Empty fields go before the join, so a band without one of them does not produce two commas
    // in a row.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}

}  // namespace

Tpodzial::Tpodzial()
    : TForm("podzial", QStringLiteral("Podzial metryczny fal"), QSize(279, 362), SizeOf::Outer) {
    QWidget* client = Client();
    Label1 = NewLabel(client, "Label1", {48, 16, 155, 24}, QStringLiteral("Podział metryczny"));
    Label1->setFont(falomir::ui::PixelFont(falomir::ui::kSansSerif, 19));
    Label2 = NewLabel(client, "Label2", {16, 64, 64, 13}, QStringLiteral("Wybierz fale :"));
    Bevel1 = NewBevel(client, "Bevel1", {16, 152, 249, 129}, BevelShape::Box);
    Label3 =
        NewLabel(client, "Label3", {24, 168, 110, 13}, QStringLiteral("Zakres częstotliwości : "));
    Label4 = NewLabel(client, "Label4", {24, 192, 65, 13}, QStringLiteral("Oznaczenie : "));
    Label5 = NewLabel(client, "Label5", {24, 216, 75, 13}, QStringLiteral("Nomenklatura : "));
    zakre = NewResultLabel(client, "zakre", {136, 168}, ResultLine("zakre"));
    oznac = NewResultLabel(client, "oznac", {96, 192}, ResultLine("oznac"));
    nomen = NewResultLabel(client, "nomen", {104, 216}, ResultLine("nomen"));
    zas = NewLabel(client, "zas", {24, 240, 75, 13}, QStringLiteral("Zastosowanie : "));
    zast1 = NewResultLabel(client, "zast1", {104, 240}, ResultLine("zast1"));
    zast2 = NewResultLabel(client, "zast2", {115, 256}, ResultLine("zast2"));

    ListBox1 = NewListBox(client, "ListBox1", {104, 56, 121, 81}, 13);
    for (const falomir::ReferenceBand& band : falomir::kReferenceBands) {
        auto* item = new QListWidgetItem(FromUtf8(band.name), ListBox1);
        // The description travels with the item, so it is available on the list row itself,
        // without the focus having to move to the labels.
        item->setData(Qt::AccessibleDescriptionRole, Described(band));
    }

    falomir::ui::NameByPrompt(ListBox1, Label2);

    BitBtn1 = NewBitBtn(client, "BitBtn1", {184, 296, 75, 25}, BitBtnKind::Cancel,
                        QStringLiteral("Koniec"));

    // view_ is optional because it needs the list and labels, which exist only by now. It must be
    // filled before the selection signal is connected, since ListBox1Click dereferences it without
    // a check.
    view_.emplace(ListBox1, std::array{zakre, oznac, nomen, zast1, zast2});
    // The copy keys follow the heights given above: zakre at 168 is Alt+1, and zast2 at 256 is
    // Alt+5.
    falomir::ui::InstallCopyMenu({zakre, oznac, nomen, zast1, zast2});
    SetTabOrder({ListBox1, BitBtn1});
    SetCancelButton(BitBtn1);

    // The user changes the selection only by mouse or keyboard, so every
    // change is theirs.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &Tpodzial::ListBox1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tpodzial::BitBtn1Click);
}

void Tpodzial::ListBox1Click() {
    falomir::ShowBandReference(*view_);
}

void Tpodzial::BitBtn1Click() {
    MakeInvisible();
}
