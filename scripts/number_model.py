"""An exact model of Falomir's numbers in rational arithmetic: extended and
double rounding, the Real48 store, ParseNumber, FormatNumber and both
computations, including the choices core/*.h documents where the rules
leave room.

It shares no code with core/: the core tests take their expected texts and
bit patterns from it, and tests/model/live_check.py compares it with the
core on seeded random inputs. scripts/number-model is its command line.

Values are Fractions. Three values a Fraction cannot hold stand for
themselves: NEG_ZERO (equal to 0 in every comparison, told apart by
is_negative), and INF and NEG_INF, which only the scaling inside ParseNumber
produces before the parse fails on them. The bit-pattern entry points
(format_bits, store_double_bits, store_real48_bits) also take the x87
encodings no computation produces: infinities, NaNs, unnormals,
pseudo-denormals.
"""
import os
from fractions import Fraction as Q

# --- failures ---------------------------------------------------------------


class Fail(Exception):
    """Any failure of the number rules; `kind` is the name of the core's
    failure kind."""

    kind = "Exception"


class EConvertError(Fail):
    kind = "EConvertError"


class EOverflow(Fail):
    kind = "EOverflow"


class EZeroDivide(Fail):
    kind = "EZeroDivide"


class EInvalidOp(Fail):
    kind = "EInvalidOp"


# --- values -----------------------------------------------------------------


class _NegativeZero(Q):
    """-0: a Fraction equal to 0. Arithmetic on it gives plain Fractions, so
    the operations below work out the sign of a zero result themselves."""

    def __repr__(self):
        return "NEG_ZERO"


NEG_ZERO = _NegativeZero(0)
INF = "inf"
NEG_INF = "-inf"


def is_inf(v):
    return isinstance(v, str)


def is_negative(v):
    """The sign bit: set for negative values, NEG_ZERO and NEG_INF."""
    if is_inf(v):
        return v == NEG_INF
    return type(v) is _NegativeZero or v < 0


def negate(v):
    if is_inf(v):
        return INF if v == NEG_INF else NEG_INF
    if v == 0:
        return Q(0) if is_negative(v) else NEG_ZERO
    return -v


def pow2(k):
    """2^k as a Fraction."""
    return Q(1 << k) if k >= 0 else Q(1, 1 << -k)


def ilog2(a):
    """floor(log2(a)) for a positive Fraction."""
    n, d = a.numerator, a.denominator
    e = n.bit_length() - d.bit_length()  # a lies in [2^(e-1), 2^(e+1))
    at_least = n >= d << e if e >= 0 else n << -e >= d
    return e if at_least else e - 1


def _times_pow2(a, s):
    """The integer a / 2^s of a positive Fraction that is a multiple of 2^s."""
    n, d = a.numerator, a.denominator
    if s >= 0:
        d <<= s
    else:
        n <<= -s
    assert n % d == 0, (a, s)
    return n // d


def round_even(q):
    """q rounded to an integer, ties to even."""
    n, r = divmod(q.numerator, q.denominator)
    r = Q(r, q.denominator)
    if r > Q(1, 2) or (r == Q(1, 2) and n % 2 == 1):
        n += 1
    return n


def round_to(q, prec, emin, emax, negative=None):
    """q rounded to nearest, ties to even, to a binary format with `prec`
    significant bits and normal exponents emin to emax (subnormals below);
    INF or NEG_INF on overflow. A result of zero keeps the sign of q; when q
    is an exact 0 that stands for a signed product or quotient, `negative`
    gives that sign."""
    if is_inf(q):
        return q
    if negative is None or q != 0:
        negative = is_negative(q)
    if q == 0:
        return NEG_ZERO if negative else Q(0)
    if q.denominator == 1 and abs(q.numerator).bit_length() <= prec:
        return q  # an integer that fits: exact
    a = abs(q)
    s = max(ilog2(a), emin) - prec + 1  # the weight of the last bit kept
    n, d = a.numerator, a.denominator
    if s >= 0:
        d <<= s
    else:
        n <<= -s
    m, r = divmod(n, d)
    if 2 * r > d or (2 * r == d and m % 2 == 1):
        m += 1
    if m == 0:
        return NEG_ZERO if negative else Q(0)
    if m.bit_length() - 1 + s > emax:
        return NEG_INF if negative else INF
    r = Q(m << s) if s >= 0 else Q(m, 1 << -s)
    return -r if negative else r


