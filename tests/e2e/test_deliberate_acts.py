"""What the user does stands: an act at a chosen moment after a message box
closes, or after a window first appears, is not undone by the program, under
each window manager. Each row waits for the moment from the fact it is timed
against (the box gone, the window mapped), then acts as a user would and
checks the act's outcome once the window manager is done.
"""

import contextlib
import time

import pytest

import desktop as d
import harness
from windows import FREQUENCY, MAIN, WAVELENGTH, expect, expect_stays, settle

SWITCH_AT = [0.1, 0.3, 0.5, 1.0, 2.0]  # seconds after the box is gone
UNIT_AT = [0.1, 0.3, 0.6]  # seconds after the window is mapped
MAXIMISE_AT = [0.1, 0.5]


def at(moment, since):
    """Sleeps until MOMENT seconds after SINCE (time.monotonic())."""
    time.sleep(max(0.0, since + moment - time.monotonic()))


def box_closed(program):
    """A failure in the frequency window (MHz checked), its box dismissed
    with Enter; returns the moment the box was seen gone."""
    program.fail_in(FREQUENCY)
    program.dismiss_box("Enter")
    return time.monotonic()


def switch_to_main(program, how):
    if how == "click":
        d.click_screen(*program.blank_point(MAIN))
    elif how == "alt_tab":
        d.key("alt+Tab")
    elif how == "pager":
        d.activate(program.window(MAIN))  # _NET_ACTIVE_WINDOW, source 2
    else:
        raise ValueError(how)


@pytest.mark.parametrize("how", ["click", "alt_tab", "pager"])
@pytest.mark.parametrize("moment", SWITCH_AT, ids=lambda s: f"{s}s")
def test_switch_after_box_stands(program, moment, how):
    """A switch to the main window at MOMENT after the box closes leaves the
    main window active, and coming back to the frequency window is a switch
    from another of the program's windows: it is on Hz again."""
    gone = box_closed(program)
    at(moment, gone)
    if time.monotonic() > gone + moment + 0.25:
        raise d.Failure(f"the harness came {time.monotonic() - gone - moment:.2f} s late")
    switch_to_main(program, how)
    program.wait_active(MAIN)
    program.stays_active(MAIN)
    program.click_window(FREQUENCY)
    program.expect_unit(FREQUENCY, "Hz")


@pytest.mark.parametrize("moment", [0.5, 0.8], ids=lambda s: f"{s}s")
def test_leave_after_box_then_back_to_main(program, moment):
    """Leaving the program for another application at MOMENT after the box
    closes, and coming back 5 s later through the taskbar to the main
    window: the main window is active and stays so."""
    other = program.start_other_application()
    gone = box_closed(program)
    at(moment, gone)
    program.click_other_application(other)
    expect_stays("the other application is still active",
                 lambda: None if d.active_window() == other
                 else f"active: {program.describe_active()}")
    at(moment + 5, gone)
    d.activate(program.window(MAIN))
    program.wait_active(MAIN)
    program.stays_active(MAIN)


def wait_mapped(program, title):
    """Waits until TITLE is mapped (not yet placed for its frame); returns
    its window and the moment it was seen."""
    window = d.wait_until(f'"{title}" to be mapped',
                          lambda: next((w for w in program.shown(title) if d.viewable(w)), None),
                          interval=0.01)
    program.ids[title] = window
    return window, time.monotonic()


@pytest.mark.fresh
@pytest.mark.parametrize("moment", MAXIMISE_AT, ids=lambda s: f"{s}s")
def test_maximised_soon_after_first_show_stays(program, x_session, moment):
    """A tool window maximised at MOMENT after it first appears stays
    maximised: the program's placement for its frame leaves it alone."""
    node = program.control(MAIN, "label", "Znam długość fali i chcę obliczyć częstotliwość.")
    program.click_node(MAIN, node)
    window, mapped = wait_mapped(program, WAVELENGTH)
    at(moment, mapped)
    d.set_state(window, d.MAXIMISED)
    # Shown again, a window keeps its maximised state: the next test gets
    # it back at its size.
    program.cleanups.append(lambda: d.set_state(window, d.MAXIMISED, on=False))
    sw, sh = d.screen_size()

    def probe():
        maximised = d.in_state(window, d.MAXIMISED)
        _, _, w, h = d.client_geometry(window)
        return None if maximised and w > sw * 0.9 and h > sh * 0.8 else \
            f"{w} x {h}, {'maximised' if maximised else 'not maximised'}"
    expect(f'"{WAVELENGTH}" is maximised', probe)
    expect_stays(f'"{WAVELENGTH}" is still maximised', probe)
    time.sleep(1)  # the old frame wait looked for a second
    expect_stays(f'"{WAVELENGTH}" is maximised a second later', probe)


