#!/usr/bin/python3
"""The real program on a real X server, driven from outside.

    scripts/x-session --atspi -- tests/e2e/falomir_e2e.py build/dev/app/falomir

Starts the program, finds the main menu centred on the screen, opens the
frequency calculator by clicking its line, computes 7 MHz from the keyboard
alone, reads the results as a screen reader does (AT-SPI) and checks that the
change was announced, hides the calculator with Esc and ends the program with
Esc on the main menu.
"""

import os
import re

import desktop as d

MAIN = "Falomir"
FREQUENCY = "Znana częstotliwość"
MAIN_LINES = [
    "Znam częstotliwość i chcę obliczyć długość fali.",
    "Znam długość fali i chcę obliczyć częstotliwość.",
    "Chcę zobaczyć podział metryczny fal.",
]
MAIN_SIZE = (384, 293)  # outer size, frame included


def check_centred(window):
    screen_w, screen_h = d.screen_size()

    def centred():
        x, y, w, h = d.outer_geometry(window)
        want = (max(0, (screen_w - w) // 2), max(0, (screen_h - h) // 2))
        return (x, y, w, h) if abs(x - want[0]) <= 1 and abs(y - want[1]) <= 1 else None

    try:
        x, y, w, h = d.wait_until("the main menu to be centred", centred, timeout=5)
    except d.Failure:
        x, y, w, h = d.outer_geometry(window)
        d.fail(f"main menu at {x},{y} size {w}x{h}, not centred on {screen_w}x{screen_h}")
    if (w, h) != MAIN_SIZE:
        d.fail(f"main menu's outer size is {w}x{h}, expected {MAIN_SIZE[0]}x{MAIN_SIZE[1]}")
    d.log(f"main menu centred at {x},{y}, {w}x{h}")


def main():
    exe = d.program("build/dev/app/falomir")
    announced = d.listen(["object:text-changed:insert", "object:property-change:accessible-name"])

    with d.running(exe, d.locale_env("C.UTF-8")) as proc:
        try:
            run_through(exe, proc, announced)
        except d.Failure as failure:
            d.fail(str(failure))


def run_through(exe, proc, announced):
    main_window = d.wait_window(MAIN, proc.pid)
    d.wait_active(main_window, MAIN)
    check_centred(main_window)

    # A screen reader finds the three lines by their texts.
    app = d.wait_application(os.path.basename(exe).split(".")[0])
    menu = d.wait_until("the main menu on the accessibility bus", lambda: d.frame(app, MAIN))
    for line in MAIN_LINES:
        d.find(menu, "label", name=line)
    d.log("main menu lines read through AT-SPI")

    # The first line: a click inside Label1 (16, 80; 340 x 20).
    d.click(main_window, 16 + 40, 80 + 10)
    calculator = d.wait_window(FREQUENCY, proc.pid)
    d.wait_active(calculator, FREQUENCY)

    # The focus starts in Edit1: type, Tab to the checked unit (Hz, as
    # the window checks it on activation), Down twice to MHz, Enter.
    d.type_text("7")
    d.key("Tab", "Down", "Down", "Return")

    form = d.wait_until("the calculator on the accessibility bus", lambda: d.frame(app, FREQUENCY))
    mhz = d.find(form, "radio button", name="MHz")
    if not mhz.getState().contains(d.atspi().STATE_CHECKED):
        d.fail("MHz is not checked after Tab, Down, Down")

    czest = d.find(form, "label", description="Częstotliwość")
    dlugo = d.find(form, "label", description="Długość fali")
    d.wait_until('"7 MHz" in the frequency line', lambda: d.text_of(czest) == "7 MHz")
    wavelength = d.text_of(dlugo)
    # 3e8 / 7e6 = 42.857142857142..., stored in a six-byte real: its first
    # eleven digits are exact whatever the last ones round to.
    if not re.fullmatch(r"42\.857142857\d* m", wavelength):
        d.fail(f"wavelength line reads {wavelength!r}")
    for description, want in [
        ("Podział metryczny", " dekametrowe "),
        ("Oznaczenie", " HF"),
        ("Nomenklatura", " krótkie (wysokie)  [ KF ]"),
    ]:
        got = d.text_of(d.find(form, "label", description=description))
        if got != want:
            d.fail(f"{description} reads {got!r}, expected {want!r}")
    d.log(f"results read through AT-SPI: 7 MHz, {wavelength}")

    # The change reached the accessibility layer as an event of that label.
    d.wait_until(
        "the new frequency to be announced",
        lambda: any(name == "7 MHz" and description == "Częstotliwość"
                    for _, name, description, _ in announced),
    )
    d.log("result change announced:",
          sorted({kind for kind, _, description, _ in announced if description == "Częstotliwość"}))

    # Esc hides the calculator; the main menu becomes active again.
    d.key("Escape")
    d.wait_hidden(calculator, FREQUENCY)
    d.wait_active(main_window, MAIN)

    # Esc on the main menu ends the program.
    d.key("Escape")
    d.ended(proc, "Esc")
    d.log("Esc ended the program with status 0")


if __name__ == "__main__":
    main()
