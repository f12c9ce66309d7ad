"""The calculators' black button frame as the screen shows it. The frame
marks the button that Enter presses: the default button OK while no other
button has the focus, else the focused button. It is read from the X
server's own pixels of the window (xwd), not from a fresh drawing of the
button, so a frame that was never drawn again after the focus moved is seen
as the user sees it.
"""

import pytest

import desktop as d
from windows import FREQUENCY, OK, WAVELENGTH, expect

BLACK = (0, 0, 0)
KONIEC = "Koniec"


def corners(program, title, name):
    """The four corner pixels of push button NAME of window TITLE, as the X
    server holds them."""
    window = program.window(title)
    image = d.screenshot(window)
    cx, cy, _, _ = d.client_geometry(window)
    x, y, w, h = d.extents(program.control(title, "push button", name))
    x, y = x - cx, y - cy
    return [image.pixel(px, py)
            for px, py in ((x, y), (x + w - 1, y), (x, y + h - 1), (x + w - 1, y + h - 1))]


def expect_frame(program, title, name, framed):
    """Push button NAME of TITLE shows the black frame (FRAMED) or not."""
    def probe():
        seen = corners(program, title, name)
        return None if all(pixel == BLACK for pixel in seen) == framed else f"corners {seen}"
    shows = "shows" if framed else "does not show"
    expect(f'"{name}" of "{title}" {shows} the black frame on the screen', probe)


@pytest.mark.parametrize("title", [FREQUENCY, WAVELENGTH], ids=["frequency", "wavelength"])
def test_default_frame_follows_the_focus_round_the_window(program, title):
    """Tab walks from the input box over the checked unit and OK to Koniec,
    which takes the frame from OK, and on round to the input box, where OK
    is the default again and shows the frame again."""
    program.open_tool(title)
    program.expect_focus_in_edit(title)
    expect_frame(program, title, OK[title], True)
    expect_frame(program, title, KONIEC, False)
    unit = program.checked_unit(title)
    for role, name in (("radio button", unit), ("push button", OK[title]),
                       ("push button", KONIEC)):
        d.key("Tab")
        program.expect_focus(title, role, name)
    expect_frame(program, title, KONIEC, True)
    expect_frame(program, title, OK[title], False)
    d.key("Tab")
    program.expect_focus_in_edit(title)
    expect_frame(program, title, OK[title], True)
    expect_frame(program, title, KONIEC, False)
