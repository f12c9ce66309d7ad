/*
 * A line edit that can keep a wish to have its text selected until its window becomes active.
 * FocusAndSelectAll sets the flag and focusInEvent acts on it; a key press, a mouse press or
 * losing the focus within the window clears it, so a later activation leaves the user's own
 * selection alone.
 */
#include "ui/calculator_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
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
    select_on_activation_ = true;
}

void CalculatorEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The flag stays set, so the text is selected at each activation until something clears it.
    if (select_on_activation_ && event->reason() == Qt::ActiveWindowFocusReason) {
        selectAll();
    }
}

void CalculatorEdit::focusOutEvent(QFocusEvent* event) {
    // Only the window losing the activation keeps the request.
    if (event->reason() != Qt::ActiveWindowFocusReason) {
        select_on_activation_ = false;
    }
    QLineEdit::focusOutEvent(event);
}

void CalculatorEdit::mousePressEvent(QMouseEvent* event) {
    select_on_activation_ = false;
    QLineEdit::mousePressEvent(event);
}

void CalculatorEdit::keyPressEvent(QKeyEvent* event) {
    select_on_activation_ = false;
    if (IsKeypadDecimal(*event)) {
        const std::string_view separator = DecimalSeparator();
        // insert() replaces selected text, just as typing does.
        insert(QString::fromUtf8(separator.data(), static_cast<qsizetype>(separator.size())));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace falomir::ui
