// The x87 80-bit double-extended format in integer arithmetic, for machines
// whose long double is another format.
//
// A value is the 16-bit word of sign and biased exponent and the 64-bit
// significand with its explicit integer bit, exactly as the x87 keeps it in
// memory. Every operation gives the bits the x87 gives with its precision
// control at extended and rounding to nearest, ties to even:
//
//   - an exact result is rounded once to 64 bits; below 2^-16382 it is
//     rounded once at the precision left there (gradual underflow), and a
//     denormal rounded up to 2^-16382 becomes the smallest normal;
//   - overflow gives infinity;
//   - unnormals, pseudo-infinities and pseudo-NaNs are no operands: an
//     operation on one gives the default NaN (sign set, significand
//     0xC000000000000000) and compares unordered; pseudo-denormals (exponent
//     0 with the integer bit set) are read as the x87 reads them, at the
//     exponent of the smallest normal;
//   - 0/0, inf-inf, 0*inf and inf/inf give the default NaN; a NaN operand
//     gives itself quieted, of two the one with the larger significand, a
//     quiet one before a signalling one.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace falomir {

namespace soft_extended_detail {

// An unsigned 128-bit number as two halves. The two operations that need
// more than 64 bits, the full product and the division of a 128-bit number
// by a 64-bit one, use unsigned __int128 where the compiler has it and
// 32-bit pieces elsewhere (32-bit ARM); both are always built, so that the
// portable ones can be checked against the others.
struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

constexpr std::uint64_t kLow32 = 0xFFFFFFFFU;

constexpr U128 MulPortable(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & kLow32, a1 = a >> 32, b0 = b & kLow32, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow32)};
}

struct QuotientRemainder {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// (hi * 2^64 + lo) / d for a divisor with its top bit set and hi < d, by two
// steps of 32 bits with an estimate corrected at most twice each (long
// division in base 2^32).
constexpr QuotientRemainder DivPortable(std::uint64_t hi, std::uint64_t lo, std::uint64_t d) {
    const std::uint64_t dh = d >> 32, dl = d & kLow32;
    const std::uint64_t n1 = lo >> 32, n0 = lo & kLow32;
    std::uint64_t q1 = hi / dh;
    std::uint64_t rest = hi - q1 * dh;
    while (q1 > kLow32 || q1 * dl > ((rest << 32) | n1)) {
        --q1;
        rest += dh;
        if (rest > kLow32) {
            break;
        }
    }
    const std::uint64_t middle = (hi << 32) + n1 - q1 * d;
    std::uint64_t q0 = middle / dh;
    rest = middle - q0 * dh;
    while (q0 > kLow32 || q0 * dl > ((rest << 32) | n0)) {
        --q0;
        rest += dh;
        if (rest > kLow32) {
            break;
        }
    }
    return {(q1 << 32) | q0, (middle << 32) + n0 - q0 * d};
}

#ifdef __SIZEOF_INT128__
inline constexpr bool kHasInt128 = true;
__extension__ using Native128 = unsigned __int128;  // a GCC and Clang extension
constexpr U128 MulNative(std::uint64_t a, std::uint64_t b) {
    const Native128 p = static_cast<Native128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}
constexpr QuotientRemainder DivNative(std::uint64_t hi, std::uint64_t lo, std::uint64_t d) {
    const Native128 n = static_cast<Native128>(hi) << 64 | lo;
    const auto q = static_cast<std::uint64_t>(n / d);
    return {q, lo - q * d};  // one division: the remainder is below 2^64
}
constexpr U128 Mul(std::uint64_t a, std::uint64_t b) {
    return MulNative(a, b);
}
constexpr QuotientRemainder Div(std::uint64_t hi, std::uint64_t lo, std::uint64_t d) {
    return DivNative(hi, lo, d);
}
#else
inline constexpr bool kHasInt128 = false;
constexpr U128 Mul(std::uint64_t a, std::uint64_t b) {
    return MulPortable(a, b);
}
constexpr QuotientRemainder Div(std::uint64_t hi, std::uint64_t lo, std::uint64_t d) {
    return DivPortable(hi, lo, d);
}
#endif

// m >> n with every bit shifted out folded into bit 0 (n >= 0).
constexpr U128 ShiftRightSticky(U128 m, int n) {
    if (n == 0) {
        return m;
    }
    if (n >= 128) {
        return {0, (m.hi | m.lo) != 0 ? 1U : 0U};
    }
    if (n >= 64) {
        const std::uint64_t lost = (n == 64 ? 0 : m.hi << (128 - n)) | m.lo;
        return {0, (n == 64 ? m.hi : m.hi >> (n - 64)) | (lost != 0 ? 1U : 0U)};
    }
    const std::uint64_t lost = m.lo << (64 - n);
    return {m.hi >> n, (m.lo >> n) | (m.hi << (64 - n)) | (lost != 0 ? 1U : 0U)};
}

constexpr int kBias = 16383;
constexpr std::uint16_t kMaxExponent = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr std::uint16_t kSignBit = 0x8000;

}  // namespace soft_extended_detail

