// What a computation may do to its window. The windows implement these;
// tests implement them with recording fakes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace falomir {

// The five result labels of a calculator window.
enum class CalculatorField { czest, dlugo, podzi, oznac, nomen };

class CalculatorView {
  public:
    virtual ~CalculatorView() = default;

    virtual std::string InputText() const = 0;
    virtual void SetInputText(std::string_view text) = 0;
    // Index 0 to 3 of the checked unit button, or none.
    virtual std::optional<int> SelectedUnit() const = 0;
    virtual std::string Text(CalculatorField field) const = 0;
    virtual void SetText(CalculatorField field, std::string_view text) = 0;
    virtual void FocusInput() = 0;
    // Modal: returns when the user has dismissed the box.
    virtual void ShowMessage(std::string_view text) = 0;
};

// What one run of a computation did, beside its writes into the view:
// whether it ended in a message, and which result lines it wrote (a line
// written empty counts: it was cleared).
struct RunOutcome {
    bool message = false;
    std::uint8_t written = 0;  // bit n: CalculatorField n

    bool Wrote(CalculatorField field) const {
        return ((written >> static_cast<unsigned>(field)) & 1U) != 0;
    }
};

// A view that passes everything on to another and keeps the outcome of
// the run made through it.
class OutcomeRecorder final : public CalculatorView {
  public:
    explicit OutcomeRecorder(CalculatorView& view) : view_(view) {}

    const RunOutcome& outcome() const { return outcome_; }

    std::string InputText() const override { return view_.InputText(); }
    void SetInputText(std::string_view text) override { view_.SetInputText(text); }
    std::optional<int> SelectedUnit() const override { return view_.SelectedUnit(); }
    std::string Text(CalculatorField field) const override { return view_.Text(field); }
    void SetText(CalculatorField field, std::string_view text) override {
        outcome_.written =
            static_cast<std::uint8_t>(outcome_.written | (1U << static_cast<unsigned>(field)));
        view_.SetText(field, text);
    }
    void FocusInput() override { view_.FocusInput(); }
    void ShowMessage(std::string_view text) override {
        outcome_.message = true;
        view_.ShowMessage(text);
    }

  private:
    CalculatorView& view_;
    RunOutcome outcome_;
};

// The five result labels of the band reference window.
enum class ReferenceField { zakre, oznac, nomen, zast1, zast2 };

class BandReferenceView {
  public:
    virtual ~BandReferenceView() = default;

    virtual bool IsItemSelected(int index) const = 0;
    virtual void SetText(ReferenceField field, std::string_view text) = 0;
};

}  // namespace falomir
