// Number text: falomir::ParseNumber against glibc strtold, and
// falomir::FormatNumberText against snprintf("%.15Lg") and std::to_chars.
// Built twice on x86: on the hardware's and on the software extended type.
// Every benchmark converts one item per iteration, cycling through the same
// fixed set, so the time per iteration is the time per text.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/numbers.h"

namespace {

// Values as people type them, with "," as the separator.
constexpr std::string_view kTyped[] = {
    "7",
    "145,8",
    "0,0001",
    "2,5e20",
    "1e-400",
    "3,5",
    "433,92",
    "1296",
    "0,5",
    "27,125",
    "2400",
    "10",
    "1e6",
    "299792458",
    "3,14159265358979",
    "12345678901234567890",
    "0,000123456789012345",
    "98765432109876543210,0123",
    "  42  ",
    "-0,005",
};

struct Item {
    std::string text;  // with `separator`
    std::string_view separator;
    std::string c_text;  // the same text with "." for strtold in the C locale
    falomir::Extended value;
    long double c_value;  // what snprintf formats: the value, or strtold's
};

// The value as a long double for snprintf: itself where the working
// precision is long double, strtold's reading of the text where it is the
// software type.
template <typename T>
long double ForSnprintf(T value, const std::string& c_text) {
    if constexpr (std::is_same_v<T, long double>) {
        return value;
    } else {
        return std::strtold(c_text.c_str(), nullptr);
    }
}

// The typed values, then 48 generated ones with 1 to 18 significant digits
// and exponents from -300 to 300, so that the set covers the double range;
// the whole set once with "," and once with ".".
std::vector<Item> MakeItems() {
    std::vector<std::string> texts(std::begin(kTyped), std::end(kTyped));
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 33;
    };
    for (int i = 0; i < 48; ++i) {
        const int digits = 1 + static_cast<int>(next() % 18);
        std::string text;
        text += static_cast<char>('1' + next() % 9);
        if (digits > 1) {
            text += ',';
            for (int d = 1; d < digits; ++d) {
                text += static_cast<char>('0' + next() % 10);
            }
        }
        const int exponent = -300 + i * 600 / 47;
        text += 'e';
        text += std::to_string(exponent);
        texts.push_back(std::move(text));
    }

    std::vector<Item> items;
    for (std::string_view separator : {",", "."}) {
        for (const std::string& comma_text : texts) {
            Item item;
            item.text = comma_text;
            for (char& c : item.text) {
                if (c == ',') {
                    c = separator[0];
                }
            }
            item.separator = separator;
            item.c_text = comma_text;
            for (char& c : item.c_text) {
                if (c == ',') {
                    c = '.';
                }
            }
            item.value = falomir::ParseNumber(item.text, item.separator).value;
            item.c_value = ForSnprintf(item.value, item.c_text);
            items.push_back(std::move(item));
        }
    }
    return items;
}

const std::vector<Item>& Items() {
    static const std::vector<Item> items = MakeItems();
    return items;
}

// Cycles through the set without a division.
struct Cursor {
    std::size_t i = 0;
    std::size_t n;
    explicit Cursor(std::size_t size) : n(size) {}
    std::size_t Next() {
        const std::size_t at = i;
        if (++i == n) {
            i = 0;
        }
        return at;
    }
};

void BM_ParseNumber(benchmark::State& state) {
    const auto& items = Items();
    Cursor cursor(items.size());
    for ([[maybe_unused]] auto _ : state) {
        const Item& item = items[cursor.Next()];
        benchmark::DoNotOptimize(falomir::ParseNumber(item.text, item.separator));
    }
}
BENCHMARK(BM_ParseNumber);

void BM_strtold(benchmark::State& state) {
    const auto& items = Items();
    Cursor cursor(items.size());
    for ([[maybe_unused]] auto _ : state) {
        const Item& item = items[cursor.Next()];
        char* end = nullptr;
        benchmark::DoNotOptimize(std::strtold(item.c_text.c_str(), &end));
        benchmark::DoNotOptimize(end);
    }
}
BENCHMARK(BM_strtold);

void BM_FormatNumberText(benchmark::State& state) {
    const auto& items = Items();
    Cursor cursor(items.size());
    for ([[maybe_unused]] auto _ : state) {
        const Item& item = items[cursor.Next()];
        const falomir::NumberText text = falomir::FormatNumberText(item.value, item.separator);
        benchmark::DoNotOptimize(text.view().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FormatNumberText);

// The string-returning form the computations use, with the process-wide
// separator.
void BM_FormatNumber(benchmark::State& state) {
    const auto& items = Items();
    falomir::SetDecimalSeparator(",");
    Cursor cursor(items.size());
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(falomir::FormatNumber(items[cursor.Next()].value));
    }
}
BENCHMARK(BM_FormatNumber);

void BM_snprintf_Lg(benchmark::State& state) {
    const auto& items = Items();
    Cursor cursor(items.size());
    char buffer[64];
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(
            std::snprintf(buffer, sizeof buffer, "%.15Lg", items[cursor.Next()].c_value));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_snprintf_Lg);

void BM_to_chars_double(benchmark::State& state) {
    const auto& items = Items();
    Cursor cursor(items.size());
    char buffer[64];
    for ([[maybe_unused]] auto _ : state) {
        const auto value = static_cast<double>(items[cursor.Next()].value);
        const std::to_chars_result result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
        benchmark::DoNotOptimize(result.ptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_to_chars_double);

}  // namespace