class SoftExtended {
  public:
    constexpr SoftExtended() = default;  // +0

    // Exact, as the x87 loads an integer.
    template <typename Integer, std::enable_if_t<std::is_integral_v<Integer>, int> = 0>
    constexpr SoftExtended(Integer value) {  // NOLINT(google-explicit-constructor)
        bool negative = false;
        if constexpr (std::is_signed_v<Integer>) {
            negative = value < 0;
        }
        const auto magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                        : static_cast<std::uint64_t>(value);
        if (magnitude != 0) {
            const int shift = std::countl_zero(magnitude);
            significand_ = magnitude << shift;
            sign_exponent_ = static_cast<std::uint16_t>(soft_extended_detail::kBias + 63 - shift);
        }
        if (negative) {
            sign_exponent_ |= soft_extended_detail::kSignBit;
        }
    }

    // Exact, as the x87 loads a double; a signalling NaN is quieted.
    constexpr SoftExtended(double value) {  // NOLINT(google-explicit-constructor)
        using namespace soft_extended_detail;
        const auto bits = std::bit_cast<std::uint64_t>(value);
        const auto sign = static_cast<std::uint16_t>((bits >> 48) & kSignBit);
        const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (exponent == 0x7FF) {
            significand_ = kIntegerBit | fraction << 11 | (fraction != 0 ? kQuietBit : 0);
            sign_exponent_ = sign | kMaxExponent;
        } else if (exponent != 0) {
            significand_ = kIntegerBit | fraction << 11;
            sign_exponent_ = static_cast<std::uint16_t>(sign | (exponent - 1023 + kBias));
        } else if (fraction != 0) {
            const int shift = std::countl_zero(fraction);
            significand_ = fraction << shift;
            sign_exponent_ = static_cast<std::uint16_t>(sign | (kBias - 1022 - 52 + 63 - shift));
        } else {
            sign_exponent_ = sign;
        }
    }

    // The long double rounded to extended. Where long double is the x87
    // format that is its bits; elsewhere (double, IEEE quad) it is the value
    // rounded once to 64 bits.
    constexpr SoftExtended(long double value);  // NOLINT(google-explicit-constructor)

    static constexpr SoftExtended FromFields(std::uint16_t sign_exponent,
                                             std::uint64_t significand) {
        SoftExtended value;
        value.sign_exponent_ = sign_exponent;
        value.significand_ = significand;
        return value;
    }
    constexpr std::uint16_t sign_exponent() const { return sign_exponent_; }
    constexpr std::uint64_t significand() const { return significand_; }

    // Rounded once to the nearest double, ties to even, with gradual
    // underflow; infinity beyond the largest double. As the x87 stores a
    // double: a NaN keeps its sign and the top of its payload, an operand
    // that is no number gives the default NaN.
    explicit constexpr operator double() const;

    friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) {
        return Add(a, b, false);
    }
    friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) {
        return Add(a, b, true);
    }
    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b);
    // The sign flipped, whatever the value (the x87's FCHS).
    constexpr SoftExtended operator-() const {
        return FromFields(
            static_cast<std::uint16_t>(sign_exponent_ ^ soft_extended_detail::kSignBit),
            significand_);
    }
    constexpr SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    constexpr SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    constexpr SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    constexpr SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // Unordered when either side is a NaN or no number: then only != holds.
    friend constexpr bool operator==(SoftExtended a, SoftExtended b) { return Compare(a, b) == 0; }
    friend constexpr bool operator!=(SoftExtended a, SoftExtended b) { return Compare(a, b) != 0; }
    friend constexpr bool operator<(SoftExtended a, SoftExtended b) { return Compare(a, b) == -1; }
    friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return Compare(a, b) == 1; }
    friend constexpr bool operator<=(SoftExtended a, SoftExtended b) {
        const int order = Compare(a, b);
        return order == -1 || order == 0;
    }
    friend constexpr bool operator>=(SoftExtended a, SoftExtended b) {
        const int order = Compare(a, b);
        return order == 1 || order == 0;
    }

    // A NaN, or a pattern that is no number (what compares unordered).
    constexpr bool IsNaN() const {
        return Classify() == Kind::kNaN || Classify() == Kind::kNoNumber;
    }
    constexpr bool IsInf() const { return Classify() == Kind::kInf; }
    // The sign cleared, whatever the value (FABS).
    constexpr SoftExtended Abs() const {
        return FromFields(
            static_cast<std::uint16_t>(sign_exponent_ & soft_extended_detail::kMaxExponent),
            significand_);
    }
    // The nearest whole number, ties to even, keeping the sign (FRNDINT).
    constexpr SoftExtended RoundToWhole() const;

  private:
    enum class Kind : std::uint8_t { kZero, kFinite, kInf, kNaN, kNoNumber };

    constexpr int biased() const { return sign_exponent_ & soft_extended_detail::kMaxExponent; }
    constexpr bool negative() const {
        return (sign_exponent_ & soft_extended_detail::kSignBit) != 0;
    }
    constexpr Kind Classify() const {
        using namespace soft_extended_detail;
        const int e = biased();
        if (e == 0) {
            return significand_ == 0 ? Kind::kZero : Kind::kFinite;
        }
        if ((significand_ & kIntegerBit) == 0) {
            return Kind::kNoNumber;
        }
        if (e == kMaxExponent) {
            return significand_ == kIntegerBit ? Kind::kInf : Kind::kNaN;
        }
        return Kind::kFinite;
    }
    // The power of two of the significand's last bit, for a finite value;
    // denormals and pseudo-denormals sit at the smallest normal exponent.
    constexpr int LastBitExponent() const {
        return (biased() == 0 ? 1 : biased()) - soft_extended_detail::kBias - 63;
    }

    static constexpr SoftExtended DefaultNaN() {
        return FromFields(0xFFFF,
                          soft_extended_detail::kIntegerBit | soft_extended_detail::kQuietBit);
    }
    static constexpr SoftExtended Infinity(bool negative) {
        return FromFields(
            static_cast<std::uint16_t>((negative ? soft_extended_detail::kSignBit : 0) | 0x7FFF),
            soft_extended_detail::kIntegerBit);
    }
    static constexpr SoftExtended Zero(bool negative) {
        return FromFields(negative ? soft_extended_detail::kSignBit : 0, 0);
    }
    // The result for operands of which at least one is a NaN or no number.
    static constexpr SoftExtended Propagate(SoftExtended a, SoftExtended b);
    // (-1)^negative * m * 2^exponent rounded once to extended, m != 0.
    static constexpr SoftExtended Round(bool negative, int exponent, soft_extended_detail::U128 m);
    static constexpr SoftExtended Add(SoftExtended a, SoftExtended b, bool subtract);
    // -1, 0, 1, or 2 for unordered.
    static constexpr int Compare(SoftExtended a, SoftExtended b);

    std::uint64_t significand_ = 0;
    std::uint16_t sign_exponent_ = 0;
};

constexpr SoftExtended SoftExtended::Propagate(SoftExtended a, SoftExtended b) {
    using namespace soft_extended_detail;
    const Kind ka = a.Classify(), kb = b.Classify();
    if (ka == Kind::kNoNumber || kb == Kind::kNoNumber) {
        return DefaultNaN();
    }
    SoftExtended chosen = ka == Kind::kNaN ? a : b;
    if (ka == Kind::kNaN && kb == Kind::kNaN) {
        const bool quiet_a = (a.significand_ & kQuietBit) != 0;
        const bool quiet_b = (b.significand_ & kQuietBit) != 0;
        if (quiet_a != quiet_b) {
            chosen = quiet_a ? a : b;
        } else if (a.significand_ != b.significand_) {
            chosen = a.significand_ > b.significand_ ? a : b;
        } else {
            chosen = (a.sign_exponent_ & kSignBit) == 0 ? a : b;
        }
    }
    chosen.significand_ |= kQuietBit;
    return chosen;
}

