"""A run from the keyboard alone, read and heard as a screen reader does."""

import re

import pytest

import desktop as d
from windows import FREQUENCY, LINES, MAIN, calculator_band

BAND_LINES = {"Podział metryczny": "podzi", "Oznaczenie": "oznac", "Nomenklatura": "nomen"}


@pytest.mark.fresh
@pytest.mark.locale("C.UTF-8")
def test_seven_mhz_from_the_keyboard(program):
    """A screen reader finds the main menu's three lines by their texts. In
    the frequency window, 7 typed, Tab to the checked unit (Hz), Down twice
    to MHz and Enter compute 7 MHz: the results read through AT-SPI and the
    new frequency is announced as a change of its line. Esc hides the
    window, and Esc on the main menu ends the program."""
    for line in LINES.values():
        program.control(MAIN, "label", line)
    announced, stop = d.listen(["object:text-changed:insert",
                                "object:property-change:accessible-name"])
    try:
        program.open_tool(FREQUENCY)
        d.type_text("7")
        d.key("Tab", "Down", "Down", "Return")
        program.expect_unit(FREQUENCY, "MHz")
        program.expect_result(FREQUENCY, "Częstotliwość", "7 MHz")
        # 3e8 / 7e6 = 42.857142857142..., stored in a six-byte real: its
        # first eleven digits are exact whatever the last ones round to.
        wavelength = program.result(FREQUENCY, "Długość fali")
        assert re.fullmatch(r"42\.857142857\d* m", wavelength), wavelength
        band = calculator_band(7e6)
        for line, field in BAND_LINES.items():
            program.expect_result(FREQUENCY, line, band[field])
        d.wait_until("the new frequency to be announced",
                     lambda: any(name == "7 MHz" and description == "Częstotliwość"
                                 for _, name, description, _ in announced))
    finally:
        stop()
    d.key("Escape")
    program.wait_hidden(FREQUENCY)
    program.wait_active(MAIN)
    d.key("Escape")
    program.ended("Esc")
