// Both computations on hostile input texts of growing length, from 1 KiB to
// 1 MiB. Linear time shows as a flat time per byte across the sizes; the
// Complexity fit prints the coefficient and its RMS for O(N).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/frequency.h"
#include "core/numbers.h"
#include "core/wavelength.h"
#include "tests/support/recording_view.h"

namespace {

enum class Kind {
    kDigits,         // beyond the range: fails
    kSpaces,         // no number: fails
    kZerosThen7,     // computes; the wavelength window echoes it all
    kSeparators,     // fails on the second
    kFractionZeros,  // "0," and zeros then 5: a scale beyond the tables, fails
    kLongExponent,   // "1e" and zeros then 5: computes
};

std::string Make(Kind kind, std::size_t n) {
    switch (kind) {
        case Kind::kDigits:
            return std::string(n, '1');
        case Kind::kSpaces:
            return std::string(n, ' ');
        case Kind::kZerosThen7:
            return std::string(n, '0') + "7";
        case Kind::kSeparators:
            return std::string(n, ',');
        case Kind::kFractionZeros:
            return "0," + std::string(n, '0') + "5";
        case Kind::kLongExponent:
            return "1e" + std::string(n, '0') + "5";
    }
    return {};
}

template <typename Quantities,
          falomir::RunOutcome (*Compute)(falomir::CalculatorView&, Quantities&)>
void Run(benchmark::State& state, Kind kind, int unit) {
    falomir::SetDecimalSeparator(",");
    const auto n = static_cast<std::size_t>(state.range(0));
    falomir::shapes::RecordingView view;
    view.input = Make(kind, n);
    view.unit = unit;
    Quantities quantities;
    for ([[maybe_unused]] auto _ : state) {
        view.StartRun();
        Compute(view, quantities);
        benchmark::DoNotOptimize(view.fields);
    }
    state.SetComplexityN(static_cast<std::int64_t>(n));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(n));
}

void BM_HostileFrequency(benchmark::State& state, Kind kind) {
    Run<falomir::FrequencyQuantities, falomir::ComputeFromFrequency>(state, kind,
                                                                     falomir::kMegahertz);
}

void BM_HostileWavelength(benchmark::State& state, Kind kind) {
    Run<falomir::WavelengthQuantities, falomir::ComputeFromWavelength>(state, kind,
                                                                       falomir::kMillimetre);
}

#define FALOMIR_HOSTILE(function, name, kind)                 \
    BENCHMARK_CAPTURE(function, name, kind)                   \
        ->RangeMultiplier(8)                                  \
        ->Range(std::int64_t{1} << 10, std::int64_t{1} << 20) \
        ->Complexity(benchmark::oN)

FALOMIR_HOSTILE(BM_HostileFrequency, digits, Kind::kDigits);
FALOMIR_HOSTILE(BM_HostileFrequency, spaces, Kind::kSpaces);
FALOMIR_HOSTILE(BM_HostileFrequency, zeros_then_7, Kind::kZerosThen7);
FALOMIR_HOSTILE(BM_HostileFrequency, separators, Kind::kSeparators);
FALOMIR_HOSTILE(BM_HostileFrequency, fraction_zeros, Kind::kFractionZeros);
FALOMIR_HOSTILE(BM_HostileFrequency, long_exponent, Kind::kLongExponent);
FALOMIR_HOSTILE(BM_HostileWavelength, digits, Kind::kDigits);
FALOMIR_HOSTILE(BM_HostileWavelength, spaces, Kind::kSpaces);
FALOMIR_HOSTILE(BM_HostileWavelength, zeros_then_7, Kind::kZerosThen7);
FALOMIR_HOSTILE(BM_HostileWavelength, separators, Kind::kSeparators);
FALOMIR_HOSTILE(BM_HostileWavelength, fraction_zeros, Kind::kFractionZeros);
FALOMIR_HOSTILE(BM_HostileWavelength, long_exponent, Kind::kLongExponent);

}  // namespace

BENCHMARK_MAIN();