constexpr SoftExtended SoftExtended::Round(bool negative, int exponent,
                                           soft_extended_detail::U128 m) {
    using namespace soft_extended_detail;
    // Normalise: the top bit of m set, m * 2^exponent unchanged.
    const int shift = m.hi != 0 ? std::countl_zero(m.hi) : 64 + std::countl_zero(m.lo);
    if (shift >= 64) {
        m = {m.lo << (shift - 64), 0};
    } else if (shift > 0) {
        m = {m.hi << shift | m.lo >> (64 - shift), m.lo << shift};
    }
    // The top bit of m has the power exponent - shift + 127.
    int e = exponent - shift + 127 + kBias;
    if (e <= 0) {
        m = ShiftRightSticky(m, 1 - e);
        e = 0;
    }
    std::uint64_t significand = m.hi;
    const bool half = (m.lo >> 63) != 0;
    const bool rest = (m.lo << 1) != 0;
    if (half && (rest || (significand & 1) != 0)) {
        ++significand;
        if (significand == 0) {  // carried out of the top bit
            significand = kIntegerBit;
            ++e;
        }
    }
    if (e == 0 && (significand & kIntegerBit) != 0) {
        e = 1;  // a denormal rounded up to the smallest normal
    }
    if (e >= kMaxExponent) {
        return Infinity(negative);
    }
    return FromFields(static_cast<std::uint16_t>((negative ? kSignBit : 0) | e), significand);
}

constexpr SoftExtended SoftExtended::Add(SoftExtended a, SoftExtended b, bool subtract) {
    using namespace soft_extended_detail;
    const Kind ka = a.Classify(), kb = b.Classify();
    if (ka >= Kind::kNaN || kb >= Kind::kNaN) {
        return Propagate(a, b);  // a NaN keeps its sign in a - b too
    }
    if (subtract) {
        b = -b;
    }
    if (ka == Kind::kInf || kb == Kind::kInf) {
        if (ka == Kind::kInf && kb == Kind::kInf && a.negative() != b.negative()) {
            return DefaultNaN();
        }
        return ka == Kind::kInf ? a : b;
    }
    if (ka == Kind::kZero || kb == Kind::kZero) {
        if (ka == Kind::kZero && kb == Kind::kZero) {
            return Zero(a.negative() && b.negative());
        }
        // The other operand as it is, a pseudo-denormal as the normal it is.
        const SoftExtended x = ka == Kind::kZero ? b : a;
        return Round(x.negative(), x.LastBitExponent() - 64, {x.significand_, 0});
    }
    const int ea = a.LastBitExponent(), eb = b.LastBitExponent();
    // a the larger magnitude.
    if (eb > ea || (eb == ea && b.significand_ > a.significand_)) {
        const SoftExtended t = a;
        a = b;
        b = t;
    }
    const int e = a.LastBitExponent();
    // Both significands times 2^63, the smaller shifted to the larger's scale.
    const U128 big = {a.significand_ >> 1, a.significand_ << 63};
    const U128 small =
        ShiftRightSticky({b.significand_ >> 1, b.significand_ << 63}, e - b.LastBitExponent());
    U128 sum;
    if (a.negative() == b.negative()) {
        sum.lo = big.lo + small.lo;
        sum.hi = big.hi + small.hi + (sum.lo < big.lo ? 1 : 0);
    } else {
        sum.lo = big.lo - small.lo;
        sum.hi = big.hi - small.hi - (big.lo < small.lo ? 1 : 0);
        if (sum.hi == 0 && sum.lo == 0) {
            return Zero(false);
        }
    }
    return Round(a.negative(), e - 63, sum);
}

constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
    using K = SoftExtended::Kind;
    const K ka = a.Classify(), kb = b.Classify();
    if (ka >= K::kNaN || kb >= K::kNaN) {
        return SoftExtended::Propagate(a, b);
    }
    const bool negative = a.negative() != b.negative();
    if (ka == K::kInf || kb == K::kInf) {
        if (ka == K::kZero || kb == K::kZero) {
            return SoftExtended::DefaultNaN();
        }
        return SoftExtended::Infinity(negative);
    }
    if (ka == K::kZero || kb == K::kZero) {
        return SoftExtended::Zero(negative);
    }
    return SoftExtended::Round(negative, a.LastBitExponent() + b.LastBitExponent(),
                               soft_extended_detail::Mul(a.significand_, b.significand_));
}

constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
    using K = SoftExtended::Kind;
    using soft_extended_detail::Div;
    const K ka = a.Classify(), kb = b.Classify();
    if (ka >= K::kNaN || kb >= K::kNaN) {
        return SoftExtended::Propagate(a, b);
    }
    const bool negative = a.negative() != b.negative();
    if (ka == K::kInf) {
        return kb == K::kInf ? SoftExtended::DefaultNaN() : SoftExtended::Infinity(negative);
    }
    if (kb == K::kInf) {
        return SoftExtended::Zero(negative);
    }
    if (kb == K::kZero) {
        return ka == K::kZero ? SoftExtended::DefaultNaN() : SoftExtended::Infinity(negative);
    }
    if (ka == K::kZero) {
        return SoftExtended::Zero(negative);
    }
    // Both significands with their top bit set.
    const int sa = std::countl_zero(a.significand_), sb = std::countl_zero(b.significand_);
    const std::uint64_t na = a.significand_ << sa, nb = b.significand_ << sb;
    const int exponent = (a.LastBitExponent() - sa) - (b.LastBitExponent() - sb);
    // na / nb in [1/2, 2): its first bit, 64 more and the remainder, which
    // says whether the rest is below, at or above one half of the last bit.
    const bool first = na >= nb;
    const auto [q, r] = Div(first ? na - nb : na, 0, nb);
    const std::uint64_t sticky = r != 0 ? 1 : 0;
    if (first) {
        const soft_extended_detail::U128 m = {soft_extended_detail::kIntegerBit | q >> 1,
                                              q << 63 | sticky};
        return SoftExtended::Round(negative, exponent - 127, m);
    }
    // The quotient's 64 bits are q; the next is whether 2r >= nb.
    const bool half = r >= nb - r;
    const std::uint64_t rest = half ? (r != nb - r ? 1 : 0) : sticky;
    const soft_extended_detail::U128 m = {q, (half ? soft_extended_detail::kIntegerBit : 0) | rest};
    return SoftExtended::Round(negative, exponent - 128, m);
}

constexpr int SoftExtended::Compare(SoftExtended a, SoftExtended b) {
    const Kind ka = a.Classify(), kb = b.Classify();
    if (ka >= Kind::kNaN || kb >= Kind::kNaN) {
        return 2;
    }
    if (ka == Kind::kZero && kb == Kind::kZero) {
        return 0;
    }
    // Magnitudes in order of (exponent, significand); zero below everything.
    const int ea = ka == Kind::kZero ? 0 : (a.biased() == 0 ? 1 : a.biased());
    const int eb = kb == Kind::kZero ? 0 : (b.biased() == 0 ? 1 : b.biased());
    int order = 0;
    if (ea != eb) {
        order = ea < eb ? -1 : 1;
    } else if (a.significand_ != b.significand_) {
        order = a.significand_ < b.significand_ ? -1 : 1;
    }
    const bool na = ka != Kind::kZero && a.negative();
    const bool nb = kb != Kind::kZero && b.negative();
    if (na != nb) {
        return na ? -1 : 1;
    }
    return na ? -order : order;
}

