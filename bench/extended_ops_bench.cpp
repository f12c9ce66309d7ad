// One sum, product and quotient of the working precision, three ways: the
// x87 (long double), SoftExtended, and MPFR set up to give the x87's bits
// (precision 64, the x87's exponent range, mpfr_subnormalize after each
// step), the library that could have carried the software type instead.
// Each iteration takes the next pair of a fixed set of 1024 normal operands.
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/soft_extended.h"
#include "tests/core/x87_differential.h"

namespace {

using falomir::SoftExtended;
using falomir::x87_differential::Pattern;

constexpr std::size_t kCount = 1024;

std::vector<Pattern> Operands() {
    std::mt19937_64 random(1);
    std::vector<Pattern> operands;
    for (std::size_t i = 0; i < kCount; ++i) {
        const auto exponent = static_cast<std::uint16_t>(16383 - 60 + random() % 120);
        operands.push_back({exponent, random() | std::uint64_t{1} << 63});
    }
    return operands;
}

template <typename Op>
void Hardware(benchmark::State& state, Op op) {
    std::vector<long double> v;
    for (const Pattern& p : Operands()) {
        v.push_back(falomir::x87_differential::Hardware(p));
    }
    std::size_t i = 0;
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(op(v[i], v[(i + 1) % kCount]));
        i = (i + 1) % kCount;
    }
}

template <typename Op>
void Software(benchmark::State& state, Op op) {
    std::vector<SoftExtended> v;
    for (const Pattern& p : Operands()) {
        v.push_back(falomir::x87_differential::Software(p));
    }
    std::size_t i = 0;
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(op(v[i], v[(i + 1) % kCount]));
        i = (i + 1) % kCount;
    }
}

using MpfrOp = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

void Mpfr(benchmark::State& state, MpfrOp op) {
    // The x87's range in MPFR's terms (significand in [1/2, 1)): the smallest
    // denormal is 2^-16445, the largest finite value below 2^16384.
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    std::vector<mpfr_t> v(kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        mpfr_init2(v[i], 64);
        const long double x = falomir::x87_differential::Hardware(Operands()[i]);
        mpfr_set_ld(v[i], x, MPFR_RNDN);
    }
    mpfr_t result;
    mpfr_init2(result, 64);
    std::size_t i = 0;
    for ([[maybe_unused]] auto _ : state) {
        const int inexact = op(result, v[i], v[(i + 1) % kCount], MPFR_RNDN);
        benchmark::DoNotOptimize(mpfr_subnormalize(result, inexact, MPFR_RNDN));
        i = (i + 1) % kCount;
    }
    mpfr_clear(result);
    for (auto& x : v) {
        mpfr_clear(x);
    }
}

const auto kAdd = [](auto a, auto b) { return a + b; };
const auto kMul = [](auto a, auto b) { return a * b; };
const auto kDiv = [](auto a, auto b) { return a / b; };

BENCHMARK_CAPTURE(Hardware, Add, kAdd);
BENCHMARK_CAPTURE(Software, Add, kAdd);
BENCHMARK_CAPTURE(Mpfr, Add, mpfr_add);
BENCHMARK_CAPTURE(Hardware, Mul, kMul);
BENCHMARK_CAPTURE(Software, Mul, kMul);
BENCHMARK_CAPTURE(Mpfr, Mul, mpfr_mul);
BENCHMARK_CAPTURE(Hardware, Div, kDiv);
BENCHMARK_CAPTURE(Software, Div, kDiv);
BENCHMARK_CAPTURE(Mpfr, Div, mpfr_div);

}  // namespace
