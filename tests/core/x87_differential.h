// SoftExtended against the x87 itself: every operation and conversion the
// core uses, on the same operand bits through both, compared bit for bit.
// Shared by the differential test and its fuzz target; x86 only.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/extended.h"
#include "core/soft_extended.h"

static_assert(LDBL_MANT_DIG == 64, "the x87 is compared here: build on x86");

namespace falomir::x87_differential {

// An 80-bit pattern: sign and biased exponent, significand.
struct Pattern {
    std::uint16_t sign_exponent = 0;
    std::uint64_t significand = 0;

    friend bool operator==(const Pattern&, const Pattern&) = default;
};

inline long double Hardware(Pattern p) {
    long double value = 0;
    std::memcpy(&value, &p.significand, sizeof p.significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &p.sign_exponent,
                sizeof p.sign_exponent);
    return value;
}
inline SoftExtended Software(Pattern p) {
    return SoftExtended::FromFields(p.sign_exponent, p.significand);
}
inline Pattern Of(long double value) {
    const ExtendedBits bits = BitsOf(value);
    return {bits.sign_exponent, bits.significand};
}
inline Pattern Of(SoftExtended value) {
    return {value.sign_exponent(), value.significand()};
}

inline std::string Text(Pattern p) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", p.sign_exponent,
                  static_cast<unsigned long long>(p.significand));
    return text;
}

// Collects the differences found, one line each: the operation, its
// operands, and both results. The texts are made only for a difference.
class Report {
  public:
    // The operands the next checks are about (a single one: y unused).
    void Operands(Pattern x, Pattern y) {
        x_ = x;
        y_ = y;
    }
    void Check(const char* operation, Pattern hardware, Pattern software) {
        if (hardware != software) {
            Add(operation, Text(hardware), Text(software));
        }
    }
    void Check(const char* operation, std::uint64_t hardware, std::uint64_t software) {
        if (hardware != software) {
            Add(operation, std::to_string(hardware), std::to_string(software));
        }
    }
    const std::string& text() const { return text_; }

  private:
    void Add(const char* operation, const std::string& hardware, const std::string& software) {
        text_ += std::string(operation) + " on x " + Text(x_) + ", y " + Text(y_) + ": x87 " +
                 hardware + ", software " + software + "\n";
    }
    std::string text_;
    Pattern x_, y_;
};

// The double's bits, as the x87 stores it and as the software type does.
inline std::uint64_t DoubleBits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// What one operand alone goes through: the double store, negation, the
// absolute value, rounding to a whole number, the NaN and infinity tests.
inline void CheckUnary(Pattern x, Report& report) {
    const long double h = Hardware(x);
    const SoftExtended s = Software(x);
    report.Operands(x, {});
    report.Check("double(x)", DoubleBits(static_cast<double>(h)),
                 DoubleBits(static_cast<double>(s)));
    report.Check("-x", Of(-h), Of(-s));
    report.Check("Abs(x)", Of(Abs(h)), Of(Abs(s)));
    report.Check("RoundToWhole(x)", Of(RoundToWhole(h)), Of(RoundToWhole(s)));
    report.Check("IsNaN(x)", IsNaN(h), IsNaN(s));
    report.Check("IsInf(x)", IsInf(h), IsInf(s));
}

// The four operations and the six comparisons, both ways round.
inline void CheckBinary(Pattern a, Pattern b, Report& report) {
    for (int order = 0; order < 2; ++order) {
        const Pattern x = order == 0 ? a : b;
        const Pattern y = order == 0 ? b : a;
        const long double hx = Hardware(x), hy = Hardware(y);
        const SoftExtended sx = Software(x), sy = Software(y);
        report.Operands(x, y);
        report.Check("x + y", Of(hx + hy), Of(sx + sy));
        report.Check("x - y", Of(hx - hy), Of(sx - sy));
        report.Check("x * y", Of(hx * hy), Of(sx * sy));
        report.Check("x / y", Of(hx / hy), Of(sx / sy));
        const unsigned hardware = (hx < hy) | (hx <= hy) << 1 | (hx == hy) << 2 | (hx != hy) << 3 |
                                  (hx > hy) << 4 | (hx >= hy) << 5;
        const unsigned software = (sx < sy) | (sx <= sy) << 1 | (sx == sy) << 2 | (sx != sy) << 3 |
                                  (sx > sy) << 4 | (sx >= sy) << 5;
        report.Check("<,<=,==,!=,>,>= as bits 0..5", hardware, software);
    }
}

// The loads of 64 bits: as a double, and as a signed and an unsigned integer.
inline void CheckLoads(std::uint64_t bits, Report& report) {
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    report.Operands({0, bits}, {});
    report.Check("from double", Of(static_cast<long double>(d)), Of(SoftExtended(d)));
    const auto i = static_cast<std::int64_t>(bits);
    report.Check("from int64", Of(static_cast<long double>(i)), Of(SoftExtended(i)));
    report.Check("from uint64", Of(static_cast<long double>(bits)), Of(SoftExtended(bits)));
}

}  // namespace falomir::x87_differential
