/*
 * Lets the computations read and write a calculator window's controls as UTF-8 text and enum
 * fields. Focus requests made between HoldFocus and ReleaseFocus are remembered as one flag and
 * carried out on release, or earlier if a message has to open. Outside that span they take effect
 * at once.
 */
#include "ui/windows/calculator_view.h"

#include <QRadioButton>
#include <QString>
#include <cstddef>
#include <utility>

#include "ui/toolkit/controls.h"
#include "ui/toolkit/message_box.h"
#include "ui/windows/utf8.h"

namespace falomir::ui {

namespace {

std::string ToUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

}  // namespace

CalculatorControlsView::CalculatorControlsView(CalculatorEdit* input,
                                               const std::array<QRadioButton*, 4>& units,
                                               const std::array<TLabel*, 5>& results)
    : input_(input), units_(units), results_(results) {}

std::string CalculatorControlsView::InputText() const {
    return ToUtf8(input_->text());
}

void CalculatorControlsView::SetInputText(std::string_view text) {
    input_->setText(FromUtf8(text));
}

std::optional<int> CalculatorControlsView::SelectedUnit() const {
    // The result is the button's position in the array, 0 to 3; with none checked it is empty.
    for (std::size_t i = 0; i < units_.size(); ++i) {
        if (units_[i]->isChecked()) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::string CalculatorControlsView::Text(CalculatorField field) const {
    return ToUtf8(Label(field)->text());
}

void CalculatorControlsView::SetText(CalculatorField field, std::string_view text) {
    Label(field)->SetCaption(FromUtf8(text));
}

void CalculatorControlsView::FocusInput() {
    if (holding_focus_) {
        focus_wanted_ = true;
        return;
    }
    MoveFocus();
}

void CalculatorControlsView::MoveFocus() {
    // Moving the focus into the box selects its text; a box that has the
    // focus already keeps its selection.
    if (input_->window()->focusWidget() != input_) {
        input_->FocusAndSelectAll();
    }
}

void CalculatorControlsView::HoldFocus() {
    holding_focus_ = true;
    focus_wanted_ = false;
}

void CalculatorControlsView::ReleaseFocus() {
    holding_focus_ = false;
    // The exchange clears the request as it is read, so it is carried out once.
    if (std::exchange(focus_wanted_, false)) {
        MoveFocus();
    }
}

void CalculatorControlsView::ShowMessage(std::string_view text) {
    // The box opens over the focus the run asked for so far, and gives it
    // back there.
    if (std::exchange(focus_wanted_, false)) {
        // The request is used up here, so ReleaseFocus does not move the focus again unless the
        // run asks once more.
        MoveFocus();
    }
    if (before_message_) {
        before_message_();
    }
    // Qualified because the member of the same name hides the free function, which returns once
    // the box is dismissed.
    ui::ShowMessage(FromUtf8(text), input_->window());
}

TLabel* CalculatorControlsView::Label(CalculatorField field) const {
    return results_[static_cast<std::size_t>(field)];
}

}  // namespace falomir::ui
