// A CalculatorView that keeps what a computation writes and counts what it
// asks for, for tests and fuzz targets that run the computations without a
// window.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/views.h"

namespace falomir::shapes {

class RecordingView : public CalculatorView {
  public:
    std::string input;
    std::optional<int> unit;
    std::array<std::string, 5> fields;  // by CalculatorField, all empty at first
    std::vector<std::string> messages;
    int focus_requests = 0;
    bool focus_after_message = false;  // the last focus request came after a message

    std::string InputText() const override { return input; }
    void SetInputText(std::string_view text) override { input = text; }
    std::optional<int> SelectedUnit() const override { return unit; }
    std::string Text(CalculatorField field) const override {
        return fields[static_cast<std::size_t>(field)];
    }
    void SetText(CalculatorField field, std::string_view text) override {
        fields[static_cast<std::size_t>(field)] = text;
    }
    void FocusInput() override {
        ++focus_requests;
        focus_after_message = !messages.empty();
    }
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }

    // Forgets the messages and focus requests of earlier runs.
    void StartRun() {
        messages.clear();
        focus_requests = 0;
        focus_after_message = false;
    }
};

}  // namespace falomir::shapes
