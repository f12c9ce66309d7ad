// Number to text: general format, 15 significant digits.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/extended.h"

namespace falomir {

// Room for the longest text: sign, "0", separator (up to 4 bytes), 3 zeros and
// 15 digits, or 15 digits, separator and an exponent such as "E-4951".
inline constexpr std::size_t kMaxNumberText = 32;

// A formatted number that lives on the stack.
class NumberText {
  public:
    std::string_view view() const { return {chars_.data(), size_}; }
    operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)

  private:
    friend NumberText FormatNumberText(Extended value, std::string_view separator);
    // The formatter copies digits in blocks of 16 bytes, which may reach
    // this far past the text's end.
    static constexpr std::size_t kSpare = 16;
    std::array<char, kMaxNumberText + kSpare> chars_{};
    std::size_t size_ = 0;
};

// Never fails. See numbers.h for the rules by example.
NumberText FormatNumberText(Extended value, std::string_view separator);

// The same with DecimalSeparator(), as a string.
std::string FormatNumber(Extended value);

}  // namespace falomir
