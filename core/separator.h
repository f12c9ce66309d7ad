// The decimal separator shared by ParseNumber and FormatNumber.
#pragma once

#include <string_view>

namespace falomir {

// One character, as UTF-8 ("," or "." or a non-ASCII symbol); "." until set.
std::string_view DecimalSeparator();

// Takes the first character of `symbol` (UTF-8); an empty or malformed
// symbol gives ".". Called once at start-up, and by tests.
void SetDecimalSeparator(std::string_view symbol);

}  // namespace falomir
