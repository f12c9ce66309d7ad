/*
 * Number texts are parsed by eating pieces off the front of a string view, so the order of the
 * steps is the grammar: sign, whole digits, separator and fraction, exponent. What remains decides
 * between scientific, below one, and one or more. The three branches bring the text to the same
 * digits and exponent and end in the same digit check. The way back to a value uses only those two
 * and the sign.
 */
#include "tests/support/number_form.h"

#include <cmath>

namespace falomir::shapes {

namespace {

constexpr std::size_t kMaxDigits = 15;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The longest run of digits at the start of `text`.
std::string_view TakeDigits(std::string_view& text) {
    std::size_t n = 0;
    while (n < text.size() && IsDigit(text[n])) {
        ++n;
    }
    const std::string_view digits = text.substr(0, n);
    text.remove_prefix(n);
    return digits;
}

// Leaves `text` untouched on failure. An empty prefix counts as absent, so an empty separator
// never yields a fraction.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (prefix.empty() || !text.starts_with(prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

bool SignificantDigitsOk(std::string_view digits) {
    return !digits.empty() && digits.size() <= kMaxDigits && digits.front() != '0' &&
           digits.back() != '0';
}

}  // namespace

std::optional<NumberForm> ReadNumberForm(std::string_view text, std::string_view separator) {
    // The one form whose digits may be "0"; "-0" falls through and is refused below for its
    // missing fraction.
    if (text == "0") {
        return NumberForm{false, "0", 0};
    }
    NumberForm form;
    form.negative = TakePrefix(text, "-");
    const std::string_view whole = TakeDigits(text);
    if (whole.empty()) {
        return std::nullopt;
    }
    std::string_view fraction;
    const bool has_fraction = TakePrefix(text, separator);
    if (has_fraction) {
        fraction = TakeDigits(text);
        if (fraction.empty() || fraction.back() == '0') {
            return std::nullopt;  // "7," or a trailing zero after the separator
        }
    }

    if (TakePrefix(text, "E")) {
        // Scientific: one leading digit, exponent outside the fixed range.
        if (whole.size() != 1 || whole == "0") {
            return std::nullopt;
        }
        const bool negative_power = TakePrefix(text, "-");
        const std::string_view power = TakeDigits(text);
        // Four digits at most keep the sum below within an int. A "+" leaves `power` empty and is
        // refused.
        if (!text.empty() || power.empty() || power.size() > 4 ||
            (power.size() > 1 && power.front() == '0')) {
            return std::nullopt;
        }
        int p = 0;
        for (char c : power) {
            p = p * 10 + (c - '0');
        }
        // One more than the written power, as the form puts its point before the first digit:
        // "1,5E-7" is 0.15 * 10^-6.
        form.exponent = (negative_power ? -p : p) + 1;
        // These exponents belong to fixed notation, so "1E14" (exponent 15) is refused and "1E15"
        // (16) accepted.
        if (form.exponent >= -3 && form.exponent <= 15) {
            return std::nullopt;
        }
        form.digits = std::string(whole) + std::string(fraction);
        return SignificantDigitsOk(form.digits) ? std::optional(form) : std::nullopt;
    }
    if (!text.empty()) {
        return std::nullopt;
    }

    if (whole == "0") {
        // 0 < |value| < 1: "0", the separator, up to three zeros, digits.
        std::size_t zeros = 0;
        while (zeros < fraction.size() && fraction[zeros] == '0') {
            ++zeros;
        }
        if (!has_fraction || zeros > 3) {
            return std::nullopt;
        }
        // "0,00075" has three zeros, giving digits "75" and exponent -3.
        form.exponent = -static_cast<int>(zeros);
        form.digits = std::string(fraction.substr(zeros));
        return SignificantDigitsOk(form.digits) ? std::optional(form) : std::nullopt;
    }
    // 1 <= |value| < 10^15: the integer part in full, then the fraction.
    if (whole.front() == '0' || whole.size() > kMaxDigits) {
        return std::nullopt;
    }
    // Taken before the zeros are stripped: "1500" gives exponent 4 and digits "15".
    form.exponent = static_cast<int>(whole.size());
    form.digits = std::string(whole) + std::string(fraction);
    if (!has_fraction) {
        while (form.digits.size() > 1 && form.digits.back() == '0') {
            form.digits.pop_back();  // the zeros that pad the integer part
        }
    }
    return SignificantDigitsOk(form.digits) ? std::optional(form) : std::nullopt;
}

Extended ApproximateValue(const NumberForm& form) {
    Extended integer = 0;
    for (char c : form.digits) {
        integer = integer * 10 + (c - '0');
    }
    // Two factors, so that neither leaves the range for any exponent.
    const int power = form.exponent - static_cast<int>(form.digits.size());
    const int half = power / 2;
    const Extended value = integer * std::pow(10.0L, half) * std::pow(10.0L, power - half);
    return form.negative ? -value : value;
}

}  // namespace falomir::shapes
