#!/usr/bin/env python3
"""The live model check: scripts/number_model.py (exact rational arithmetic)
and the core (through tests/model/model_driver) answer the same seeded
random requests, and every answer must agree byte for byte.

    live_check.py DRIVER

It covers ParseNumber on texts built from a grammar and on the texts that
FormatNumber gives; FormatNumber on extended bit patterns over the whole
exponent range, subnormals, zeros, infinities, NaNs and unnormals included;
the stores to double and to Real48 (their failures too) and reading a Real48
back; and sequences of runs of both computations on one window each, with
the quantities and the input text carried from run to run, comparing every
write, message and focus request and the quantities after each run. Texts
and computations run with each separator: ",", "." and U+066B.

The seed is printed. FALOMIR_MODEL_SEED replays a run (with the same
FALOMIR_MODEL_COUNT); FALOMIR_MODEL_COUNT (default 2500, about ten seconds)
scales the number of cases of every kind. On a mismatch the seed, the
request and both answers are printed and the check fails.
"""
import os
import random
import subprocess
import sys
import time
from decimal import Decimal, localcontext
from fractions import Fraction as Q

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..",
                                "scripts"))
import number_model as nm  # noqa: E402

SEPARATORS = [",", ".", "\u066B"]
DEFAULT_COUNT = 2500
MAX_REPORTED = 10


def b(text):
    return text.encode("utf-8", "surrogateescape")


def s(data):
    return data.decode("utf-8", "surrogateescape")


def hexbytes(data):
    return data.hex().upper() or "-"


def ext_text(v):
    se, sig = nm.ext_bits(v)
    return f"{se:04X} {sig:016X}"


# --- what the model answers ---------------------------------------------------
def answer_parse(text, sep):
    try:
        return "ext " + ext_text(nm.parse(text, sep))
    except nm.Fail as f:
        return f.kind


def answer_format(se, sig, sep):
    return "text " + hexbytes(b(nm.format_bits(se, sig, sep)))


def answer_double(se, sig):
    try:
        return f"double {nm.double_bits(nm.store_double_bits(se, sig)):016X}"
    except nm.Fail as f:
        return f.kind


def answer_real48(se, sig):
    try:
        stored, value = nm.store_real48_bits(se, sig)
        return f"real48 {hexbytes(stored)} {ext_text(value)}"
    except nm.Fail as f:
        return f.kind


def answer_read48(data):
    return "ext " + ext_text(nm.real48_value(data))


def effect_text(effect):
    return "focus" if effect[0] == "focus" else f"{effect[0]}=[{effect[1]}]"


def effects(log):
    return "effects" + "".join(" " + hexbytes(b(effect_text(e))) for e in log)


# --- inputs ---------------------------------------------------------------------
# Exponent words at the edges of the formats: zero and subnormal, the double
# range (2^-1074, 2^-1022, 2^1023), the Real48 range (2^-128, 2^126), 1, the
# top of the extended range and the infinities.
EDGE_EXPONENTS = [0x0000, 0x0001, 0x3BCD, 0x3C00, 0x3C01, 0x3FFF, 0x43FE, 0x43FF,
                  0x3F7E, 0x3F7F, 0x3F80, 0x407C, 0x407D, 0x407E, 0x7FFE, 0x7FFF]


def significand(rng, low_bits=None):
    """A significand with its integer bit, whose lowest bits are often at a
    rounding edge of the double (bit 10) or of the Real48 (bit 23)."""
    r = rng.random()
    m = rng.getrandbits(64) | 1 << 63
    if r < 0.15:
        return m
    if r < 0.25:
        return rng.choice([1 << 63, 2**64 - 1, (2**64 - 1) ^ (1 << 62)])
    edge = low_bits or rng.choice([11, 24])
    half = 1 << (edge - 1)
    low = rng.choice([0, half - 1, half, half + 1, 2 * half - 1, rng.getrandbits(edge)])
    m = (m >> edge) << edge | low
    if rng.random() < 0.2:  # all ones above the cut: a carry out of the top
        m |= (2**64 - 1) >> edge << edge
    return m


def extended_pattern(rng, edges=EDGE_EXPONENTS, low_bits=None):
    """(sign_exponent, significand) over every kind of encoding."""
    sign = rng.getrandbits(1) << 15
    r = rng.random()
    if r < 0.04:
        return (sign, 0)  # zero
    if r < 0.08:
        return (sign, rng.getrandbits(64))  # subnormal or pseudo-denormal
    if r < 0.12:  # infinity, pseudo-infinity, NaNs
        return (sign | 0x7FFF, rng.choice([1 << 63, 0, 3 << 62, (1 << 63) | 1,
                                           rng.getrandbits(64)]))
    if r < 0.15:  # unnormal: no integer bit
        return (sign | rng.randrange(1, 0x7FFF), rng.getrandbits(63))
    if r < 0.45:
        e = rng.randrange(1, 0x7FFF)
    elif r < 0.70:
        e = 0x3FFF + rng.randint(-120, 120)  # what the calculators see
    else:
        e = min(0x7FFE, max(1, rng.choice(edges) + rng.randint(-2, 2)))
    return (sign | e, significand(rng, low_bits))


