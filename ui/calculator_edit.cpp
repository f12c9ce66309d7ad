#include "ui/calculator_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <string_view>

#include "core/separator.h"

namespace falomir::ui {

namespace {

// The keypad's decimal key reports "." or "," depending on the keyboard
// layout; either way it means the decimal separator.
bool IsKeypadDecimal(const QKeyEvent& event) {
    return (event.modifiers() & Qt::KeypadModifier) != 0 &&
           (event.key() == Qt::Key_Period || event.key() == Qt::Key_Comma);
}

}  // namespace

CalculatorEdit::CalculatorEdit(QWidget* parent) : QLineEdit(parent) {}

void CalculatorEdit::FocusAndSelectAll() {
    setFocus(Qt::OtherFocusReason);
    selectAll();
    select_on_focus_in_ = !hasFocus();
}

void CalculatorEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (select_on_focus_in_) {
        select_on_focus_in_ = false;
        if (event->reason() != Qt::MouseFocusReason) {
            selectAll();
        }
    }
}

void CalculatorEdit::keyPressEvent(QKeyEvent* event) {
    if (IsKeypadDecimal(*event)) {
        const std::string_view separator = DecimalSeparator();
        insert(QString::fromUtf8(separator.data(), static_cast<qsizetype>(separator.size())));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace falomir::ui
