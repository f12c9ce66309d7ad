#include "core/result_text.h"

#include <array>
#include <cstring>
#include <string>

#include "core/format.h"
#include "core/separator.h"

namespace falomir {

void SetNumberText(CalculatorView& view, CalculatorField field, Extended value,
                   std::string_view unit) {
    const NumberText number = FormatNumberText(value, DecimalSeparator());
    std::array<char, kMaxNumberText + 16> text;
    if (number.view().size() + unit.size() > text.size()) {
        std::string long_text(number.view());
        long_text += unit;
        view.SetText(field, long_text);
        return;
    }
    std::memcpy(text.data(), number.view().data(), number.view().size());
    std::memcpy(text.data() + number.view().size(), unit.data(), unit.size());
    view.SetText(field, {text.data(), number.view().size() + unit.size()});
}

}  // namespace falomir
