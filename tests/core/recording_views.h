// Fakes of the two view interfaces that log every call in order, so that a
// test can state the exact sequence of writes, focus requests and messages.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/views.h"

namespace falomir::testing {

inline std::string FieldName(CalculatorField field) {
    switch (field) {
        case CalculatorField::czest:
            return "czest";
        case CalculatorField::dlugo:
            return "dlugo";
        case CalculatorField::podzi:
            return "podzi";
        case CalculatorField::oznac:
            return "oznac";
        case CalculatorField::nomen:
            return "nomen";
    }
    return "?";
}

inline std::string FieldName(ReferenceField field) {
    switch (field) {
        case ReferenceField::zakre:
            return "zakre";
        case ReferenceField::oznac:
            return "oznac";
        case ReferenceField::nomen:
            return "nomen";
        case ReferenceField::zast1:
            return "zast1";
        case ReferenceField::zast2:
            return "zast2";
    }
    return "?";
}

// The log spells each call as one string: writes as `field=[text]` (the
// brackets show leading and trailing spaces), `input=[text]` for the input
// box, `focus`, `message=[text]`; reads as `?input`, `?unit`, `?field`.
class RecordingCalculatorView : public CalculatorView {
  public:
    RecordingCalculatorView(std::string input, std::optional<int> unit)
        : input_(std::move(input)), unit_(unit) {}

    std::string InputText() const override {
        log_.push_back("?input");
        return input_;
    }
    void SetInputText(std::string_view text) override {
        log_.push_back("input=[" + std::string(text) + "]");
        input_ = text;
    }
    std::optional<int> SelectedUnit() const override {
        log_.push_back("?unit");
        return unit_;
    }
    std::string Text(CalculatorField field) const override {
        log_.push_back("?" + FieldName(field));
        return texts_[static_cast<std::size_t>(field)];
    }
    void SetText(CalculatorField field, std::string_view text) override {
        log_.push_back(FieldName(field) + "=[" + std::string(text) + "]");
        texts_[static_cast<std::size_t>(field)] = text;
    }
    void FocusInput() override { log_.push_back("focus"); }
    void ShowMessage(std::string_view text) override {
        log_.push_back("message=[" + std::string(text) + "]");
    }

    // What the user would do between two runs.
    void Type(std::string text) { input_ = std::move(text); }
    void Select(std::optional<int> unit) { unit_ = unit; }
    void ClearLog() { log_.clear(); }

    const std::string& input() const { return input_; }
    const std::string& text(CalculatorField field) const {
        return texts_[static_cast<std::size_t>(field)];
    }
    // Every call, reads included.
    const std::vector<std::string>& log() const { return log_; }
    // Only the calls that change something or show something.
    std::vector<std::string> effects() const {
        std::vector<std::string> effects;
        for (const std::string& call : log_) {
            if (call.front() != '?') {
                effects.push_back(call);
            }
        }
        return effects;
    }

  private:
    std::string input_;
    std::optional<int> unit_;
    std::array<std::string, 5> texts_{};
    mutable std::vector<std::string> log_;
};

// Logs `?item N` for each selection query and `field=[text]` for each write.
class RecordingBandReferenceView : public BandReferenceView {
  public:
    explicit RecordingBandReferenceView(std::optional<int> selected) : selected_(selected) {}

    bool IsItemSelected(int index) const override {
        log_.push_back("?item " + std::to_string(index));
        return selected_ == index;
    }
    void SetText(ReferenceField field, std::string_view text) override {
        log_.push_back(FieldName(field) + "=[" + std::string(text) + "]");
        texts_[static_cast<std::size_t>(field)] = text;
    }

    void Select(std::optional<int> index) { selected_ = index; }
    void ClearLog() { log_.clear(); }
    const std::string& text(ReferenceField field) const {
        return texts_[static_cast<std::size_t>(field)];
    }
    const std::vector<std::string>& log() const { return log_; }
    std::vector<std::string> writes() const {
        std::vector<std::string> writes;
        for (const std::string& call : log_) {
            if (call.front() != '?') {
                writes.push_back(call);
            }
        }
        return writes;
    }

  private:
    std::optional<int> selected_;
    std::array<std::string, 5> texts_{};
    mutable std::vector<std::string> log_;
};

}  // namespace falomir::testing
