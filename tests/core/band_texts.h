// The writes of a calculator's band row as the recording views log them,
// from the band texts the tests expect (tests/support/expected_bands.h).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/expected_bands.h"

namespace falomir::testing {

// The three writes of band row 1 to 9.
inline std::vector<std::string> Row(int row) {
    const testdata::ExpectedCalculatorBand& band = testdata::CalculatorBand(row);
    return {"podzi=[" + band.podzi + "]", "oznac=[" + band.oznac + "]",
            "nomen=[" + band.nomen + "]"};
}

// A logged sequence made of pieces.
inline std::vector<std::string> Calls(std::initializer_list<std::vector<std::string>> pieces) {
    std::vector<std::string> calls;
    for (const auto& piece : pieces) {
        calls.insert(calls.end(), piece.begin(), piece.end());
    }
    return calls;
}

}  // namespace falomir::testing
