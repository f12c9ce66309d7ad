#!/usr/bin/python3
"""A result copied with "Kopiuj" and pasted by another program (xclip).

    scripts/x-session --atspi -- tests/e2e/copy_e2e.py build/dev/app/falomir

Computes 7 MHz in the frequency window from the keyboard, right-clicks three
result lines, picks "Kopiuj" (the menu's one item) from the keyboard
and reads the X clipboard with xclip, as any other program would paste it.
"""

import os
import subprocess

import desktop as d

MAIN = "Falomir"
FREQUENCY = "Znana częstotliwość"
# Result labels of the frequency window: left, top in the client area, and
# the text a paste must give (the label's text without its outer spaces).
RESULTS = [
    ("czest", (96, 144), "7 MHz"),
    ("nomen", (96, 240), "krótkie (wysokie)  [ KF ]"),
    ("oznac", (88, 216), "HF"),
]


def clipboard():
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                            text=True, timeout=d.TIMEOUT)
    return result.stdout if result.returncode == 0 else None


def main():
    exe = d.program("build/dev/app/falomir")
    with d.running(exe, d.locale_env("C.UTF-8")) as proc:
        try:
            copy_three(exe, proc)
        except d.Failure as failure:
            d.fail(str(failure))


def copy_three(exe, proc):
    main_window = d.wait_window(MAIN, proc.pid)
    d.wait_active(main_window, MAIN)
    d.click(main_window, 16 + 40, 80 + 10)
    calculator = d.wait_window(FREQUENCY, proc.pid)
    d.wait_active(calculator, FREQUENCY)
    d.type_text("7")
    d.key("Tab", "Down", "Down", "Return")

    app = d.wait_application(os.path.basename(exe).split(".")[0])
    form = d.wait_until("the calculator on the accessibility bus",
                        lambda: d.frame(app, FREQUENCY))
    czest = d.find(form, "label", description="Częstotliwość")
    d.wait_until('"7 MHz" in the frequency line', lambda: d.text_of(czest) == "7 MHz")

    for name, (left, top), want in RESULTS:
        # Right click on the label's first characters; the menu opens
        # there with no item chosen: Down picks "Kopiuj", Return runs it.
        d.run("xdotool", "mousemove", "--window", str(calculator), str(left + 3), str(top + 6))
        before = set(_windows(proc.pid))
        d.run("xdotool", "click", "3")
        d.wait_until("the menu to open", lambda: set(_windows(proc.pid)) - before)
        d.key("Down", "Return")
        d.wait_until(f"{want!r} on the clipboard", lambda: clipboard() == want)
        d.log(f"{name}: pasted {want!r}")

    d.key("Escape")
    d.wait_hidden(calculator, FREQUENCY)
    d.key("Escape")
    d.ended(proc, "Esc")


def _windows(pid):
    """The program's visible X windows; the popup menu is one of them."""
    out = d.run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), check=False)
    return [int(w) for w in out.split()]


if __name__ == "__main__":
    main()
