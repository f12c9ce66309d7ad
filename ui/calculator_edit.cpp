#include "ui/calculator_edit.h"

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
