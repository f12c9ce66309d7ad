// The software extended type against the x87: two arbitrary 80-bit patterns
// and 64 arbitrary bits through every operation and conversion of both
// (the sums, products, quotients and comparisons of the two both ways round,
// the double store, negation, absolute value, rounding to a whole number,
// the NaN and infinity tests, and the loads of the bits as a double and as
// integers), which must agree bit for bit. Short inputs are padded with
// zeros, so that small patterns (zeros, denormals) are reached quickly.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/core/x87_differential.h"

namespace {

using falomir::x87_differential::Pattern;

Pattern Read(const std::uint8_t* bytes) {
    Pattern p;
    std::memcpy(&p.significand, bytes, sizeof p.significand);
    std::memcpy(&p.sign_exponent, bytes + 8, sizeof p.sign_exponent);
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint8_t bytes[28] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    const Pattern a = Read(bytes);
    const Pattern b = Read(bytes + 10);
    std::uint64_t bits = 0;
    std::memcpy(&bits, bytes + 20, sizeof bits);

    falomir::x87_differential::Report report;
    falomir::x87_differential::CheckUnary(a, report);
    falomir::x87_differential::CheckUnary(b, report);
    falomir::x87_differential::CheckBinary(a, b, report);
    falomir::x87_differential::CheckLoads(bits, report);
    if (!report.text().empty()) {
        std::fprintf(stderr, "fuzz_x87_differential: the software type differs from the x87:\n%s",
                     report.text().c_str());
        std::abort();
    }
    return 0;
}
