// What the calculators' band table writes, as the recording views log it.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace falomir::testing {

// podzi, oznac and nomen of rows 1 to 9, spaces exactly as the window shows
// them.
inline const char* const kCalculatorBandTexts[9][3] = {
    {" myriametrowe ", " VLF", " bardzo długie (bardzo niskie)"},
    {" kilometrowe ", " LF", " długie (niskie)"},
    {" hektometrowe ", " MF", " średnie"},
    {" dekametrowe ", " HF", " krótkie (wysokie)  [ KF ]"},
    {" metrowe ", " VHF", " bardzo wysokie  [ UKF ]"},
    {" decymetrowe ", " UHF", " ultrawysokie  [ UKF ]"},
    {" centymetrowe ", " SHF", " superwysokie  [ UKF-MIKROFALE ]"},
    {" milimetrowe ", " EHF", " extra wysokie  [ UKF-MIKROFALE ]"},
    {" decy-milimetrowe ", " ", " [ MIKROFALE ]"},
};

// The three writes of band row 1 to 9.
inline std::vector<std::string> Row(int row) {
    const auto& texts = kCalculatorBandTexts[row - 1];
    return {std::string("podzi=[") + texts[0] + "]", std::string("oznac=[") + texts[1] + "]",
            std::string("nomen=[") + texts[2] + "]"};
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
