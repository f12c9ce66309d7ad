// The band texts the tests expect, read from tests/data: the one copy the
// C++ and the Python tests share, typed apart from core/bands.cpp, so the
// product is checked against a second hand.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#ifndef FALOMIR_TEST_DATA_DIR
#error "FALOMIR_TEST_DATA_DIR must name tests/data (link falomir_expected_bands)"
#endif

namespace falomir::testdata {

// The rows of a tab-separated file after its header, each split into
// exactly `fields` texts (spaces kept, an empty field an empty text). A file
// that is missing or malformed ends the test program: every expectation
// would be wrong.
inline std::vector<std::vector<std::string>> ReadTable(const std::string& name,
                                                       std::size_t fields) {
    const std::string path = std::string(FALOMIR_TEST_DATA_DIR) + "/" + name;
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    const bool has_header = static_cast<bool>(std::getline(in, line));
    while (std::getline(in, line)) {
        std::vector<std::string> row(1);
        for (char c : line) {
            if (c == '\t') {
                row.emplace_back();
            } else {
                row.back() += c;
            }
        }
        if (row.size() != fields) {
            std::fprintf(stderr, "%s: row %zu has %zu fields, not %zu\n", path.c_str(),
                         rows.size() + 1, row.size(), fields);
            std::abort();
        }
        rows.push_back(std::move(row));
    }
    if (!has_header || rows.size() != 9) {
        std::fprintf(stderr, "%s: not a table of the nine bands\n", path.c_str());
        std::abort();
    }
    return rows;
}

// The rows of `Row::kFile`, each made from its `Row::kFields` texts, read
// once for the program.
template <class Row>
const Row& TableRow(std::size_t index) {
    static const std::vector<Row> rows = [] {
        std::vector<Row> read;
        for (const auto& fields : ReadTable(Row::kFile, Row::kFields)) {
            read.push_back(Row::FromFields(fields));
        }
        return read;
    }();
    return rows.at(index);
}

// The texts of a calculator band (the file's limits are left to the number
// model; ClassifyBand's test spells out the values around each of them).
struct ExpectedCalculatorBand {
    std::string podzi;
    std::string oznac;
    std::string nomen;

    static constexpr const char* kFile = "calculator_bands.tsv";
    static constexpr std::size_t kFields = 5;
    static ExpectedCalculatorBand FromFields(const std::vector<std::string>& f) {
        return {f[2], f[3], f[4]};
    }
};

// Row 1 to 9 of calculator_bands.tsv.
inline const ExpectedCalculatorBand& CalculatorBand(int row) {
    return TableRow<ExpectedCalculatorBand>(static_cast<std::size_t>(row - 1));
}

// A row of the band reference: the list item, then the five texts.
struct ExpectedReferenceBand {
    std::string name;
    std::string zakre;
    std::string oznac;
    std::string nomen;
    std::string zast1;
    std::string zast2;

    static constexpr const char* kFile = "reference_bands.tsv";
    static constexpr std::size_t kFields = 6;
    static ExpectedReferenceBand FromFields(const std::vector<std::string>& f) {
        return {f[0], f[1], f[2], f[3], f[4], f[5]};
    }
};

// Item 0 to 8 of reference_bands.tsv.
inline const ExpectedReferenceBand& ReferenceBand(int item) {
    return TableRow<ExpectedReferenceBand>(static_cast<std::size_t>(item));
}

// What a screen reader says of a band reference item after its name: the
// panel's texts in one sentence.
struct ExpectedBandDescription {
    std::string name;
    std::string description;

    static constexpr const char* kFile = "band_descriptions.tsv";
    static constexpr std::size_t kFields = 2;
    static ExpectedBandDescription FromFields(const std::vector<std::string>& f) {
        return {f[0], f[1]};
    }
};

// Item 0 to 8 of band_descriptions.tsv.
inline const ExpectedBandDescription& BandDescription(int item) {
    return TableRow<ExpectedBandDescription>(static_cast<std::size_t>(item));
}

}  // namespace falomir::testdata
