// Reads back the text form FormatNumber writes, strictly, so that fuzz
// targets, the hostile-input table and the window stress run can tell a
// well-formed number from anything else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/extended.h"

namespace falomir::shapes {

// value = (-1)^negative * 0.d1 d2 ... * 10^exponent; "0" has digits "0".
struct NumberForm {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The general format with 15 significant digits: "0"; an optional "-" and
// then, for -3 <= exponent <= 15, fixed notation ("0<sep>000ddd",
// "ddd000" or "ddd<sep>ddd"), otherwise "d<sep>ddddE-dd". 1 to 15
// significant digits, no leading or trailing zero that the form does not
// need, no "+" and no leading zero in the exponent. Nothing else.
std::optional<NumberForm> ReadNumberForm(std::string_view text, std::string_view separator);

// The value of a form, to about the precision of long double (libm scaling).
Extended ApproximateValue(const NumberForm& form);

}  // namespace falomir::shapes
