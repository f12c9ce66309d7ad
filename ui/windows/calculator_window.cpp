/*
 * Builds a calculator window from a layout and runs computations against its controls, announcing
 * the results to screen readers. The constructor places the controls, then hands the input box,
 * unit buttons and result labels to view_. Compute passes view_ to the computation, holds back
 * focus requests while it runs, stores the joined results as the input box's accessible
 * description, and releases the focus last. The results are joined from top to bottom as on
 * screen, an order worked out once at construction.
 */
#include "ui/windows/calculator_window.h"

#include <QStringList>
#include <algorithm>

#include "ui/accessibility/accessibility.h"
#include "ui/resources/fonts.h"
#include "ui/windows/copy_menu.h"
#include "ui/windows/result_lines.h"
#include "ui/windows/utf8.h"

namespace falomir::ui {

namespace {

constexpr const CalculatorLine& kCzest = LineOf(CalculatorField::czest);
constexpr const CalculatorLine& kDlugo = LineOf(CalculatorField::dlugo);
constexpr const CalculatorLine& kPodzi = LineOf(CalculatorField::podzi);
constexpr const CalculatorLine& kOznac = LineOf(CalculatorField::oznac);
constexpr const CalculatorLine& kNomen = LineOf(CalculatorField::nomen);

// The czest and dlugo lines take their height from the layout; the other lines have a fixed place
// in the table.
int TopOf(const CalculatorLine& line, const CalculatorLayout& layout) {
    switch (line.field) {
        case CalculatorField::czest:
            return layout.frequency_top;
        case CalculatorField::dlugo:
            return layout.wavelength_top;
        default:
            return line.top;
    }
}

std::array<CalculatorField, 5> ShownOrder(const CalculatorLayout& layout) {
    std::array<CalculatorLine, 5> lines = kCalculatorLines;
    // A stable sort keeps table order between lines of equal height. With dlugo at 140 and czest
    // at 160, dlugo is read out first of the two.
    std::stable_sort(lines.begin(), lines.end(),
                     [&layout](const CalculatorLine& a, const CalculatorLine& b) {
                         return TopOf(a, layout) < TopOf(b, layout);
                     });
    std::array<CalculatorField, 5> order{};
    std::transform(lines.begin(), lines.end(), order.begin(),
                   [](const CalculatorLine& line) { return line.field; });
    return order;
}

}  // namespace

// Members are initialised in the order the class declares them, so the controls that view_
// receives have to be declared before it. The result labels go to view_ in CalculatorField order,
// not creation order, because it finds them by enum value; the units go in button order, since the
// checked one's position is the selected unit.
CalculatorWindow::CalculatorWindow(const CalculatorLayout& layout)
    : TForm(layout.name, FromUtf8(layout.caption), layout.outer_size, SizeOf::Outer),
      Label1(NewLabel(Client(), "Label1", {96, 8, layout.title_width, 29}, FromUtf8(layout.title))),
      Label2(
          NewLabel(Client(), "Label2", {16, 64, layout.prompt_width, 13}, FromUtf8(layout.prompt))),
      Bevel1(NewBevel(Client(), "Bevel1", {8, 136, 305, 129}, BevelShape::Box)),
      Label3(NewLabel(Client(), kCzest.caption_label, {16, layout.frequency_top, 70, 13},
                      FromUtf8(kCzest.caption))),
      Label4(NewLabel(Client(), kDlugo.caption_label, {16, layout.wavelength_top, 63, 13},
                      FromUtf8(kDlugo.caption))),
      P(NewLabel(Client(), kPodzi.caption_label, {16, kPodzi.top, 92, 13},
                 FromUtf8(kPodzi.caption))),
      Label5(NewLabel(Client(), kOznac.caption_label, {16, kOznac.top, 62, 13},
                      FromUtf8(kOznac.caption))),
      Label6(NewLabel(Client(), kNomen.caption_label, {16, kNomen.top, 72, 13},
                      FromUtf8(kNomen.caption))),
      czest(NewResultLabel(Client(), kCzest.label, {layout.czest_left, layout.frequency_top},
                           FromUtf8(kCzest.spoken))),
      dlugo(NewResultLabel(Client(), kDlugo.label, {layout.dlugo_left, layout.wavelength_top},
                           FromUtf8(kDlugo.spoken))),
      oznac(NewResultLabel(Client(), kOznac.label, {88, kOznac.top}, FromUtf8(kOznac.spoken))),
      nomen(NewResultLabel(Client(), kNomen.label, {96, kNomen.top}, FromUtf8(kNomen.spoken))),
      podzi(NewResultLabel(Client(), kPodzi.label, {112, kPodzi.top}, FromUtf8(kPodzi.spoken))),
      Edit1(new CalculatorEdit(Client())),
      RadioButton1(
          NewRadioButton(Client(), "RadioButton1", {192, 64, 113, 17}, FromUtf8(layout.units[0]))),
      RadioButton2(
          NewRadioButton(Client(), "RadioButton2", {192, 80, 113, 17}, FromUtf8(layout.units[1]))),
      RadioButton3(
          NewRadioButton(Client(), "RadioButton3", {192, 96, 113, 17}, FromUtf8(layout.units[2]))),
      RadioButton4(
          NewRadioButton(Client(), "RadioButton4", {192, 112, 113, 17}, FromUtf8(layout.units[3]))),
      // Created after the unit buttons, so it is drawn over the first two.
      BitBtn1(NewBitBtn(Client(), "BitBtn1", {240, 64, 75, 25}, BitBtnKind::OK,
                        FromUtf8(layout.ok_caption))),
      BitBtn2(NewBitBtn(Client(), "BitBtn2", {240, 280, 75, 25}, BitBtnKind::Cancel,
                        FromUtf8("Koniec"))),
      view_(Edit1, {RadioButton1, RadioButton2, RadioButton3, RadioButton4},
            {czest, dlugo, podzi, oznac, nomen}),
      shown_order_(ShownOrder(layout)) {
    Label1->setFont(PixelFont(kSansSerif, 24));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(120, 64, 73, 21);
    NameByPrompt(Edit1, Label2);
    SetTabOrder({Edit1, RadioButton1, RadioButton2, RadioButton3, RadioButton4, BitBtn1, BitBtn2});
    SetDefaultButton(BitBtn1);
    SetCancelButton(BitBtn2);
    InstallCopyMenu({czest, dlugo, podzi, oznac, nomen});
}

void CalculatorWindow::Compute(const std::function<RunOutcome(CalculatorView&)>& computation) {
    // A message box opens in the middle of the run and gives the focus back to Edit1 as it closes,
    // so the description must hold the results written up to then.
    view_.OnMessage([this] { Edit1->setAccessibleDescription(Results()); });
    // This also drops a request left from before, so it must come ahead of the computation.
    view_.HoldFocus();
    const RunOutcome outcome = computation(view_);
    // A run that wrote nothing leaves the description alone. Otherwise it is set again even after
    // a message, to take in lines written since.
    if (outcome.written != 0) {
        const QString results = Results();
        Edit1->setAccessibleDescription(results);
        // After a message the results are not spoken here as well: the box's closing brings the
        // focus, and with it the description, to Edit1.
        if (!outcome.message) {
            SayNow(Edit1, results);
        }
    }
    // Only now the focus the run asked for. A reader takes the program's
    // events in order and speaks a description change only on the control
    // it holds as focused: if that is the box already, it speaks the change
    // and the focus coming to the box is nothing new to it; if not, it
    // skips the change and reads the description with the focus.
    view_.ReleaseFocus();
}

QString CalculatorWindow::Results() const {
    QStringList lines;
    for (const CalculatorField field : shown_order_) {
        // Read aloud, the labels' padding and column spaces are noise.
        const QString line = Sentence(QString::fromStdString(view_.Text(field)));
        // Blank results are left out; if all are blank the string is empty.
        if (!line.isEmpty()) {
            // Spoken names A and B with texts x and y give "A: x B: y".
            lines << FromUtf8(LineOf(field).spoken) + QStringLiteral(": ") + line;
        }
    }
    return lines.join(QLatin1Char(' '));
}

}  // namespace falomir::ui
