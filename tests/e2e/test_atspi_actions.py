"""A screen reader working the program through AT-SPI alone: the X server
is asked only whether the windows really appeared and went."""

import pytest

import desktop as d
from windows import BOX, FREQUENCY, LINES, MAIN, MESSAGE


@pytest.mark.fresh
@pytest.mark.locale("C.UTF-8")
def test_screen_reader_opens_tools_answers_box_and_ends(program):
    """Each main-menu line's press action (described "Naciśnij"; the line
    takes no focus) opens its tool. "abc" computed by pressing OK brings the
    failure message, read as an alert or dialog whose OK is pressed; the
    failed run wrote no result. Pressing Koniec ends the program."""
    focusable = d.atspi().STATE_FOCUSABLE
    for title, line in LINES.items():
        node = program.control(MAIN, "label", line)
        assert not d.has_state(node, focusable), f"{line!r} became focusable"
        assert d.act(node, "Press") == "Naciśnij"
        program.wait_shown(title)
        d.wait_until(f'"{title}" to be showing',
                     lambda: d.has_state(program.frame(title), d.atspi().STATE_SHOWING))

    program.edit(FREQUENCY).queryEditableText().setTextContents("abc")
    d.wait_until("abc in the input box", lambda: program.input_text(FREQUENCY) == "abc")
    d.act(program.control(FREQUENCY, "push button", "OK"), "Press")
    box = program.frame(BOX)
    d.find(box, "label", MESSAGE[FREQUENCY])
    d.wait_until("the message box on the screen", program.box)
    d.act(d.find(box, "push button", "OK"), "Press")
    d.wait_until("the message box to close", lambda: program.box() is None)
    d.wait_until("the message box to leave the accessibility bus",
                 lambda: all(child is None or child.name != BOX for child in program.app))
    assert not program.result(FREQUENCY, "Częstotliwość").strip(), \
        "a failed run wrote the frequency line"

    d.act(program.control(MAIN, "push button", "Koniec"), "Press")
    program.ended("pressing Koniec")
