// A calculator window's controls as the computations see them.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/views.h"
#include "ui/toolkit/calculator_edit.h"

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

    // From here on, a request for the focus waits (ReleaseFocus), so that the
    // window can finish what the box says before the focus comes to it. A
    // message still gets the focus first, where the run asked for it.
    void HoldFocus();
    // Moves the focus as the run asked, if it did.
    void ReleaseFocus();

    // Called just before a message box shows, when the box will give the
    // focus back to the input box.
    void OnMessage(std::function<void()> before) { before_message_ = std::move(before); }

  private:
    TLabel* Label(CalculatorField field) const;
    void MoveFocus();

    CalculatorEdit* input_;
    std::array<QRadioButton*, 4> units_;
    std::array<TLabel*, 5> results_;
    std::function<void()> before_message_;
    bool holding_focus_ = false;
    bool focus_wanted_ = false;
};

}  // namespace falomir::ui
