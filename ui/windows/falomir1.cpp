#include "ui/windows/falomir1.h"

#include <QKeyEvent>

#include "ui/accessibility/accessibility.h"
#include "ui/resources/fonts.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/czesto.h"
#include "ui/windows/fla.h"
#include "ui/windows/podzmetr.h"

using falomir::ui::BevelShape;
using falomir::ui::BitBtnKind;
using falomir::ui::NewBevel;
using falomir::ui::NewBitBtn;
using falomir::ui::NewLabel;
using falomir::ui::PixelFont;
using falomir::ui::TLabel;

TFalomir* Falomir = nullptr;

namespace {

// A tool line: Book Antiqua 16 px with the hand cursor.
TLabel* NewToolLine(QWidget* parent, const char* name, const QRect& geometry, const QString& text) {
    TLabel* line = NewLabel(parent, name, geometry, text);
    line->setFont(PixelFont(falomir::ui::kBookAntiqua, 16));
    line->setCursor(Qt::PointingHandCursor);
    line->SetPressable(true);
    return line;
}

// A used tool line stays red for the rest of the run.
const QColor kUsed(255, 0, 0);

// The main window's description: a screen reader says it as the window
// comes forward, so the keys to the tools are heard as the program opens.
constexpr char kToolKeys[] =
    "Klawisz 1: częstotliwość na długość fali. Klawisz 2: długość fali na częstotliwość. "
    "Klawisz 3: podział metryczny fal.";

}  // namespace

TFalomir::TFalomir() : TForm("Falomir", QStringLiteral("Falomir"), QSize(384, 293), SizeOf::Outer) {
    QWidget* client = Client();
    Bevel3 = NewBevel(client, "Bevel3", {8, 152, 361, 33}, BevelShape::Frame);
    Bevel2 = NewBevel(client, "Bevel2", {8, 112, 361, 33}, BevelShape::Frame);
    Bevel1 = NewBevel(client, "Bevel1", {8, 72, 361, 33}, BevelShape::Frame);
    Label1 = NewToolLine(client, "Label1", {16, 80, 340, 20},
                         QStringLiteral("Znam częstotliwość i chcę obliczyć długość fali."));
    Label2 = NewToolLine(client, "Label2", {16, 120, 340, 20},
                         QStringLiteral("Znam długość fali i chcę obliczyć częstotliwość."));
    Label3 = NewToolLine(client, "Label3", {16, 160, 268, 20},
                         QStringLiteral("Chcę zobaczyć podział metryczny fal."));
    Label4 = NewLabel(client, "Label4", {24, 16, 256, 43}, QStringLiteral("Co chcesz wykonać ?"));
    Label4->setFont(PixelFont(falomir::ui::kCorsiva, 35, true));
    BitBtn1 = NewBitBtn(client, "BitBtn1", {288, 232, 75, 25}, BitBtnKind::Cancel,
                        QStringLiteral("Koniec"));
    BitBtn2 = NewBitBtn(client, "BitBtn2", {208, 232, 75, 25}, BitBtnKind::Help,
                        QStringLiteral("O mnie"));

    // The keys are the window's: a reader says them as the window comes
    // forward, and "where am I" on a button names the button alone.
    setAccessibleDescription(QString::fromUtf8(kToolKeys));

    SetTabOrder({BitBtn1, BitBtn2});
    SetCancelButton(BitBtn1);

    connect(Label1, &TLabel::clicked, this, &TFalomir::Label1Click);
    connect(Label2, &TLabel::clicked, this, &TFalomir::Label2Click);
    connect(Label3, &TLabel::clicked, this, &TFalomir::Label3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFalomir::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFalomir::BitBtn2Click);
}

void TFalomir::Label1Click() {
    Label1->SetFontColor(kUsed);
    czestotliwosc->MakeVisible();
}

void TFalomir::Label2Click() {
    Label2->SetFontColor(kUsed);
    fala->MakeVisible();
}

void TFalomir::Label3Click() {
    Label3->SetFontColor(kUsed);
    podzial->MakeVisible();
}

void TFalomir::BitBtn1Click() {
    Terminate();
}

void TFalomir::BitBtn2Click() {
    AboutBox->MakeVisible();
}

void TFalomir::keyPressEvent(QKeyEvent* event) {
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
            case Qt::Key_1:
                OpenByKey(&TFalomir::Label1Click, czestotliwosc);
                return;
            case Qt::Key_2:
                OpenByKey(&TFalomir::Label2Click, fala);
                return;
            case Qt::Key_3:
                OpenByKey(&TFalomir::Label3Click, podzial);
                return;
            default:
                break;
        }
    }
    TForm::keyPressEvent(event);
}

void TFalomir::OpenByKey(void (TFalomir::*click)(), falomir::ui::TForm* tool) {
    const bool open = tool->isVisible();
    (this->*click)();
    if (open) {
        // A click leaves an open window where it is; the key is how a
        // keyboard user gets back to one lost behind another.
        if (tool->isMinimized()) {
            tool->setWindowState(tool->windowState() & ~Qt::WindowMinimized);
        }
        tool->raise();
        tool->activateWindow();
    }
}
