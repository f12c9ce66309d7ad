// The input box of the calculator windows.
#pragma once

#include <QLineEdit>

namespace falomir::ui {

// Qt's line edit already selects all of its text when Tab or Shift+Tab
// brings the focus, and leaves the selection alone on a mouse click or when
// its window becomes active again. Added here: the program's own focus
// request, which selects all; the keypad's decimal key, which types the
// locale's decimal separator; and Up and Down, which move the caret one
// character back and forward.
class CalculatorEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit CalculatorEdit(QWidget* parent = nullptr);

    // Takes the focus and selects all of the text. After a message box a
    // window manager may pass the activation through other windows before
    // handing it back, and Qt's line edit drops its selection when its
    // window is activated while it is without the focus: until the user
    // clicks, types or moves the focus, each activation selects again.
    void FocusAndSelectAll();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // Selects all of the text, as Qt's line edit does when Tab brings the
    // focus, but before the focus is announced and without a selection
    // event of its own: a screen reader told of the selection first says
    // the selected text twice, once for the selection and once with the
    // focus; this way the focus announcement says it once.
    void SelectAllUnannounced();

    bool select_on_activation_ = false;
};

}  // namespace falomir::ui
