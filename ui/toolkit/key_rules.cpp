#include "ui/toolkit/key_rules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "ui/toolkit/form.h"

namespace falomir::ui {

namespace {

// Sees every key before the focused control does, so the windows' own key
// rules win over the controls' (buttons eat arrows, Qt's defaults click on
// Shift+Enter). Windows that are not TForms, such as message boxes, are
// left alone.
class KeyRules : public QObject {
  public:
    KeyRules(QObject* parent, WindowKeys window_keys)
        : QObject(parent), window_keys_(window_keys) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        auto* form = qobject_cast<TForm*>(widget->window());
        if (form == nullptr) {
            return false;
        }
        // A key not taken by its receiver travels on to the parents; act on
        // its first delivery only.
        QWidget* receiver = form->focusWidget() != nullptr ? form->focusWidget() : form;
        if (widget != receiver) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        return HandleKey(*form, key) || (window_keys_ != nullptr && window_keys_(form, *key));
    }

  private:
    WindowKeys window_keys_;
};

// A hidden or disabled button is never clicked by a key.
void Click(QPushButton* button) {
    if (button != nullptr && CanFocus(button)) {
        button->click();
    }
}

}  // namespace

void InstallKeyRules(WindowKeys window_keys) {
    static QPointer<KeyRules> rules;
    if (rules.isNull() && qApp != nullptr) {
        rules = new KeyRules(qApp, window_keys);
        qApp->installEventFilter(rules);
    }
}

void MoveFocus(TForm& form, bool forward, bool tab_stops_only) {
    const std::vector<QWidget*> order = form.TabOrder();
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    if (count == 0) {
        return;
    }
    const auto found = std::find(order.begin(), order.end(), form.focusWidget());
    std::ptrdiff_t index = found == order.end() ? (forward ? -1 : count) : found - order.begin();
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        index = ((forward ? index + 1 : index - 1) % count + count) % count;
        QWidget* control = order[static_cast<std::size_t>(index)];
        if (!CanFocus(control) || (tab_stops_only && !IsTabStop(control))) {
            continue;
        }
        control->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        if (!tab_stops_only) {
            if (auto* unit = qobject_cast<QRadioButton*>(control)) {
                unit->setChecked(true);
            }
        }
        return;
    }
}

bool HandleKey(TForm& form, QKeyEvent* event) {
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QWidget* focus = form.focusWidget();
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (held == Qt::NoModifier) {
                auto* button = qobject_cast<QPushButton*>(focus);
                Click(button != nullptr ? button : form.DefaultButton());
            }
            return true;
        case Qt::Key_Escape:
            if (held == Qt::NoModifier) {
                Click(form.CancelButton());
            }
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if ((held & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
                MoveFocus(form, event->key() == Qt::Key_Tab && held == Qt::NoModifier, true);
            }
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Edit and list boxes use the arrows themselves.
            if (qobject_cast<QAbstractButton*>(focus) == nullptr) {
                return false;
            }
            if ((held & Qt::AltModifier) == 0) {
                MoveFocus(form, event->key() == Qt::Key_Right || event->key() == Qt::Key_Down,
                          false);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace falomir::ui
