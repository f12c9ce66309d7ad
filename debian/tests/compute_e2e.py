#!/usr/bin/python3
"""The installed program computes one result that a screen reader reads back.

    scripts/x-session --atspi -- debian/tests/compute_e2e.py /usr/bin/falomir

Opens the frequency window from the main menu, types 7, picks MHz from the
keyboard, presses Enter, reads the frequency and wavelength lines over the
accessibility bus, and ends the program with Esc twice.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
import desktop as d  # noqa: E402

MAIN = "Falomir"
FREQUENCY = "Znana częstotliwość"


def main():
    exe = d.program("/usr/bin/falomir")
    with d.running(exe, d.locale_env("C.UTF-8")) as proc:
        try:
            compute(exe, proc)
        except d.Failure as failure:
            d.fail(str(failure))


def compute(exe, proc):
    main_window = d.wait_window(MAIN, proc.pid)
    d.wait_active(main_window, MAIN)
    d.click(main_window, 16 + 40, 80 + 10)
    calculator = d.wait_window(FREQUENCY, proc.pid)
    d.wait_active(calculator, FREQUENCY)
    d.type_text("7")
    d.key("Tab", "Down", "Down", "Return")

    app = d.wait_application(os.path.basename(exe).split(".")[0])
    form = d.wait_until("the calculator on the accessibility bus", lambda: d.frame(app, FREQUENCY))
    czest = d.find(form, "label", description="Częstotliwość")
    dlugo = d.find(form, "label", description="Długość fali")
    d.wait_until('"7 MHz" in the frequency line', lambda: d.text_of(czest) == "7 MHz")
    wavelength = d.text_of(dlugo)
    # 3e8 / 7e6 = 42.857142857142...; the first eleven digits are exact
    # whatever the six-byte real rounds the last ones to.
    if not re.fullmatch(r"42\.857142857\d* m", wavelength):
        raise d.Failure(f"the wavelength line reads {wavelength!r}")
    d.log(f"installed program computed 7 MHz: {wavelength}")

    d.key("Escape")
    d.wait_hidden(calculator, FREQUENCY)
    d.key("Escape")
    d.ended(proc, "Esc")


if __name__ == "__main__":
    main()