def decimal_pattern(rng):
    """An extended value at a decimal edge: a few digits, a run of 9s, or a
    15-digit text with a 5 after it, times a power of ten, give or take a
    few units in the last place. These reach the rounding to 15 digits and
    the switches between fixed and scientific notation."""
    r = rng.random()
    if r < 0.3:
        digits = str(rng.randint(1, 999))
    elif r < 0.5:
        digits = "9" * rng.randint(14, 19)
    elif r < 0.7:
        digits = str(rng.randint(10**14, 10**15 - 1)) + "5"
    elif r < 0.8:
        digits = str(rng.randint(10**14, 10**15 - 1)) + "4" + "9" * rng.randint(1, 4)
    else:
        digits = str(rng.randint(10**16, 10**18))
    k = rng.choice([rng.randint(-4960, 4930), rng.randint(-30, 30),
                    rng.choice([-4, -5, 15, 16, -3, 14]) - len(digits) + 1,
                    rng.randint(-330, -300)])
    v = nm.ext(int(digits) * Q(10) ** k)
    if nm.is_inf(v) or v == 0:
        return extended_pattern(rng)
    se, sig = nm.ext_bits(v)
    if se & 0x7FFF:
        sig = min(2**64 - 1, max(1 << 63, sig + rng.randint(-3, 3)))
    return (se | rng.getrandbits(1) << 15, sig)


def grammar_text(rng, sep):
    """A text for ParseNumber: spaces, a sign, digits, a separator (or the
    wrong one), digits, an exponent, spaces, and now and then junk."""
    def digits(short=True):
        n = rng.choice([0, 1, 1, 2, 3, 5, 8, 15, 17, 19] if short else [20, 25, 40])
        text = "".join(rng.choice("0123456789") for _ in range(n))
        if text and rng.random() < 0.15:
            text = "0" * rng.randint(1, 5) + text
        return text

    parts = [" " * rng.choice([0, 0, 0, 0, 1, 2])]
    parts.append(rng.choices(["", "-", "+", "--", "+-"], [55, 25, 15, 3, 2])[0])
    parts.append(digits(rng.random() < 0.95))
    if rng.random() < 0.5:
        parts.append(sep if rng.random() < 0.85 else rng.choice(SEPARATORS))
        parts.append(digits())
    if rng.random() < 0.4:
        parts.append(rng.choice("eE"))
        parts.append(rng.choice(["", "", "-", "+"]))
        exponent = rng.choice([
            "", str(rng.randint(0, 9)), str(rng.randint(0, 40)), str(rng.randint(290, 330)),
            str(rng.randint(490, 510)), str(rng.randint(4925, 4960)),
            rng.choice(["4999", "5000", "5119", "5120", "9999", "0000" + "7", "99999999"]),
            str(rng.randint(0, 10**6))])
        parts.append(exponent)
    parts.append(" " * rng.choice([0, 0, 0, 1, 3]))
    text = "".join(parts)
    if rng.random() < 0.08:
        junk = rng.choice(["\t", "x", "E", "e", "\x00", "\udcff", "\udcd9", "\u066B", ",",
                           ".", " ", "+", "-", "ą", "\n", "1"])
        at = rng.randint(0, len(text))
        text = text[:at] + junk + text[at:]
    return text


def number_text(rng, value, sep):
    """`value` (a Fraction) written with 12 to 24 significant digits, in
    fixed or scientific notation."""
    with localcontext() as context:
        context.prec = rng.randint(12, 24)
        d = +(Decimal(value.numerator) / Decimal(value.denominator))
    text = f"{d:e}" if rng.random() < 0.3 else f"{d:f}"
    return text.replace(".", sep)


# Relative nudges of a boundary: a few units of the 15th or 13th digit,
# the Real48's half unit (about 4.8e-13), and wider ones.
NUDGES = [1e-17, -1e-17, 1e-16, -1e-16, 1e-15, -1e-15, 5e-14, -5e-14, 1e-13, -1e-13,
          4.8e-13, -4.8e-13, 5e-13, -5e-13, 1e-12, -1e-12, 1e-9, -1e-9, 1e-6, -1e-6]