@pytest.mark.parametrize("moment", UNIT_AT, ids=lambda s: f"{s}s")
def test_unit_clicked_soon_after_show_stands(program, moment):
    """A click on MHz at MOMENT after the frequency window opens, then a
    click in the input box, 7 and Enter: the result is in MHz, whatever the
    window's activation that follows its opening does."""
    node = program.control(MAIN, "label", "Znam częstotliwość i chcę obliczyć długość fali.")
    program.click_node(MAIN, node)
    _, mapped = wait_mapped(program, FREQUENCY)
    at(moment, mapped)
    program.click_unit(FREQUENCY, "MHz")
    program.click_edit(FREQUENCY)
    d.key("ctrl+a")
    d.type_text("7")
    d.key("Return")
    program.expect_result(FREQUENCY, "Częstotliwość", "7 MHz")
    program.unit_stays(FREQUENCY, "MHz")


def test_background_window_closed_from_pager_takes_nothing(program):
    """The frequency window closed from a pager while the user works in
    another application: that application keeps the activation, and no
    window of the program comes above it."""
    other = program.start_other_application()
    program.open_tool(FREQUENCY)
    program.click_other_application(other)
    d.close(program.window(FREQUENCY))
    program.wait_hidden(FREQUENCY)

    def probe():
        order = d.stacking()
        if d.active_window() != other:
            return f"active: {program.describe_active()}"
        if order.index(program.window(MAIN)) > order.index(other):
            return "the main window came above the other application"
        return None
    expect_stays("the other application is still active and on top", probe)


def test_background_window_closed_keeps_the_active_one(program):
    """A background window of the program closed from a pager while the
    frequency window is active: the frequency window stays active and keeps
    its unit (nothing activated another window and came back)."""
    program.open_tool(WAVELENGTH)
    program.move(WAVELENGTH, 620, 8)
    program.open_tool(FREQUENCY)
    program.click_unit(FREQUENCY, "GHz")
    d.close(program.window(WAVELENGTH))
    program.wait_hidden(WAVELENGTH)
    program.stays_active(FREQUENCY)
    program.unit_stays(FREQUENCY, "GHz")


ENTERS = 60  # Enters 10 ms apart: a box opened and closed thirty times


# Fresh: a window shown again gives the focus back where it was, and the
# trials start in the input box.
@pytest.mark.fresh
@pytest.mark.parametrize("title, load, trials", [
    (FREQUENCY, "idle", 10), (FREQUENCY, "busy", 10), (WAVELENGTH, "idle", 3)],
    ids=["frequency", "frequency-busy", "wavelength"])
def test_fast_enters_after_a_failure_stay_in_the_calculator(program, title, load, trials):
    """Opened by its key from the main menu, abc typed, then Enter 60 times
    10 ms apart, TRIALS times over, beside a parallel compile's load when
    LOAD is busy: each Enter either fails the run again or dismisses its
    box, and none lands in another of the program's windows (the main
    menu's focus is on Koniec, which would end the program). The program
    still runs, and once a box left open is dismissed the calculator is
    active with the focus in its input box; Esc then takes the user back to
    the main menu."""
    key = "1" if title == FREQUENCY else "2"
    with harness.busy() if load == "busy" else contextlib.nullcontext():
        for trial in range(trials):
            d.key(key)
            program.wait_active(title)
            program.expect_focus_in_edit(title)
            d.key("ctrl+a")
            d.type_text("abc")
            d.run("xdotool", "key", "--delay", "10", *["Return"] * ENTERS)
            settle()
            assert program.alive(), f"trial {trial + 1}: the program ended"
            # An Enter that comes while a box is being shown, before it
            # has the focus, is lost to the blocked calculator, so a box
            # may be left open.
            if program.box() is not None:
                program.dismiss_box("Esc")
            program.wait_active(title)
            program.stays_active(title)
            program.expect_focus_in_edit(title)
            assert program.alive(), f"trial {trial + 1}: the program ended"
            d.key("Escape")
            program.wait_hidden(title)
            program.wait_active(MAIN)
