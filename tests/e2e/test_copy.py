"""A result copied with "Kopiuj" and pasted by another program (xclip)."""

import subprocess

import pytest

import desktop as d
from windows import FREQUENCY, calculator_band

BAND = calculator_band(7e6)


def clipboard():
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                            text=True, timeout=d.TIMEOUT)
    return result.stdout if result.returncode == 0 else None


@pytest.mark.fresh
@pytest.mark.locale("C.UTF-8")
@pytest.mark.parametrize("line, pasted", [
    ("Częstotliwość", "7 MHz"),
    ("Nomenklatura", BAND["nomen"].strip()),
    ("Oznaczenie", BAND["oznac"].strip()),
], ids=["czest", "nomen", "oznac"])
def test_kopiuj_puts_the_result_on_the_clipboard(program, line, pasted):
    """7 MHz computed from the keyboard; a right click on a result line
    opens its menu with no item chosen; Down picks "Kopiuj", its one item,
    and Return runs it: another program pastes the line's text without its
    outer spaces."""
    program.open_tool(FREQUENCY)
    d.type_text("7")
    d.key("Tab", "Down", "Down", "Return")
    program.expect_result(FREQUENCY, "Częstotliwość", "7 MHz")
    x, y, _, _ = d.extents(program.control(FREQUENCY, "label", description=line))
    before = set(d.mapped(program.proc.pid))
    d.click_screen(x + 3, y + 6, button=3)
    d.wait_until("the menu to open", lambda: set(d.mapped(program.proc.pid)) - before)
    d.key("Down", "Return")
    d.wait_until(f"{pasted!r} on the clipboard", lambda: clipboard() == pasted)