BAND_LIMITS = [3 * 10**k for k in range(3, 13)]
# Frequencies in Hz at which the frequency computation changes its course:
# the unit limits, 300 Hz (10^6 m), 3e5 Hz (1000 m), 3e8 Hz (1 m), 3e11 Hz
# (0.001 m), the band limits, the Real48's limits for the wavelength (3e8 /
# 2^127 and 3e8 * 2^128) and the double's.
FREQUENCY_EDGES = [Q(1), Q(1000), Q(10**6), Q(10**9), Q(10**12), Q(300), Q(3 * 10**5),
                   Q(3 * 10**8), Q(3 * 10**11), Q(3 * 10**8) / 2**127,
                   Q(3 * 10**8) * 2**128, Q(1, 2), Q(1, 10**3),
                   Q(2**1024 - 2**970), Q(1, 2**1074), Q(1, 2**1022)] + [Q(x) for x in BAND_LIMITS]
# Wavelengths in metres: those that give the frequency edges, and the
# echo's switches to scientific notation (below 10^-4 m, from 10^15 m).
WAVELENGTH_EDGES = ([Q(3 * 10**8) / f for f in FREQUENCY_EDGES[:12]] +
                    [Q(3 * 10**8) / x for x in BAND_LIMITS] +
                    [Q(1, 10**4), Q(10**15), Q(2**1024 - 2**970), Q(1, 2**1074),
                     Q(1, 2**1074) * 1000, Q(1, 2**1022)])
FREQUENCY_FACTORS = [Q(1), Q(1000), Q(10**6), Q(10**9)]
WAVELENGTH_FACTORS = [Q(1, 1000), Q(1, 100), Q(1), Q(1000)]


def boundary_text(rng, sep, edges, factor):
    """A typed value at or near one of `edges` in the unit of `factor`: the
    edge itself, a relative nudge of it, or a few units in the last place of
    its double."""
    value = rng.choice(edges) / factor
    r = rng.random()
    near = nm.dbl(value)
    if r < 0.2 and not nm.is_inf(near) and near != 0:
        value = near + rng.choice([-3, -2, -1, 1, 2, 3]) * nm.pow2(nm.ilog2(near) - 52)
    elif r < 0.7:
        value *= 1 + Q(rng.choice(NUDGES))
    if rng.random() < 0.1:
        value = -value
    return number_text(rng, value, sep)


def run_text(rng, sep, edges, factors, unit):
    r = rng.random()
    if r < 0.08:
        return None  # keep the input as it is
    if r < 0.13:
        return rng.choice(["0", "-0", sep, "0e5", "-" + sep, "abc", "", " ", "ZERO",
                           "1e-400", "-1e-400", "1e4999", "1e309", "-5", "1e306"])
    if r < 0.60 and unit is not None:
        return boundary_text(rng, sep, edges, factors[unit])
    if r < 0.75:
        return number_text(rng, Q(rng.random()) * Q(10) ** rng.randint(-8, 16), sep)
    return grammar_text(rng, sep)


# --- the requests ---------------------------------------------------------------
class Requests:
    """Request lines for the driver, each with the model's answer and a
    description for the report."""

    def __init__(self):
        self.lines = []
        self.expected = []
        self.what = []

    def add(self, line, expected, what):
        self.lines.append(line)
        self.expected.append(expected)
        self.what.append(what)


def add_separator(req, sep):
    req.add(f"sep {hexbytes(b(sep))}", f"sep {hexbytes(b(sep))}", f"separator {sep!r}")


def add_numbers(req, rng, sep, count):
    for _ in range(count):
        text = grammar_text(rng, sep)
        req.add(f"parse {hexbytes(b(text))}", answer_parse(text, sep),
                f"ParseNumber({text!r}) with {sep!r}")
    for _ in range(count):
        se, sig = extended_pattern(rng) if rng.random() < 0.6 else decimal_pattern(rng)
        req.add(f"format {se:04X} {sig:016X}", answer_format(se, sig, sep),
                f"FormatNumber({se:04X} {sig:016X}) with {sep!r}")
        if nm.encoding_kind(se, sig) == "finite":
            text = nm.format_bits(se, sig, sep)
            req.add(f"parse {hexbytes(b(text))}", answer_parse(text, sep),
                    f"ParseNumber({text!r}) with {sep!r}, the text of {se:04X} {sig:016X}")


