// The input box of the calculator windows.
#pragma once

#include <QLineEdit>

namespace falomir::ui {

// Qt's line edit already selects all of its text when Tab or Shift+Tab
// brings the focus, and leaves the selection alone on a mouse click or when
// its window becomes active again. Added here: the program's own focus
// request, which selects all, and the keypad's decimal key, which types the
// locale's decimal separator.
class CalculatorEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit CalculatorEdit(QWidget* parent = nullptr);

    // Takes the focus and selects all of the text. In a window that is not
    // active yet (a window manager may hand the activation back late after
    // a message box) the focus comes with the activation: the text is
    // selected again then.
    void FocusAndSelectAll();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    bool select_on_focus_in_ = false;
};

}  // namespace falomir::ui
