// The shapes of the texts the two computations write into a calculator
// window: a number and a unit, one of the fixed texts, a band row, or the
// empty text every label starts with. Shared by the fuzz targets, the
// hostile-input table and the window stress run.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/views.h"

namespace falomir::shapes {

enum class Calculator { kFrequency, kWavelength };

// The three separators the checks accept in number texts.
inline constexpr std::array<std::string_view, 3> kSeparators = {",", ".", "\xD9\xAB"};  // U+066B

// Empty when `text` is a shape `calculator` can write into `field` (czest or
// dlugo), else what is wrong with it. Numbers may use any of `separators`.
// The wavelength window's echo in dlugo starts with the input text: give it
// as `echo_input` to check that, or leave it out to accept any input.
std::string CheckField(Calculator calculator, CalculatorField field, std::string_view text,
                       std::span<const std::string_view> separators,
                       std::optional<std::string_view> echo_input = std::nullopt);

// Empty when podzi, oznac and nomen together are one band row, one of the
// calculator's fixed triples, or all empty; else what is wrong.
std::string CheckBandTexts(Calculator calculator, std::string_view podzi, std::string_view oznac,
                           std::string_view nomen);

// All five result texts, indexed by CalculatorField.
std::string CheckResultTexts(Calculator calculator, const std::array<std::string, 5>& fields,
                             std::span<const std::string_view> separators,
                             std::optional<std::string_view> echo_input = std::nullopt);

}  // namespace falomir::shapes