def ext(q, negative=None):
    """To double-extended: 64 bits, exponents -16382 to 16383, subnormals."""
    return round_to(q, 64, -16382, 16383, negative)


def dbl(q):
    """To double: 53 bits, exponents -1022 to 1023, subnormals."""
    return round_to(q, 53, -1022, 1023)


def product(a, b):
    """a * b of two finite values, rounded once to extended, with the sign
    of a zero product by the rule of signs."""
    return ext(a * b, is_negative(a) != is_negative(b))


def _scale_step(v, factor, multiply):
    """One product or quotient of a non-negative magnitude (or INF) by a
    power of ten; an overflow gives INF and stays INF."""
    if is_inf(v):
        return INF
    return ext(v * factor if multiply else v / factor)


def ext_bits(v):
    """(sign_exponent, significand) of a finite extended value."""
    sign = 0x8000 if is_negative(v) else 0
    if v == 0:
        return (sign, 0)
    a = abs(v)
    k = ilog2(a)
    if k < -16382:  # subnormal
        return (sign, _times_pow2(a, -16382 - 63))
    m = _times_pow2(a, k - 63)
    assert 2**63 <= m < 2**64, (v, m)
    return (sign | (k + 16383), m)


def from_bits(se, sig):
    """The value of a finite extended encoding (exponent field below 0x7FFF;
    an exponent field of 0 is read as a subnormal whatever the integer bit)."""
    e = se & 0x7FFF
    assert e != 0x7FFF
    v = sig * pow2((e if e else 1) - 16383 - 63)
    return negate(v) if se & 0x8000 else v


def double_bits(v):
    """The 64-bit pattern of a value that a double holds exactly."""
    sign = 1 << 63 if is_negative(v) else 0
    if v == 0:
        return sign
    a = abs(v)
    k = ilog2(a)
    if k < -1022:  # subnormal
        m = _times_pow2(a, -1022 - 52)
        assert m < 2**52
        return sign | m
    m = _times_pow2(a, k - 52)
    assert 2**52 <= m < 2**53 and k <= 1023
    return sign | (k + 1023) << 52 | (m - 2**52)


# --- constants --------------------------------------------------------------
MILLI = ext(Q(1, 1000))
CENTI = ext(Q(1, 100))
MICRO = ext(Q(1, 10**6))
NANO = ext(Q(1, 10**9))
SPEED_OF_LIGHT = Q(3 * 10**8)

SMALL = [ext(Q(10) ** i) for i in range(32)]
MEDIUM = [ext(Q(10) ** (32 * i)) for i in range(16)]
LARGE = [ext(Q(10) ** (512 * j)) for j in range(10)]
MAX_DECIMAL_EXPONENT = 5120  # |n| from here on: ParseNumber fails


