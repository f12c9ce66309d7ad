// One whole ComputeFromFrequency / ComputeFromWavelength run on the tests'
// recording view (tests/support/recording_view.h), which stores the texts
// and the message and counts the focus requests, cycling through a spread of
// inputs and units: ones that succeed, ones that fail (the message box only
// stores its text here), and the two mixed.
#include <benchmark/benchmark.h>

#include <iterator>
#include <span>
#include <string_view>
#include <vector>

#include "core/frequency.h"
#include "core/numbers.h"
#include "core/wavelength.h"
#include "tests/support/recording_view.h"

namespace {

using falomir::shapes::RecordingView;

struct Case {
    std::string_view input;
    int unit;
};

// Frequency window: Hz, kHz, MHz, GHz = 0..3.
constexpr Case kFrequencyOk[] = {
    {"7", 2},  {"145,8", 2}, {"3,5", 2},    {"1296", 2}, {"433,92", 2}, {"10", 3}, {"0,5", 0},
    {"50", 0}, {"198", 1},   {"27,125", 2}, {"2,4", 3},  {"1e15", 0},   {"0", 0},  {"0,0001", 1},
};
// Not a number; too big for a double.
constexpr Case kFrequencyFailures[] = {{"abc", 2}, {"1e400", 0}};

// Wavelength window: mm, cm, m, km = 0..3.
constexpr Case kWavelengthOk[] = {
    {"2", 2},  {"80", 2},  {"70", 1},    {"23", 1},   {"1", 3},   {"0,5", 0}, {"3", 0},
    {"10", 3}, {"160", 2}, {"0,125", 2}, {"5e-4", 0}, {"1e9", 3}, {"40", 2},  {"2,5", 1},
};
// A zero wavelength divides by zero; not a number.
constexpr Case kWavelengthFailures[] = {{"0", 2}, {"x", 2}};

// The typical use: every eighth run fails.
template <std::size_t N, std::size_t M>
std::vector<Case> Mix(const Case (&ok)[N], const Case (&failures)[M]) {
    std::vector<Case> mix(std::begin(ok), std::end(ok));
    mix.insert(mix.end(), std::begin(failures), std::end(failures));
    return mix;
}

template <typename Quantities,
          falomir::RunOutcome (*Compute)(falomir::CalculatorView&, Quantities&)>
void Run(benchmark::State& state, std::span<const Case> cases) {
    falomir::SetDecimalSeparator(",");
    RecordingView view;
    Quantities quantities;
    std::size_t i = 0;
    for ([[maybe_unused]] auto _ : state) {
        // The input of the next run (a run may replace it with "ZERO"); the
        // messages and focus requests of the last run are forgotten.
        view.input.assign(cases[i].input);
        view.unit = cases[i].unit;
        view.StartRun();
        Compute(view, quantities);
        benchmark::ClobberMemory();
        if (++i == cases.size()) {
            i = 0;
        }
    }
}

void BM_ComputeFromFrequency(benchmark::State& state) {
    static const std::vector<Case> mix = Mix(kFrequencyOk, kFrequencyFailures);
    Run<falomir::FrequencyQuantities, falomir::ComputeFromFrequency>(state, mix);
}
BENCHMARK(BM_ComputeFromFrequency);

void BM_ComputeFromFrequency_ok(benchmark::State& state) {
    Run<falomir::FrequencyQuantities, falomir::ComputeFromFrequency>(state, kFrequencyOk);
}
BENCHMARK(BM_ComputeFromFrequency_ok);

void BM_ComputeFromFrequency_failure(benchmark::State& state) {
    Run<falomir::FrequencyQuantities, falomir::ComputeFromFrequency>(state, kFrequencyFailures);
}
BENCHMARK(BM_ComputeFromFrequency_failure);

void BM_ComputeFromWavelength(benchmark::State& state) {
    static const std::vector<Case> mix = Mix(kWavelengthOk, kWavelengthFailures);
    Run<falomir::WavelengthQuantities, falomir::ComputeFromWavelength>(state, mix);
}
BENCHMARK(BM_ComputeFromWavelength);

void BM_ComputeFromWavelength_ok(benchmark::State& state) {
    Run<falomir::WavelengthQuantities, falomir::ComputeFromWavelength>(state, kWavelengthOk);
}
BENCHMARK(BM_ComputeFromWavelength_ok);

void BM_ComputeFromWavelength_failure(benchmark::State& state) {
    Run<falomir::WavelengthQuantities, falomir::ComputeFromWavelength>(state, kWavelengthFailures);
}
BENCHMARK(BM_ComputeFromWavelength_failure);

}  // namespace
