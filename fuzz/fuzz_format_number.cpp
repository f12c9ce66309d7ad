// FormatNumber on arbitrary 80-bit patterns: it never fails; for every
// number it writes 1 to 15 significant digits in the general format, as
// near the value as its two roundings allow, and ParseNumber reads the text
// back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "tests/support/number_form.h"
#include "tests/support/result_shapes.h"

namespace {

using falomir::Extended;

[[noreturn]] void Fail(const char* what, std::uint16_t sign_exponent, std::uint64_t significand,
                       std::string_view text) {
    std::fprintf(stderr, "fuzz_format_number: %s\n  pattern %04x:%016llx\n  text \"%.*s\"\n", what,
                 sign_exponent, static_cast<unsigned long long>(significand),
                 static_cast<int>(text.size()), text.data());
    std::abort();
}

// Patterns that are numbers: zero, subnormal, normal (integer bit set), and
// the pseudo-denormals (exponent field 0 with the integer bit set), which
// the formatter treats as the subnormals they encode.
// Infinities, NaNs and the invalid encodings (unnormals, pseudo-infinities,
// pseudo-NaNs) have no decimal text; they only must not break the formatter.
bool IsNumber(std::uint16_t sign_exponent, std::uint64_t significand) {
    const int exponent = sign_exponent & 0x7FFF;
    const bool integer_bit = (significand >> 63) != 0;
    return exponent == 0 || (exponent != 0x7FFF && integer_bit);
}

void Check(std::uint16_t sign_exponent, std::uint64_t significand, std::string_view separator) {
    const Extended value = falomir::FromBits(sign_exponent, significand);
    const falomir::NumberText formatted = falomir::FormatNumberText(value, separator);
    const std::string_view text = formatted.view();
    if (text.empty() || text.size() > falomir::kMaxNumberText) {
        Fail("text empty or too long", sign_exponent, significand, text);
    }
    if (!IsNumber(sign_exponent, significand)) {
        return;
    }
    const auto form = falomir::shapes::ReadNumberForm(text, separator);
    if (!form) {
        Fail("not in the general format with 1 to 15 significant digits", sign_exponent,
             significand, text);
    }
    if ((sign_exponent & 0x7FFF) == 0) {
        if (text != "0") {
            Fail("zero or subnormal not written as 0", sign_exponent, significand, text);
        }
        return;
    }
    if (form->negative != std::signbit(value)) {
        Fail("wrong sign", sign_exponent, significand, text);
    }

    // Near the value: scale |value| so that the unit of the 15th digit is 1
    // (in two steps, so that no factor leaves the range) and compare with
    // the digits padded to 15.
    //
    // The bound is not half a unit. The digits are rounded twice: first
    // the scaled value to a whole number x of 18 digits, then x to 15 digits
    // on its 16th. So ...4|99.5 becomes ...4|500 and rounds up, half a unit
    // of the 18th digit beyond the half unit of the 15th. When the exponent
    // estimate is one too high, x keeps only 17 digits and the excess grows
    // to half a unit of the 17th (9.979999995881394961e-206 gives
    // 9,9799999958814E-206: x = 99799999958813949.6 rounds to ...13950).
    // And x itself comes from up to three inexact table powers and three
    // roundings, each within half a unit of the 64th bit (together below
    // 6 * 2^-64 relative: 0.33 units of x's last digit, 3.3e-4 units of the
    // 15th); that can tip ...499.48 over the half (1.309353431337334995e166
    // gives 1,30935343133734E166). Our own scaling errs by far less.
    std::string padded = form->digits;
    padded.resize(15, '0');
    Extended digits = 0;
    for (char c : padded) {
        digits = digits * 10 + (c - '0');
    }
    const auto scale = [&](int power) {
        return std::fabs(value) * std::pow(10.0L, power / 2) * std::pow(10.0L, power - power / 2);
    };
    const Extended scaled = scale(15 - form->exponent);
    const int k = (sign_exponent & 0x7FFF) - 16383;
    const int estimate = ((k * 19728) >> 16) + 1;
    const bool seventeen_digits = scale(18 - estimate) < 1e17L;
    const Extended bound = 0.5L + (seventeen_digits ? 0.5e-2L : 0.5e-3L) + 3.5e-4L;
    if (std::fabs(scaled - digits) > bound) {
        Fail("farther from the value than the two roundings allow", sign_exponent, significand,
             text);
    }

    const falomir::Checked<Extended> read = falomir::ParseNumber(text, separator);
    if (!read.ok()) {
        Fail("ParseNumber does not read the text back", sign_exponent, significand, text);
    }
    const Extended again = read.value;
    // Reading back lands within a few units of the 64th bit of the digits,
    // so the text is written again unchanged, except where the digits lie
    // below the smallest normal (see fuzz_parse_number).
    const std::string second(falomir::FormatNumberText(again, separator).view());
    if (second != text && !(falomir::BitsOf(again).zero_or_subnormal() && second == "0")) {
        Fail("the text read back formats differently", sign_exponent, significand, second);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 10) {
        return 0;
    }
    std::uint64_t significand = 0;
    std::uint16_t sign_exponent = 0;
    std::memcpy(&significand, data, sizeof significand);
    std::memcpy(&sign_exponent, data + 8, sizeof sign_exponent);
    // The byte after the pattern picks the separator.
    const std::string_view separator =
        falomir::shapes::kSeparators[size > 10 ? data[10] % falomir::shapes::kSeparators.size()
                                               : 0];
    Check(sign_exponent, significand, separator);
    return 0;
}
