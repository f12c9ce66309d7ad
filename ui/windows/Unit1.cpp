#include "ui/windows/Unit1.h"

#include <QApplication>

#include "generated/version.h"
#include "ui/resources/fonts.h"
#include "ui/resources/icon.h"

using falomir::ui::NewButton;
using falomir::ui::NewLabel;
using falomir::ui::PixelFont;

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox()
    : TForm("AboutBox", QStringLiteral("O mnie"), QSize(298, 227), SizeOf::Client, Border::Dialog) {
    Panel1 = new QFrame(Client());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 281, 177);
    // Outer bevel lowered, inner raised.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 65, 57);
    ProgramIcon->setScaledContents(true);

    ProductName = NewLabel(Panel1, "ProductName", {72, 16, 201, 27}, QStringLiteral("Falomir"));
    ProductName->setFont(PixelFont(falomir::ui::kCherry, 24));
    // Orca reads a dialog's lines of three words or more as it opens: the
    // name says the version too, so both are heard.
    const QString version = QString::fromLatin1(falomir::kShownVersion);
    ProductName->setAccessibleName(QStringLiteral("Falomir, wersja ") + version);
    Version = NewLabel(Panel1, "Version", {144, 40, 48, 27}, QStringLiteral("v.") + version);
    Version->setFont(PixelFont(falomir::ui::kCherry, 24));
    Copyright = NewLabel(Panel1, "Copyright", {8, 80, 266, 13},
                         QStringLiteral("Autor: Zespół Falomir, Kraków, grudzień 2026"));
    Label1 = NewLabel(Panel1, "Label1", {8, 104, 215, 13},
                      QStringLiteral("Zestaw programików dla krótkofalowców:"));
    Label2 =
        NewLabel(Panel1, "Label2", {8, 120, 113, 13}, QStringLiteral("- obliczanie długości fali"));
    Label3 = NewLabel(Panel1, "Label3", {8, 136, 121, 13},
                      QStringLiteral("- obliczanie częstotliwości"));
    Label4 = NewLabel(Panel1, "Label4", {8, 152, 248, 13},
                      QStringLiteral("- podział metryczny fal radiowych i ich zastosowanie."));

    OKButton = NewButton(Client(), "OKButton", {111, 196, 75, 25}, QStringLiteral("OK"));

    SetTabOrder({OKButton});
    SetDefaultButton(OKButton);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

void TAboutBox::FormSettle() {
    // Drawn for the image's size at the screen's pixels, not blown up from
    // the 32 x 32 picture; not before, as nothing shows it before.
    ProgramIcon->setPixmap(falomir::ui::ProgramPicture(ProgramIcon->size(), devicePixelRatioF()));
}

void TAboutBox::OKButtonClick() {
    MakeInvisible();
}
