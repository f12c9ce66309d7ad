// ParseNumber on arbitrary bytes, with each separator: it gives a finite
// value or fails with EConvertError, and formatting, parsing and formatting again
// reproduces the first text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "tests/support/result_shapes.h"

namespace {

using falomir::Extended;

[[noreturn]] void Fail(const char* what, std::string_view text, std::string_view separator,
                       std::string_view detail) {
    std::fprintf(stderr,
                 "fuzz_parse_number: %s\n  separator \"%.*s\"\n  input (%zu bytes)\n  %.*s\n", what,
                 static_cast<int>(separator.size()), separator.data(), text.size(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void Check(std::string_view text, std::string_view separator) {
    const falomir::Checked<Extended> read = falomir::ParseNumber(text, separator);
    if (read.failure == falomir::Failure::EConvertError) {
        return;
    }
    if (!read.ok()) {
        Fail("a parse failed with another kind than EConvertError", text, separator, "");
    }
    const Extended value = read.value;
    if (!std::isfinite(value)) {
        Fail("a successful parse gave a value outside the extended range", text, separator, "");
    }
    const std::string first(falomir::FormatNumberText(value, separator).view());
    const falomir::Checked<Extended> read_again = falomir::ParseNumber(first, separator);
    if (!read_again.ok()) {
        Fail("the formatted text does not parse", text, separator, first);
    }
    const Extended again = read_again.value;
    const std::string second(falomir::FormatNumberText(again, separator).view());
    if (second == first) {
        return;
    }
    // The one case the rules themselves break the round trip: a normal value
    // just above the smallest normal (about 3.3621031431120935e-4932) whose
    // 15-digit text rounds below it. That text reads back as a subnormal,
    // and subnormals are written as "0".
    if (falomir::BitsOf(again).zero_or_subnormal() && second == "0") {
        return;
    }
    Fail("format, parse, format changed the text", text, separator, first + " -> " + second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::string_view separator : falomir::shapes::kSeparators) {
        Check(text, separator);
    }
    return 0;
}