constexpr SoftExtended::operator double() const {
    using namespace soft_extended_detail;
    const std::uint64_t sign = static_cast<std::uint64_t>(negative()) << 63;
    switch (Classify()) {
        case Kind::kNoNumber:
            return std::bit_cast<double>(std::uint64_t{0xFFF8000000000000});
        case Kind::kNaN:
            return std::bit_cast<double>(sign | std::uint64_t{0x7FF8000000000000} |
                                         ((significand_ >> 11) & ((std::uint64_t{1} << 52) - 1)));
        case Kind::kInf:
            return std::bit_cast<double>(sign | std::uint64_t{0x7FF0000000000000});
        case Kind::kZero:
            return std::bit_cast<double>(sign);
        case Kind::kFinite:
            break;
    }
    const int shift = std::countl_zero(significand_);
    const std::uint64_t m = significand_ << shift;
    // The power of the top bit of m, and the double's biased exponent there.
    const int top = LastBitExponent() - shift + 63;
    const int e = top + 1023;
    if (e >= 0x7FF) {
        return std::bit_cast<double>(sign | std::uint64_t{0x7FF0000000000000});
    }
    // Bits of m below the double's last kept bit: 11 for a normal double,
    // more for a subnormal one.
    const int dropped = e >= 1 ? 11 : 11 + 1 - e;
    if (dropped > 64) {
        return std::bit_cast<double>(sign);  // below half the smallest subnormal
    }
    std::uint64_t kept = dropped == 64 ? 0 : m >> dropped;
    const std::uint64_t rest = dropped == 64 ? m : m << (64 - dropped);
    const bool half = (rest >> 63) != 0;
    if (half && ((rest << 1) != 0 || (kept & 1) != 0)) {
        ++kept;
    }
    // The integer bit of a normal double (bit 52 of kept) adds one to the
    // exponent field, as does a carry out of the fraction.
    const std::uint64_t magnitude = (e >= 1 ? static_cast<std::uint64_t>(e - 1) << 52 : 0) + kept;
    if (magnitude >= std::uint64_t{0x7FF0000000000000}) {
        return std::bit_cast<double>(sign | std::uint64_t{0x7FF0000000000000});
    }
    return std::bit_cast<double>(sign | magnitude);
}

constexpr SoftExtended::SoftExtended(long double value) {
    using Limits = std::numeric_limits<long double>;
    if constexpr (Limits::digits == 53) {
        *this = SoftExtended(static_cast<double>(value));
    } else if (Limits::digits == 64 && !std::is_constant_evaluated()) {
        unsigned char bytes[16] = {};  // the 10 bytes of the x87 format and padding
        std::memcpy(bytes, &value, sizeof value);
        std::memcpy(&significand_, bytes, sizeof significand_);
        std::memcpy(&sign_exponent_, bytes + 8, sizeof sign_exponent_);
    } else {
        // The value's bits read off by exact steps: halving and doubling, and
        // taking away the leading one.
        if (value != value) {
            *this = DefaultNaN();
            return;
        }
        // Not const: the initialiser of a const bool is evaluated as a constant.
        bool negative = std::is_constant_evaluated() ? value < 0 : std::signbit(value);
        long double m = negative ? -value : value;
        if (m == 0) {
            *this = Zero(negative);
            return;
        }
        if (m > Limits::max()) {
            *this = Infinity(negative);
            return;
        }
        int exponent = 0;
        while (m >= 2) {
            m /= 2;
            ++exponent;
        }
        while (m < 1) {
            m *= 2;
            --exponent;
        }
        soft_extended_detail::U128 bits;
        for (int i = 0; i < 128; ++i) {
            std::uint64_t& half = i < 64 ? bits.hi : bits.lo;
            half <<= 1;
            if (m >= 1) {
                half |= 1;
                m -= 1;
            }
            m *= 2;
        }
        if (m != 0) {
            bits.lo |= 1;
        }
        *this = Round(negative, exponent - 127, bits);
    }
}

constexpr SoftExtended SoftExtended::RoundToWhole() const {
    using namespace soft_extended_detail;
    const Kind kind = Classify();
    if (kind >= Kind::kNaN) {
        return Propagate(*this, *this);
    }
    if (kind != Kind::kFinite || biased() >= kBias + 63) {
        return *this;  // zero, infinity, or already whole
    }
    // Bits of the significand below the units.
    const int fraction_bits = -LastBitExponent();
    if (fraction_bits > 64) {
        return Zero(negative());  // below one half
    }
    std::uint64_t whole = fraction_bits == 64 ? 0 : significand_ >> fraction_bits;
    const std::uint64_t rest =
        fraction_bits == 64 ? significand_ : significand_ << (64 - fraction_bits);
    if ((rest >> 63) != 0 && ((rest << 1) != 0 || (whole & 1) != 0)) {
        ++whole;
    }
    const SoftExtended magnitude(whole);
    return negative() ? -magnitude : magnitude;
}

}  // namespace falomir