def add_stores(req, rng, count):
    double_edges = [0x3BCD, 0x3BCC, 0x3C00, 0x3C01, 0x43FE, 0x43FF, 0x3FFF]
    for _ in range(count):
        se, sig = extended_pattern(rng, double_edges, 11)
        req.add(f"double {se:04X} {sig:016X}", answer_double(se, sig),
                f"StoreDouble({se:04X} {sig:016X})")
    real48_edges = [0x3F7E, 0x3F7F, 0x3F80, 0x407D, 0x407E, 0x3FFF]
    for _ in range(count):
        se, sig = extended_pattern(rng, real48_edges, 24)
        req.add(f"real48 {se:04X} {sig:016X}", answer_real48(se, sig),
                f"StoreReal48({se:04X} {sig:016X}) and ReadReal48 of it")
    for _ in range(count // 2):
        data = bytes(rng.getrandbits(8) for _ in range(6))
        if rng.random() < 0.2:
            data = bytes([rng.choice([0, 1, 255])]) + data[1:]
        req.add(f"read48 {hexbytes(data)}", answer_read48(data), f"ReadReal48({data.hex()})")


def add_sequences(req, rng, sep, count):
    """Sequences of runs on the two windows, interleaved, from fresh
    quantities; each run states the quantities it leaves."""
    runs = 0
    while runs < count:
        req.add("reset", "reset", "fresh windows")
        freq, wave = nm.FreqState(), nm.WaveState()
        inputs = {"frequency": "", "wavelength": ""}
        history = []
        for _ in range(rng.randint(3, 12)):
            window = rng.choice(["frequency", "wavelength"])
            unit = None if rng.random() < 0.1 else rng.randint(0, 3)
            if window == "frequency":
                text = run_text(rng, sep, FREQUENCY_EDGES, FREQUENCY_FACTORS, unit)
            else:
                text = run_text(rng, sep, WAVELENGTH_EDGES, WAVELENGTH_FACTORS, unit)
            if text is not None:
                inputs[window] = text
            typed = inputs[window]
            unit_text = "-" if unit is None else str(unit)
            line = f"{window} {unit_text} {'=' if text is None else hexbytes(b(typed))}"
            if window == "frequency":
                log = nm.compute_frequency(typed, unit, freq, sep)
                answer = (f"F {nm.double_bits(freq.F):016X} L {hexbytes(freq.L)} "
                          + effects(log))
            else:
                log = nm.compute_wavelength(typed, unit, wave, sep)
                if ("input", "ZERO") in log:
                    inputs[window] = "ZERO"
                answer = (f"W {nm.double_bits(wave.W):016X} F {hexbytes(wave.F)} "
                          + effects(log))
            history.append(f"{window}({typed!r}, unit {unit_text}"
                           f"{', input kept' if text is None else ''})")
            req.add(line, answer, f"with {sep!r}, after fresh windows: " + "; ".join(history))
            runs += 1


# --- the comparison ---------------------------------------------------------------
def readable(answer):
    """An answer with its hexadecimal texts spelled out."""
    words = answer.split(" ")
    out = []
    texts = words[0] in ("text", "sep") or "effects" in words
    after = words.index("effects") + 1 if "effects" in words else 1
    for i, word in enumerate(words):
        if texts and i >= after and word != "-":
            try:
                out.append(repr(s(bytes.fromhex(word))))
                continue
            except ValueError:
                pass
        out.append(word)
    return " ".join(out)


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    driver = argv[1]
    seed = int(os.environ.get("FALOMIR_MODEL_SEED") or random.SystemRandom().randrange(10**9))
    count = int(os.environ.get("FALOMIR_MODEL_COUNT") or DEFAULT_COUNT)
    replay = f"FALOMIR_MODEL_SEED={seed} FALOMIR_MODEL_COUNT={count}"
    print(f"model.live_check: seed {seed}, count {count} ({replay} replays this run)",
          flush=True)
    rng = random.Random(seed)
    started = time.monotonic()

    req = Requests()
    add_stores(req, rng, 4 * count)
    for sep in SEPARATORS:
        add_separator(req, sep)
        add_numbers(req, rng, sep, 2 * count)
        add_sequences(req, rng, sep, count)
    modelled = time.monotonic()

    core = subprocess.run([driver], input="\n".join(req.lines) + "\n", capture_output=True,
                          text=True, encoding="utf-8", errors="surrogateescape", check=False)
    answers = core.stdout.split("\n")[:-1]
    if core.returncode != 0 or len(answers) != len(req.lines):
        print(f"model.live_check: the driver ended with {core.returncode} after "
              f"{len(answers)} of {len(req.lines)} answers (seed {seed})\n{core.stderr}")
        return 1

    mismatches = [i for i, answer in enumerate(answers) if answer != req.expected[i]]
    for i in mismatches[:MAX_REPORTED]:
        print(f"MISMATCH (seed {seed}) {req.what[i]}\n"
              f"  request: {req.lines[i]}\n"
              f"  model:   {readable(req.expected[i])}\n"
              f"  core:    {readable(answers[i])}")
    kinds = {}
    for line in req.lines:
        kinds[line.split(" ")[0]] = kinds.get(line.split(" ")[0], 0) + 1
    print(f"model.live_check: {len(req.lines)} requests ("
          + ", ".join(f"{n} {k}" for k, n in sorted(kinds.items()))
          + f"), model {modelled - started:.1f} s, core "
          f"{time.monotonic() - modelled:.1f} s: {len(mismatches)} mismatches")
    if mismatches:
        print(f"model.live_check: FAILED; {replay} replays it")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
