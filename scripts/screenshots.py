#!/usr/bin/python3
"""Takes the README's pictures of the five windows, frames included.

    scripts/screenshots.py EXE OUTDIR

For each scale (1, then 2: files NAME.png and NAME@2x.png) the program runs
on a desktop of the harness (Xvfb, openbox, the accessibility bus) and is
driven as the end-to-end tests drive it: each calculator shows a computed
result, the band reference a selected band. Each picture is checked to be
the window with its frame as the window manager placed it.
"""

import os
import struct
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import desktop as d  # noqa: E402
import harness  # noqa: E402
import windows as w  # noqa: E402

SCREEN = (1024, 768)
KEYS = {w.FREQUENCY: "1", w.WAVELENGTH: "2", w.BANDS: "3"}
PICTURES = {w.MAIN: "falomir", w.FREQUENCY: "czestotliwosc", w.WAVELENGTH: "fala",
            w.BANDS: "podzial", w.ABOUT: "aboutbox"}


def frame_of(window):
    """The window manager's frame around a client window."""
    out = d.run("xwininfo", "-children", "-id", str(window))
    for line in out.splitlines():
        if "Parent window id:" in line:
            parent = int(line.split(":", 1)[1].split()[0], 16)
            if "(the root window)" not in line:
                return parent
    return window


def png_size(path):
    with open(path, "rb") as picture:
        head = picture.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise d.Failure(f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def shoot(program, title, path):
    """Writes TITLE's window, with its frame, to PATH."""
    window = program.window(title)
    d.run("xdotool", "mousemove", "0", "0")  # no hover highlight
    program.wait_active(title)
    time.sleep(0.5)  # let the last repaint land: nothing to wait on
    d.run("import", "-window", str(frame_of(window)), path)
    _, _, width, height = d.outer_geometry(window)
    if png_size(path) != (width, height):
        raise d.Failure(f"{path} is {png_size(path)}, the framed window {width}x{height}")
    d.log("wrote", path, f"{width}x{height}")


def open_tool(program, title):
    """Opens TITLE from the main menu by its key, or the About window by a
    press on its button: no coordinate to scale."""
    program.wait_active(w.MAIN)
    if title == w.ABOUT:
        program.press_action(w.MAIN, "push button", "O mnie")
    else:
        d.key(KEYS[title])
    program.wait_shown(title)
    program.wait_active(title)


def take_all(program, path):
    shoot(program, w.MAIN, path(w.MAIN))

    for title, typed, line, result in ((w.FREQUENCY, "7", "Częstotliwość", "7 MHz"),
                                       (w.WAVELENGTH, "2", "Częstotliwość", "150 MHz")):
        open_tool(program, title)
        d.type_text(typed)
        d.key("Tab", "Down", "Down", "Return")  # Hz (mm) to MHz (m), then compute
        program.expect_result(title, line, result)
        shoot(program, title, path(title))
        d.key("Escape")
        program.wait_hidden(title)

    open_tool(program, w.BANDS)
    d.key("Down", "Down", "Down", "Down")
    shoot(program, w.BANDS, path(w.BANDS))
    d.key("Escape")
    program.wait_hidden(w.BANDS)

    open_tool(program, w.ABOUT)
    shoot(program, w.ABOUT, path(w.ABOUT))
    d.key("Return")
    program.wait_hidden(w.ABOUT)

    program.wait_active(w.MAIN)
    d.key("Escape")
    program.ended("Esc")


def pictures(exe, outdir, session, scale):
    """The pictures at SCALE, on a desktop of their own in SESSION."""
    suffix = "" if scale == 1 else f"@{scale}x"
    size = (SCREEN[0] * scale, SCREEN[1] * scale)
    saved = dict(os.environ)
    with harness.Desktop(session, "openbox", size, session.folder / str(scale)) as desk:
        os.environ.clear()
        os.environ.update(desk.env, QT_SCALE_FACTOR=str(scale))
        try:
            program = w.Program(exe, w.POLISH, desk.folder / "program.log")
            try:
                take_all(program, lambda title: os.path.join(outdir, PICTURES[title] + suffix
                                                             + ".png"))
            finally:
                program.stop()
        finally:
            os.environ.clear()
            os.environ.update(saved)
    return [PICTURES[title] + suffix + ".png" for title in PICTURES]


# The windows whose size is given with their frame; the About window's is
# given without it.
SIZED_WITH_FRAME = (w.MAIN, w.FREQUENCY, w.WAVELENGTH, w.BANDS)


def check_scaled(outdir):
    """At scale 2 a window sized with its frame is twice its size at scale 1,
    a pixel under where the frame's total is odd: more would be the frame
    taken in the wrong pixels."""
    for title in SIZED_WITH_FRAME:
        one = png_size(os.path.join(outdir, PICTURES[title] + ".png"))
        two = png_size(os.path.join(outdir, PICTURES[title] + "@2x.png"))
        if any(abs(2 * a - b) > 1 for a, b in zip(one, two)):
            raise d.Failure(f"{title!r} is {two[0]}x{two[1]} at scale 2,"
                            f" not twice its {one[0]}x{one[1]} at scale 1")


def main():
    exe, outdir = os.path.abspath(sys.argv[1]), sys.argv[2]
    os.makedirs(outdir, exist_ok=True)
    # One session for both scales: the AT-SPI client stays on the
    # accessibility bus it met first.
    with tempfile.TemporaryDirectory(prefix="falomir-screenshots.") as folder:
        try:
            with harness.Session(folder, atspi=True) as session:
                written = [name for scale in (1, 2)
                           for name in pictures(exe, outdir, session, scale)]
            check_scaled(outdir)
        except d.Failure as failure:
            d.fail(str(failure))
    d.log(f"{len(written)} pictures in {outdir}: {' '.join(written)}")


if __name__ == "__main__":
    main()
