#include "ui/toolkit/calculator_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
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

// The focus reasons on which Qt's line edit selects all of its text.
bool SelectsOnFocus(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

}  // namespace

CalculatorEdit::CalculatorEdit(QWidget* parent) : QLineEdit(parent) {}

void CalculatorEdit::FocusAndSelectAll() {
    setFocus(Qt::OtherFocusReason);
    selectAll();
    select_on_activation_ = true;
}

void CalculatorEdit::focusInEvent(QFocusEvent* event) {
    if (SelectsOnFocus(event->reason()) && !hasSelectedText() && inputMask().isEmpty()) {
        SelectAllUnannounced();
    }
    // Finds the text selected already and leaves it so.
    QLineEdit::focusInEvent(event);
    if (select_on_activation_ && event->reason() == Qt::ActiveWindowFocusReason) {
        selectAll();
    }
}

void CalculatorEdit::SelectAllUnannounced() {
    // Qt's line edit keeps its text in a child object whose signals carry
    // each change to the widget: a repaint, the selection and caret changes
    // and their accessibility events. Quiet while the text is selected, the
    // widget repaints once at the end of its focus-in.
    QObject* text = nullptr;
    for (QObject* child : children()) {
        if (child->inherits("QWidgetLineControl")) {
            text = child;
            break;
        }
    }
    const QSignalBlocker quiet(text);
    selectAll();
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
    // A one-line edit box has no lines to go up or down to: Up moves the
    // caret one character back and Down one forward, as Left and Right do,
    // and with Shift they extend the selection the same way. Qt's line
    // edit would ignore them, and they would do nothing.
    const Qt::KeyboardModifiers held =
        event->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
        (held == Qt::NoModifier || held == Qt::ShiftModifier)) {
        const bool extend = held == Qt::ShiftModifier;
        if (event->key() == Qt::Key_Up) {
            cursorBackward(extend);
        } else {
            cursorForward(extend);
        }
        event->accept();
        return;
    }
    if (IsKeypadDecimal(*event)) {
        const std::string_view separator = DecimalSeparator();
        insert(QString::fromUtf8(separator.data(), static_cast<qsizetype>(separator.size())));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace falomir::ui