def scale(v, n):
    """v (a magnitude) times 10^n by up to three table entries, as
    ParseNumber scales its digits."""
    if n == 0:
        return v
    a = abs(n)
    v = _scale_step(v, SMALL[a % 32], n > 0)
    if (a // 32) % 16:
        v = _scale_step(v, MEDIUM[(a // 32) % 16], n > 0)
    if a >= 512:
        v = _scale_step(v, LARGE[a // 512], n > 0)
    return v


# --- stores -----------------------------------------------------------------
REAL48_ZERO = bytes(6)


def real48_store(v):
    """Returns (bytes, value) of a finite extended value stored as Real48, or
    raises EOverflow."""
    if v == 0:
        return (REAL48_ZERO, Q(0))
    se, m = ext_bits(v)
    negative = bool(se & 0x8000)
    k = (se & 0x7FFF) - 16383  # a subnormal gives far below -129: zero
    m += 2**23
    m = (m >> 24) << 24
    if m == 2**64:
        m = 2**63
        k += 1
    e = k + 129
    if e <= 0:
        return (REAL48_ZERO, Q(0))
    if e > 255:
        raise EOverflow()
    f = (m >> 24) & (2**39 - 1)
    word = (f >> 8) | (0x80000000 if negative else 0)
    b = bytes([e, f & 0xFF]) + word.to_bytes(4, "little")
    val = m * pow2(k - 63)
    return (b, -val if negative else val)


def real48_value(b):
    """Read from Real48: exact; zero (positive) when the exponent byte is 0."""
    if b[0] == 0:
        return Q(0)
    word = int.from_bytes(b[2:6], "little")
    f = ((word & 0x7FFFFFFF) << 8) | b[1]
    v = pow2(b[0] - 129) * (1 + Q(f, 2**39))
    return -v if word & 0x80000000 else v


def store_double(v):
    r = dbl(v)
    if is_inf(r):
        raise EOverflow()
    return r


def divide(a, b):
    if b == 0:
        raise EInvalidOp() if a == 0 else EZeroDivide()
    r = ext(Q(a) / b, is_negative(a) != is_negative(b))
    if is_inf(r):
        raise EOverflow()
    return r


def encoding_kind(se, sig):
    """'finite', 'infinity' or 'nan' (a NaN, a pseudo-infinity or
    pseudo-NaN with the integer bit clear, or an unnormal)."""
    e = se & 0x7FFF
    if e == 0x7FFF:
        return "infinity" if sig == 1 << 63 else "nan"
    if e != 0 and not sig >> 63:
        return "nan"
    return "finite"


def store_double_bits(se, sig):
    """Store to double of any extended encoding, as the x87 does it: an
    infinity overflows, a NaN or an operand the x87 refuses (unnormal,
    pseudo-infinity) is an invalid operation."""
    kind = encoding_kind(se, sig)
    if kind == "infinity":
        raise EOverflow()
    if kind == "nan":
        raise EInvalidOp()
    return store_double(from_bits(se, sig))


def store_real48_bits(se, sig):
    """Store to Real48 of any extended encoding (core/real48.h): an exponent
    field of 0 gives zero, 0x7FFF (infinity, NaN) overflows, an unnormal is
    an invalid operation."""
    e = se & 0x7FFF
    if e == 0:
        return (REAL48_ZERO, Q(0))
    if e == 0x7FFF:
        raise EOverflow()
    if not sig >> 63:
        raise EInvalidOp()
    return real48_store(from_bits(se, sig))


# --- ParseNumber ------------------------------------------------------------
def _as_bytes(text):
    """Texts are bytes; a str is taken as UTF-8, with surrogate escapes for
    bytes that are not (as Python gives command-line arguments)."""
    return text.encode("utf-8", "surrogateescape") if isinstance(text, str) else text


def parse(text, sep):
    """ParseNumber: the extended value (NEG_ZERO for a negative zero), or
    raises EConvertError."""
    t = _as_bytes(text)
    sepb = _as_bytes(sep)
    i, n = 0, len(t)

    def sign(i):
        """An optional "+" or "-" at i: whether it is "-", and what follows."""
        if i < n and t[i] in b"+-":
            return t[i] == ord("-"), i + 1
        return False, i

    while i < n and t[i] == 32:
        i += 1
    negative, i = sign(i)
    dexp = 0

    def digits(i, v):
        start = i
        while i < n and 48 <= t[i] <= 57:
            v = _scale_step(v, 10, True)
            if not is_inf(v):
                v = ext(v + (t[i] - 48))
            i += 1
        return i, v, i - start

    i, v, count = digits(i, Q(0))
    consumed = count > 0
    if t[i:i + len(sepb)] == sepb:
        i += len(sepb)
        consumed = True
        i, v, count = digits(i, v)
        dexp -= count
    if not consumed:
        raise EConvertError()
    if i < n and t[i] in b"Ee":
        eneg, i = sign(i + 1)
        x = 0
        while i < n and 48 <= t[i] <= 57 and x < 500:
            x = x * 10 + t[i] - 48
            i += 1
        dexp += -x if eneg else x
    while i < n and t[i] == 32:
        i += 1
    if i != n:
        raise EConvertError()
    if abs(dexp) >= MAX_DECIMAL_EXPONENT:
        raise EConvertError()
    v = scale(v, dexp)
    if is_inf(v):
        raise EConvertError()
    return negate(v) if negative else v


# --- FormatNumber -----------------------------------------------------------
def fmt(v, sep):
    """FormatNumber of a finite value."""
    if v == 0:
        return "0"
    negative = v < 0
    a = abs(v)
    se, _ = ext_bits(a)
    if se & 0x7FFF == 0:  # subnormal
        return "0"
    k = (se & 0x7FFF) - 16383
    E = ((k * 19728) >> 16) + 1
    x = Q(round_even(scale(a, 18 - E)))
    if x >= 10**18:
        x = ext(x / 10)
        E += 1
    d = str(round_even(x))
    assert len(d) in (17, 18), (v, d)
    if len(d) == 17:
        E -= 1
    if int(d[15]) >= 5:
        ds = [int(c) for c in d[:15]]
        while ds and ds[-1] == 9:
            ds.pop()
        if not ds:
            ds = [1]
            E += 1
        else:
            ds[-1] += 1
        d = "".join(map(str, ds))
    else:
        d = d[:15].rstrip("0")
    out = "-" if negative else ""
    if -3 <= E <= 15:
        if E <= 0:
            out += "0" + sep + "0" * (-E) + d
        else:
            out += d[:E] + "0" * max(0, E - len(d))
            if len(d) > E:
                out += sep + d[E:]
    else:
        out += d[0]
        if len(d) > 1:
            out += sep + d[1:]
        out += "E" + ("-" if E - 1 < 0 else "") + str(abs(E - 1))
    return out


def format_bits(se, sig, sep):
    """FormatNumber of any extended encoding: an exponent field of 0 gives
    "0"; infinities (also with the integer bit clear) "INF" or "-INF"; NaNs
    and unnormals "NAN" (core/numbers.h)."""
    e = se & 0x7FFF
    if e == 0:
        return "0"
    if e == 0x7FFF or not sig >> 63:
        if e == 0x7FFF and sig & (2**63 - 1) == 0:
            return "-INF" if se & 0x8000 else "INF"
        return "NAN"
    return fmt(from_bits(se, sig), sep)


# --- band table -------------------------------------------------------------
BANDS_FILE = os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "tests", "data",
                          "calculator_bands.tsv")


def read_bands(path=BANDS_FILE):
    """The calculators' bands as the tests expect them (tests/data, shared
    with the C++ tests): (lower_hz, upper_hz, podzi, oznac, nomen) for each
    row, the limits as integers and the texts with their spaces."""
    with open(path, encoding="utf-8", newline="") as table:
        lines = table.read().splitlines()[1:]
    bands = []
    for line in lines:
        lower, upper, podzi, oznac, nomen = line.split("\t")
        bands.append((int(lower), int(upper), podzi, oznac, nomen))
    return bands


BANDS = read_bands()


def classify(log, f):
    for i, (lo, hi, p, o, n) in enumerate(BANDS):
        if (f >= lo if i == 0 else f > lo) and f <= hi:
            log += [("podzi", p), ("oznac", o), ("nomen", n)]


# --- frequency computation ------------------------------------------------
class FreqState:
    """F, a double, and L, a Real48 (its bytes), both zero at first."""

    def __init__(self):
        self.F = Q(0)
        self.L = REAL48_ZERO


def compute_frequency(text, unit, st, sep=","):
    """One run; returns its effects in order: (field, text) for the writes,
    ("focus",) and ("message", text)."""
    log = []
    mult = [None, Q(1000), Q(10**6), Q(10**9)]
    try:
        if unit is not None:
            st.F = store_double(parse(text, sep))
            if not st.F > 0:
                st.F = Q(1)
            if unit:
                st.F = store_double(product(st.F, mult[unit]))
            F = st.F
            below = F < 1
            if 1 <= F < 1000:
                log.append(("czest", fmt(F, sep) + " Hz"))
            for lo, hi, down, up, u in [(1000, 10**6, MILLI, 1000, " kHz"),
                                        (10**6, 10**9, MICRO, 10**6, " MHz"),
                                        (10**9, 10**12, NANO, 10**9, " GHz")]:
                if lo <= F < hi:
                    F = st.F = store_double(product(F, down))
                    log.append(("czest", fmt(F, sep) + u))
                    F = st.F = store_double(product(F, up))
            if F >= 10**12:
                log.append(("czest", " ZA DUŻO"))
            st.L, _ = real48_store(divide(SPEED_OF_LIGHT, F))
            if below:
                # written after the store, so that a failing store leaves
                # every text as it was (core/frequency.cpp)
                log.append(("czest", fmt(F, sep) + " Hz"))
            L = real48_value(st.L)
            if L < MILLI:
                log.append(("dlugo", " ZBYT KRÓTKIE FALE"))
            L = real48_value(st.L)
            if MILLI <= L < 1:
                st.L, L = real48_store(product(L, 1000))
                log.append(("dlugo", fmt(L, sep) + " mm"))
                st.L, L = real48_store(product(L, MILLI))
            L = real48_value(st.L)
            if 1 <= L < 1000:
                log.append(("dlugo", fmt(L, sep) + " m"))
            L = real48_value(st.L)
            if 1000 <= L <= 10**6:  # 10^6 m itself as 1000 km (core choice)
                st.L, L = real48_store(product(L, MILLI))
                log.append(("dlugo", fmt(L, sep) + " km"))
                st.L, L = real48_store(product(L, 1000))
            L = real48_value(st.L)
            if L > 10**6:
                log.append(("dlugo", " ZBYT DŁUGIE FALE"))
            log.append(("focus",))
        F = st.F
        classify(log, F)
        if F < 3000:
            log += [("podzi", ""), ("oznac", " "), ("nomen", " ZA NISKA CZĘSTOTLIWOŚĆ")]
        if F > 3 * 10**12:
            log += [("podzi", ""), ("oznac", " "), ("nomen", " ZA WYSOKA CZĘSTOTLIWOŚĆ")]
    except Fail:
        log.append(("message", "błąd"))
    return log


# --- wavelength computation -----------------------------------------------
class WaveState:
    """W, a double, and F, a Real48 (its bytes), both zero at first.

    W keeps the sign of a zero: ParseNumber applies the sign to a zero too,
    a double holds -0, a product takes the sign by the rule of signs, and
    a W that is not positive is left as it is (only the input box shows
    ZERO). So "-0", "-," or "-1e-400" leave W = -0, and so does a negative W
    whose product with 0.001 underflows."""

    def __init__(self):
        self.W = Q(0)
        self.F = REAL48_ZERO


TOO_LOW = "   ZA NISKA CZĘSTOTLIWOŚĆ !"
BEZ = "           BEZ PRZESADY!"
WAVE_UNITS = [(" mm", MILLI), (" cm", CENTI), (" m", None), (" km", Q(1000))]


def compute_wavelength(text, unit, st, sep=","):
    """One run; effects as compute_frequency, and ("input", text) when the
    input box is rewritten."""
    log = []
    echoed = False
    inp = text

    def too_low(F):
        log.extend([("czest", fmt(F, sep) + " Hz"), ("podzi", ""), ("oznac", ""),
                    ("nomen", TOO_LOW)])

    def bez():
        log.extend([("czest", ""), ("podzi", ""), ("oznac", ""), ("nomen", BEZ)])

    try:
        st.W = store_double(parse(text, sep))
        if not st.W > 0:
            inp = "ZERO"
            log.append(("input", "ZERO"))
        if unit is not None:
            ut, fac = WAVE_UNITS[unit]
            dl = inp + ut + ("" if fac is None else " = ")
            log.append(("dlugo", dl))
            echoed = True
            if fac is not None:
                st.W = store_double(product(st.W, fac))
                log.append(("dlugo", dl + fmt(st.W, sep) + " m"))
            st.F, F = real48_store(divide(SPEED_OF_LIGHT, st.W))
            if 1 <= F < 1000:
                too_low(F)
            # Exactly 10^6, 10^9 and 10^12 Hz are shown too (core choice).
            for lo_ok, hi_ok, down, up, u in [
                    (lambda f: f > 1000, lambda f: f < 10**6, MILLI, 1000, " kHz"),
                    (lambda f: f >= 10**6, lambda f: f < 10**9, MICRO, 10**6, " MHz"),
                    (lambda f: f >= 10**9, lambda f: f <= 10**12, NANO, 10**9, " GHz")]:
                F = real48_value(st.F)
                if lo_ok(F) and hi_ok(F):
                    st.F, F = real48_store(product(F, down))
                    log.append(("czest", fmt(F, sep) + u))
                    st.F, F = real48_store(product(F, up))
            F = real48_value(st.F)
            if F > 10**12:
                bez()
            F = real48_value(st.F)
            if F < 1:
                bez()
            log.append(("focus",))
        F = real48_value(st.F)
        if 1 < F <= 3000:
            too_low(F)
        classify(log, F)
    except Fail:
        if echoed:
            # the new echo must not stand beside an earlier run's results
            log.extend([("czest", ""), ("podzi", ""), ("oznac", ""), ("nomen", "")])
        log.append(("message", "BŁĄD !!!"))
        log.append(("focus",))
    return log


# --- command line (scripts/number-model) ------------------------------------
USAGE = """\
    scripts/number-model parse TEXT [SEP]
    scripts/number-model format SIGN_EXPONENT SIGNIFICAND [SEP]    (hex fields)
    scripts/number-model frequency TEXT UNIT [SEP]     (UNIT 0-3, or - for none)
    scripts/number-model wavelength TEXT UNIT [SEP]

SEP defaults to ","."""


def hexbits(v):
    se, m = ext_bits(v)
    return f"0x{se:04X}, 0x{m:016X}"


def r48hex(b):
    return "{" + ", ".join(f"0x{x:02X}" for x in b) + "}"


def _print_effects(log):
    for e in log:
        print("focus" if e[0] == "focus" else f"{e[0]}=[{e[1]}]")


def main(argv):
    command = argv[1] if len(argv) > 1 else None
    if command == "parse":
        sep = argv[3] if len(argv) > 3 else ","
        try:
            v = parse(argv[2], sep)
        except Fail:
            print("EConvertError")
            return 0
        print("extended", hexbits(v), fmt(v, sep))
        try:
            print("double  ", hexbits(store_double(v)))
        except EOverflow:
            print("double   EOverflow")
        try:
            print("Real48  ", r48hex(real48_store(v)[0]))
        except EOverflow:
            print("Real48   EOverflow")
    elif command == "format":
        sep = argv[4] if len(argv) > 4 else ","
        print(format_bits(int(argv[2], 16), int(argv[3], 16), sep))
    elif command in ("frequency", "wavelength"):
        unit = None if argv[3] == "-" else int(argv[3])
        sep = argv[4] if len(argv) > 4 else ","
        if command == "frequency":
            state = FreqState()
            _print_effects(compute_frequency(argv[2], unit, state, sep))
            print("F", hexbits(state.F), " L", r48hex(state.L))
        else:
            state = WaveState()
            _print_effects(compute_wavelength(argv[2], unit, state, sep))
            print("W", hexbits(state.W), " F", r48hex(state.F))
    else:
        print(USAGE)
        return 2
    return 0
