/*
 * Builds a calculator window from a layout and runs computations on it. The controls are children
 * of the client area, and view_ hands them to the computation, which reads the input and writes
 * the results through it. Compute then gathers the result labels into one text and sets it as the
 * input box's spoken description, unless a message box was shown.
 */
#include "ui/calculator_window.h"

#include <QStringList>
#include <algorithm>

#include "ui/accessibility.h"
#include "ui/copy_menu.h"
#include "ui/fonts.h"

namespace falomir::ui {

namespace {

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here, so
// view_ has to be declared after the controls whose pointers it receives.
CalculatorWindow::CalculatorWindow(const CalculatorLayout& layout)
    : TForm(layout.name, Text(layout.caption), layout.outer_size, SizeOf::Outer),
      Label1(NewLabel(Client(), "Label1", {96, 8, layout.title_width, 29}, Text(layout.title))),
      Label2(NewLabel(Client(), "Label2", {16, 64, layout.prompt_width, 13}, Text(layout.prompt))),
      Bevel1(NewBevel(Client(), "Bevel1", {8, 136, 305, 129}, BevelShape::Box)),
      Label3(NewLabel(Client(), "Label3", {16, layout.frequency_top, 70, 13},
                      Text("Częstotliwość :"))),
      Label4(NewLabel(Client(), "Label4", {16, layout.wavelength_top, 63, 13},
                      Text("Długość fali :"))),
      P(NewLabel(Client(), "P", {16, 192, 92, 13}, Text("Podział metryczny :"))),
      Label5(NewLabel(Client(), "Label5", {16, 216, 62, 13}, Text("Oznaczenie :"))),
      Label6(NewLabel(Client(), "Label6", {16, 240, 72, 13}, Text("Nomenklatura :"))),
      czest(NewResultLabel(Client(), "czest", {layout.czest_left, layout.frequency_top})),
      dlugo(NewResultLabel(Client(), "dlugo", {layout.dlugo_left, layout.wavelength_top})),
      oznac(NewResultLabel(Client(), "oznac", {88, 216})),
      nomen(NewResultLabel(Client(), "nomen", {96, 240})),
      podzi(NewResultLabel(Client(), "podzi", {112, 192})),
      Edit1(new CalculatorEdit(Client())),
      RadioButton1(
          NewRadioButton(Client(), "RadioButton1", {192, 64, 113, 17}, Text(layout.units[0]))),
      RadioButton2(
          NewRadioButton(Client(), "RadioButton2", {192, 80, 113, 17}, Text(layout.units[1]))),
      RadioButton3(
          NewRadioButton(Client(), "RadioButton3", {192, 96, 113, 17}, Text(layout.units[2]))),
      RadioButton4(
          NewRadioButton(Client(), "RadioButton4", {192, 112, 113, 17}, Text(layout.units[3]))),
      // Created after the unit buttons, so it is drawn over the first two.
      BitBtn1(NewBitBtn(Client(), "BitBtn1", {240, 64, 75, 25}, BitBtnKind::OK,
                        Text(layout.ok_caption))),
      BitBtn2(
          NewBitBtn(Client(), "BitBtn2", {240, 280, 75, 25}, BitBtnKind::Cancel, Text("Koniec"))),
      view_(Edit1, {RadioButton1, RadioButton2, RadioButton3, RadioButton4},
            {czest, dlugo, podzi, oznac, nomen}) {
    Label1->setFont(PixelFont(kSansSerif, 24));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(120, 64, 73, 21);
    NameByPrompt(Edit1, Label2);
    SetTabOrder({Edit1, RadioButton1, RadioButton2, RadioButton3, RadioButton4, BitBtn1, BitBtn2});
    SetDefaultButton(BitBtn1);
    SetCancelButton(BitBtn2);
    InstallCopyMenu({czest, dlugo, podzi, oznac, nomen});
}

void CalculatorWindow::Compute(const std::function<void(CalculatorView&)>& computation) {
    // Clears a flag left from before, so that the test below sees only messages of this
    // computation.
    view_.TakeMessageShown();
    computation(view_);
    if (!view_.TakeMessageShown()) {
        SayResults();
    }
}

void CalculatorWindow::SayResults() {
    std::array<TLabel*, 5> shown = {czest, dlugo, podzi, oznac, nomen};
    // The layout decides the rows of czest and dlugo, while podzi, oznac and nomen sit at 192, 216
    // and 240. Sorting by y makes the spoken order follow the window from top to bottom.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const TLabel* a, const TLabel* b) { return a->y() < b->y(); });
    QStringList lines;
    for (const TLabel* result : shown) {
        // Read aloud, the labels' padding and column spaces are noise.
        const QString line = Sentence(result->text());
        if (line.isEmpty()) {
            continue;
        }
        // A description "Częstotliwość" and a line "100 MHz" become "Częstotliwość: 100 MHz."; the
        // full stop comes from Sentence and separates the results once they are joined.
        lines << result->accessibleDescription() + QStringLiteral(": ") + line;
    }
    // Set on the input box because a description is spoken only for the control with the focus. If
    // all results are empty, this sets an empty text and so removes the previous results.
    SetSpokenDescription(Edit1, lines.join(QLatin1Char(' ')));
}

}  // namespace falomir::ui
