// The plumbing that frequency_test.cpp and wavelength_test.cpp share: the
// case tables' rows, their printer and test names, one run from fresh
// quantities, and a session of runs on one window.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/views.h"
#include "tests/core/recording_views.h"
#include "tests/core/test_support.h"

namespace falomir::testing {

using Log = std::vector<std::string>;
using Real48Bytes = std::array<std::uint8_t, 6>;

// A run from fresh quantities and what it must write, in order (the
// recording view's effects).
struct RunCase {
    const char* name;
    const char* input;
    std::optional<int> unit;
    Log effects;
};

// The two quantities a run from fresh quantities must leave: the double
// (F of the frequency window, W of the wavelength window) and the Real48 (L
// and F).
struct QuantitiesCase {
    const char* name;
    const char* input;
    int unit;
    Bits double_quantity;
    Real48Bytes real48_quantity;
};

// Failure messages name the case.
inline void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name;
}
inline void PrintTo(const QuantitiesCase& c, std::ostream* out) {
    *out << c.name;
}

// Test names are the cases' names.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// A table of cases, each run with "," as the separator.
template <typename Case>
class CommaCases : public ::testing::TestWithParam<Case> {
  private:
    ScopedDecimalSeparator separator_{","};
};

// One run on a fresh window with fresh quantities.
template <typename Quantities>
struct OneRun {
    RecordingCalculatorView view;
    Quantities quantities;
    RunOutcome outcome;
};

template <typename Quantities>
OneRun<Quantities> RunOnce(RunOutcome (*compute)(CalculatorView&, Quantities&), std::string input,
                           std::optional<int> unit) {
    OneRun<Quantities> run{RecordingCalculatorView(std::move(input), unit), Quantities{}, {}};
    run.outcome = compute(run.view, run.quantities);
    return run;
}

// The outcome a run must return, read off the effects it must have: a
// message among them, and the fields written ("czest=[...]").
inline std::pair<bool, std::set<std::string>> OutcomeOf(const Log& effects) {
    std::pair<bool, std::set<std::string>> outcome;
    for (const std::string& effect : effects) {
        const std::string name = effect.substr(0, effect.find('='));
        if (name == "message") {
            outcome.first = true;
        } else if (name != "input" && name != "focus") {
            outcome.second.insert(name);
        }
    }
    return outcome;
}

// The same for an outcome returned.
inline std::pair<bool, std::set<std::string>> Spelled(const RunOutcome& outcome) {
    std::pair<bool, std::set<std::string>> spelled{outcome.message, {}};
    for (CalculatorField field :
         {CalculatorField::czest, CalculatorField::dlugo, CalculatorField::podzi,
          CalculatorField::oznac, CalculatorField::nomen}) {
        if (outcome.Wrote(field)) {
            spelled.second.insert(FieldName(field));
        }
    }
    return spelled;
}

// Runs on one window and one set of quantities, as the user would make them,
// with "," as the separator.
template <typename Quantities, RunOutcome (*Compute)(CalculatorView&, Quantities&)>
class Session : public ::testing::Test {
  protected:
    void Run(const char* input, std::optional<int> unit) {
        view_.Type(input);
        view_.Select(unit);
        view_.ClearLog();
        Compute(view_, quantities_);
    }

    ScopedDecimalSeparator separator_{","};
    RecordingCalculatorView view_{"", std::nullopt};
    Quantities quantities_;
};

}  // namespace falomir::testing
