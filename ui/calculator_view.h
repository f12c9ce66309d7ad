// A calculator window's controls as the computations see them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/views.h"
#include "ui/calculator_edit.h"

class QRadioButton;

namespace falomir::ui {

class TLabel;

class CalculatorControlsView final : public CalculatorView {
  public:
    // `results` in the order of CalculatorField: czest, dlugo, podzi, oznac,
    // nomen. The controls belong to the window and outlive the view.
    CalculatorControlsView(CalculatorEdit* input, const std::array<QRadioButton*, 4>& units,
                           const std::array<TLabel*, 5>& results);

    std::string InputText() const override;
    void SetInputText(std::string_view text) override;
    std::optional<int> SelectedUnit() const override;
    std::string Text(CalculatorField field) const override;
    void SetText(CalculatorField field, std::string_view text) override;
    void FocusInput() override;
    void ShowMessage(std::string_view text) override;

    // Whether a message box was shown since the last call.
    bool TakeMessageShown() { return std::exchange(message_shown_, false); }

  private:
    TLabel* Label(CalculatorField field) const;

    CalculatorEdit* input_;
    std::array<QRadioButton*, 4> units_;
    std::array<TLabel*, 5> results_;
    bool message_shown_ = false;
};

}  // namespace falomir::ui
