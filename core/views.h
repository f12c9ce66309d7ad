// What a computation may do to its window. The windows implement these;
// tests implement them with recording fakes.
#pragma once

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

// The five result labels of the band reference window.
enum class ReferenceField { zakre, oznac, nomen, zast1, zast2 };

class BandReferenceView {
  public:
    virtual ~BandReferenceView() = default;

    virtual bool IsItemSelected(int index) const = 0;
    virtual void SetText(ReferenceField field, std::string_view text) = 0;
};

}  // namespace falomir
