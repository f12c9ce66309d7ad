/*
 * Joins the formatted number and its unit in a local buffer, then passes the view exactly the
 * joined length, without a terminator.
 */
#include "core/result_text.h"

#include <array>
#include <cstring>

#include "core/format.h"
#include "core/invariant.h"
#include "core/separator.h"

namespace falomir {

void SetNumberText(CalculatorView& view, CalculatorField field, Extended value,
                   std::string_view unit) {
    const NumberText number = FormatNumberText(value, DecimalSeparator());
    std::array<char, kMaxNumberText + kMaxUnitText> text;
    // Must precede the copies: the buffer leaves only kMaxUnitText bytes after the longest number.
    FALOMIR_ASSERT(unit.size() <= kMaxUnitText);
    const std::size_t size = number.view().size() + unit.size();
    std::memcpy(text.data(), number.view().data(), number.view().size());
    std::memcpy(text.data() + number.view().size(), unit.data(), unit.size());
    view.SetText(field, {text.data(), size});
}

}  // namespace falomir
