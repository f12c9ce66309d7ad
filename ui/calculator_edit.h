// The input box of the calculator windows.
#pragma once

#include <QLineEdit>

namespace falomir::ui {

// Qt's line edit already selects all of its text when Tab or Shift+Tab
// brings the focus, and leaves the selection alone on a mouse click or when
// its window becomes active again; the program's own focus request selects
// in CalculatorControlsView::FocusInput. Added here: the keypad's decimal
// key types the locale's decimal separator.
class CalculatorEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit CalculatorEdit(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace falomir::ui
