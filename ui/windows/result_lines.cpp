/*
 * Finds a result label's spoken name by comparing text, first in the calculator table and then in
 * the reference one, so oznac and nomen are found in the first.
 */
#include "ui/windows/result_lines.h"

namespace falomir::ui {

QString ResultLine(std::string_view label_name) {
    for (const CalculatorLine& line : kCalculatorLines) {
        if (line.label == label_name) {
            return QString::fromUtf8(line.spoken);
        }
    }
    for (const ReferenceLine& line : kReferenceOnlyLines) {
        if (line.label == label_name) {
            return QString::fromUtf8(line.spoken);
        }
    }
    return {};
}

}  // namespace falomir::ui
