#!/usr/bin/python3
"""Takes the README's pictures of the five windows, frames included.

    scripts/x-session --size WxH -- scripts/screenshots.py EXE OUTDIR SCALE

Run by scripts/screenshots, once at scale 1 and once at scale 2 (files
NAME.png and NAME@2x.png). Each calculator shows a computed result, the band
reference a selected band.
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import desktop as d  # noqa: E402


def frame_of(window):
    """The window manager's frame around a client window."""
    out = d.run("xwininfo", "-children", "-id", str(window))
    for line in out.splitlines():
        if "Parent window id:" in line:
            parent = int(line.split(":", 1)[1].split()[0], 16)
            if "(the root window)" not in line:
                return parent
    return window


def main():
    exe, outdir, scale = sys.argv[1], sys.argv[2], int(sys.argv[3])
    suffix = "" if scale == 1 else f"@{scale}x"
    env = dict(d.locale_env("C.UTF-8"), QT_SCALE_FACTOR=str(scale))

    def at(x, y):  # client coordinates of the unscaled layout
        return x * scale, y * scale

    def shoot(window, name):
        d.run("xdotool", "mousemove", "0", "0")  # no hover highlight
        d.run("xdotool", "windowraise", str(window))
        d.wait_active(window, name)
        time.sleep(0.5)  # let the last repaint land: nothing to wait on
        path = os.path.join(outdir, f"{name}{suffix}.png")
        d.run("import", "-window", str(frame_of(window)), path)
        d.log("wrote", path)

    with d.running(exe, env) as proc:
        try:
            take_all(proc, shoot, at)
        except d.Failure as failure:
            d.fail(str(failure))


def take_all(proc, shoot, at):
    main_window = d.wait_window("Falomir", proc.pid)
    d.wait_active(main_window, "Falomir")
    time.sleep(0.5)
    shoot(main_window, "falomir")

    # Frequency: 7 MHz.
    d.click(main_window, *at(56, 90))
    window = d.wait_window("Znana częstotliwość", proc.pid)
    d.wait_active(window, "Znana częstotliwość")
    d.type_text("7")
    d.key("Tab", "Down", "Down", "Return")
    shoot(window, "czestotliwosc")
    d.key("Escape")
    d.wait_hidden(window, "Znana częstotliwość")

    # Wavelength: 2 m.
    d.click(main_window, *at(56, 130))
    window = d.wait_window("Znana długość fali", proc.pid)
    d.wait_active(window, "Znana długość fali")
    d.type_text("2")
    d.key("Tab", "Down", "Down", "Return")
    shoot(window, "fala")
    d.key("Escape")
    d.wait_hidden(window, "Znana długość fali")

    # Band reference: a band reached with the arrow keys.
    d.click(main_window, *at(56, 170))
    window = d.wait_window("Podzial metryczny fal", proc.pid)
    d.wait_active(window, "Podzial metryczny fal")
    d.key("Down", "Down", "Down", "Down")
    shoot(window, "podzial")
    d.key("Escape")
    d.wait_hidden(window, "Podzial metryczny fal")

    # About.
    d.click(main_window, *at(208 + 37, 232 + 12))
    window = d.wait_window("O mnie", proc.pid)
    shoot(window, "aboutbox")
    d.key("Return")
    d.wait_hidden(window, "O mnie")

    d.wait_active(main_window, "Falomir")
    d.key("Escape")
    d.ended(proc, "Esc")


if __name__ == "__main__":
    main()
