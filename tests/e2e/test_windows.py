"""The windows' rules, each a test on the real program under a real window
manager, in the users' Polish locale unless a test says otherwise.

Tests share one run of the program, brought back to its main menu alone
between them; a test marked `fresh` gets a new one (conftest.py).
"""

import re
import time

import pytest

import desktop as d
from windows import (ABOUT, BANDS, BOX, FREQUENCY, LINES, MAIN, MESSAGE, PROMPT, REFERENCE_BANDS,
                     WAVELENGTH, expect, expect_stays)

# Where the other windows go so that the calculator and they can be
# clicked in turn (both are centred on first show, one over the other).
ASIDE = {WAVELENGTH: (620, 8), BANDS: (8, 8), ABOUT: (8, 8)}
ECHO = "Długość fali"
BAND_NAMES = [band["name"] for band in REFERENCE_BANDS]


# --- the frequency window's unit ----------------------------------------------

@pytest.mark.parametrize("other", [MAIN, WAVELENGTH, BANDS, ABOUT],
                         ids=["main_menu", "wavelength_window", "band_window", "about_window"])
def test_frequency_hz_again_from(program, other):
    """The frequency window checks Hz again when it is activated coming from
    another of the program's windows."""
    if other != MAIN:
        program.open_tool(other)
        program.move(other, *ASIDE[other])
    program.open_tool(FREQUENCY)
    program.click_unit(FREQUENCY, "MHz")
    program.expect_unit(FREQUENCY, "MHz")
    program.click_window(other)
    program.click_window(FREQUENCY)
    program.expect_unit(FREQUENCY, "Hz")


def test_frequency_hz_again_when_shown_again(program):
    """The frequency window checks Hz again each time it is shown from the main menu."""
    program.open_tool(FREQUENCY)
    program.click_unit(FREQUENCY, "GHz")
    d.key("Escape")
    program.wait_hidden(FREQUENCY)
    program.open_tool(FREQUENCY)
    program.expect_unit(FREQUENCY, "Hz")


def test_frequency_keeps_unit_after_other_application(program):
    """The frequency window keeps its unit when the user returns to it from
    another application."""
    program.open_tool(FREQUENCY)
    program.click_unit(FREQUENCY, "MHz")
    program.other_application()
    program.click_window(FREQUENCY)
    program.unit_stays(FREQUENCY, "MHz")


def test_wavelength_keeps_unit_across_hide_and_show(program):
    """The wavelength window keeps the unit the user checked when it is
    hidden and shown again."""
    program.open_tool(WAVELENGTH)
    program.click_unit(WAVELENGTH, "km")
    d.key("Escape")
    program.wait_hidden(WAVELENGTH)
    program.open_tool(WAVELENGTH)
    program.expect_unit(WAVELENGTH, "km")
    program.expect_focus(WAVELENGTH, "radio button", "km")


# --- the failure message box --------------------------------------------------

def test_frequency_failure_keeps_mhz_then_corrected(program):
    """The frequency window's unit stays as the user left it when its own
    failure message box closes, so the corrected text is computed in that unit."""
    program.fail_in(FREQUENCY, "14.2")
    program.dismiss_box("Enter")
    program.wait_active(FREQUENCY)
    program.unit_stays(FREQUENCY, "MHz")
    program.expect_focus_in_edit(FREQUENCY)
    d.key("ctrl+a")
    d.type_text("14,2")
    d.key("Return")
    program.expect_result(FREQUENCY, "Częstotliwość", "14,2 MHz")
    program.expect_unit(FREQUENCY, "MHz")


@pytest.mark.parametrize("how", ["Enter", "Esc", "OK", "close box"],
                         ids=["enter", "esc", "ok_click", "close_box"])
@pytest.mark.parametrize("title", [FREQUENCY, WAVELENGTH], ids=["frequency", "wavelength"])
def test_box_dismissed_keeps_unit_and_focus(program, title, how):
    """When a calculator's own failure message box closes, the window is
    active again, keeps its unit and has the focus back in the input box,
    where Enter was pressed."""
    program.fail_in(title)
    program.dismiss_box(how)
    program.wait_active(title)
    program.unit_stays(title, "MHz" if title == FREQUENCY else "km")
    program.expect_focus_in_edit(title)


def fail_after_ok_click(program, title, unit, dismiss):
    """abc failing in the calculator `title` after a click on OK with `unit`
    checked, its box dismissed by the key `dismiss`: the window is active
    again and keeps its unit."""
    program.open_tool(title)
    program.type_into(title, "abc")
    program.click_unit(title, unit)
    program.click_ok(title)
    program.box_shows(MESSAGE[title])
    program.dismiss_box(dismiss)
    program.wait_active(title)
    program.unit_stays(title, unit)


def test_frequency_box_after_ok_click_focus_back_on_ok(program):
    """A failure in the frequency window after a click on OK returns the
    focus to OK: the computation asks for no focus when it fails."""
    fail_after_ok_click(program, FREQUENCY, "kHz", "Enter")
    program.expect_focus(FREQUENCY, "push button", "OK")


def wavelength_failure_after_ok_click(program):
    """abc failing in the wavelength window after a click on OK, the box
    dismissed with Esc: the focus request puts the focus into the input box,
    with all its text selected, once the window is active again."""
    fail_after_ok_click(program, WAVELENGTH, "cm", "Esc")
    program.expect_focus_in_edit(WAVELENGTH)
    program.expect_selection(WAVELENGTH, whole=True)


def test_wavelength_box_after_ok_click_focus_to_input_selected(program):
    """A failure in the wavelength window after a click on OK puts the focus
    into the input box after the box closes, with all its text selected, as
    the program's focus request does, however the window manager passes the
    activation on."""
    wavelength_failure_after_ok_click(program)


def test_wavelength_box_then_mouse_click_selects_nothing(program):
    """After the box's late activation has selected the input text, a mouse
    click into the input box only places the caret, and the window's next
    activation does not select all again: the focus request is done."""
    wavelength_failure_after_ok_click(program)
    program.click_edit(WAVELENGTH, left=True)
    program.expect_selection(WAVELENGTH, whole=False)
    program.click_window(MAIN)
    program.click_window(WAVELENGTH)
    program.expect_focus_in_edit(WAVELENGTH)
    program.expect_selection(WAVELENGTH, whole=False, stays=True)


def test_box_is_modal(program):
    """While the failure message box is open, a click on another of the
    program's windows leaves the box open and active."""
    program.fail_in(FREQUENCY)
    d.click_screen(*program.blank_point(MAIN))
    expect_stays("the message box is still open and active",
                 lambda: None if program.box() and d.active_window() == program.box()
                 else f"active: {program.describe_active()}")
    program.dismiss_box("Esc")
    program.wait_active(FREQUENCY)


def test_box_opens_centred(program):
    """The failure message box opens in the centre of the screen."""
    program.fail_in(WAVELENGTH)

    def probe():
        sw, sh = d.screen_size()
        x, y, w, h = d.outer_geometry(program.box())
        want = (max(0, (sw - w) // 2), max(0, (sh - h) // 2))
        return None if abs(x - want[0]) <= 1 and abs(y - want[1]) <= 1 else \
            f"at {x}, {y}, not {want}"
    expect("the box is in the centre of the screen", probe)


@pytest.mark.parametrize("title", [FREQUENCY, WAVELENGTH], ids=["frequency", "wavelength"])
def test_box_shows_its_title(program, title):
    """The failure message box is wide enough for its title bar to show the
    application title in full: four buttons (icon or menu, minimise,
    maximise, close) of 0.85 of the title bar's height each, the 7
    characters of "falomir" at 0.3 of that height each (a bold sans of half
    the bar's height) and half the bar's height of margins. openbox here: a
    20 px bar needs about 120 px; xfwm4: 29 px, about 175."""
    program.fail_in(title)

    def probe():
        box = program.box()
        _, _, width, _ = d.outer_geometry(box)
        bar = d.frame_extents(box)[2]
        need = round(4 * 0.85 * bar + len(BOX) * 0.3 * bar + 0.5 * bar)
        return None if width >= need else f"{width} px wide, needs about {need} px for a " \
            f"{bar} px title bar"
    expect(f'the box is wide enough to show its title "{BOX}" in full', probe)


def title_bar_icon(window):
    """The pictures of WINDOW's _NET_WM_ICON as (width, height, pixels)."""
    out = d.run("xprop", "-id", str(window), "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON")
    values = [int(v) for v in re.findall(r"\d+", out.partition("=")[2])]
    pictures = []
    while len(values) >= 2:
        width, height = values[:2]
        pictures.append((width, height, tuple(values[2:2 + width * height])))
        values = values[2 + width * height:]
    return pictures


@pytest.mark.parametrize("title", [FREQUENCY, WAVELENGTH], ids=["frequency", "wavelength"])
def test_box_title_bar_shows_no_icon(program, title):
    """The failure message box has a dialog border, which shows no icon:
    its title bar's icon is one blank 16 x 16 picture, as the About
    window's, and not the program's icon that the other windows carry."""
    program.fail_in(title)
    box = title_bar_icon(program.box())
    program.dismiss_box("Esc")
    assert box == [(16, 16, (0,) * 256)], f"the box's icon: {[p[:2] for p in box]} " \
        f"{'blank' if all(not any(p[2]) for p in box) else 'drawn'}"
    assert box != title_bar_icon(program.window(MAIN))


# --- where the windows open ------------------------------------------------------

# Each window's size as the program gives it: the outer size, frame
# included, or (the About window, a dialog) the client area's.
OPENING = [
    pytest.param(MAIN, "outer", (384, 293), id="main"),
    pytest.param(FREQUENCY, "outer", (337, 347), id="frequency"),
    pytest.param(WAVELENGTH, "outer", (336, 344), id="wavelength"),
    pytest.param(BANDS, "outer", (279, 362), id="bands"),
    pytest.param(ABOUT, "client", (298, 227), id="about"),
]


@pytest.mark.fresh
@pytest.mark.parametrize("title, measured, size", OPENING)
def test_window_opens_centred_at_its_size(program, title, measured, size):
    """On its first show a window has its size, outer or client as the
    window says, and its frame is in the centre of the screen: the client
    area is the outer size less the window manager's frame."""
    if title != MAIN:
        program.open_tool(title)
    window = program.window(title)
    sw, sh = d.screen_size()

    def probe():
        left, right, top, bottom = d.wait_until("the frame", lambda: d.frame_extents(window))
        x, y, cw, ch = d.client_geometry(window)
        ow, oh = cw + left + right, ch + top + bottom
        got = (ow, oh) if measured == "outer" else (cw, ch)
        if got != size:
            return f"{measured} size {got[0]} x {got[1]}, not {size[0]} x {size[1]} " \
                f"(client {cw} x {ch}, frame {left}, {right}, {top}, {bottom})"
        want = (max(0, (sw - ow) // 2), max(0, (sh - oh) // 2))
        at = (x - left, y - top)
        if abs(at[0] - want[0]) > 1 or abs(at[1] - want[1]) > 1:
            return f"frame at {at}, not {want} ({ow} x {oh} on {sw} x {sh})"
        return None
    expect(f'"{title}" opens centred with its {measured} size {size[0]} x {size[1]}', probe)


# --- select-all of the input box: from the keyboard and the program, not the mouse ---

def test_edit_selects_all_on_tab(program):
    """The input box selects all its text when it gets the focus from the keyboard."""
    program.open_tool(FREQUENCY)
    program.type_into(FREQUENCY, "123")
    d.key("Tab", "shift+Tab")
    program.expect_focus_in_edit(FREQUENCY)
    program.expect_selection(FREQUENCY, whole=True)


@pytest.mark.parametrize("title, unit", [(FREQUENCY, "MHz"), (WAVELENGTH, "m")],
                         ids=["frequency", "wavelength"])
def test_edit_selects_all_after_ok_click(program, title, unit):
    """After a mouse click on OK the computation puts the focus back into
    the input box, which selects all its text."""
    program.open_tool(title)
    program.type_into(title, "7")
    program.click_unit(title, unit)
    program.click_ok(title)
    program.expect_focus_in_edit(title)
    program.expect_selection(title, whole=True)


def test_edit_no_selection_on_mouse_click(program):
    """A mouse click into the input box gives it the focus without selecting its text."""
    program.open_tool(FREQUENCY)
    program.type_into(FREQUENCY, "123")
    d.key("Tab")
    program.click_edit(FREQUENCY, left=True)
    program.expect_focus_in_edit(FREQUENCY)
    program.expect_selection(FREQUENCY, whole=False)


def test_edit_no_selection_after_enter(program):
    """Enter in the input box computes and leaves the text unselected: the
    focus never left it."""
    program.open_tool(WAVELENGTH)
    program.type_into(WAVELENGTH, "2")
    program.click_unit(WAVELENGTH, "m")
    program.click_edit(WAVELENGTH)
    d.key("Return")
    program.expect_result(WAVELENGTH, "Częstotliwość", "150 MHz")
    program.expect_focus_in_edit(WAVELENGTH)
    program.expect_selection(WAVELENGTH, whole=False)


# --- tab and arrow walks ----------------------------------------------------------

def walk(program, title, steps):
    """Presses each key of STEPS and checks where the focus went (a role and
    a name) and, for a unit button, that it is checked."""
    for key, role, name in steps:
        d.key(key)
        program.expect_focus(title, role, name)
        if role == "radio button" and not key.endswith("Tab"):
            program.expect_unit(title, name)


@pytest.mark.parametrize("title", [FREQUENCY, WAVELENGTH], ids=["frequency", "wavelength"])
def test_up_and_down_move_the_caret_in_the_input(program, title):
    """In the input box Up and Down move the caret one character back and
    forward, Shift with them selects as it goes, and the focus stays in the
    box."""
    program.open_tool(title)
    program.type_into(title, "14,2")

    def caret_and_selection():
        edit = program.edit(title)
        caret = d.fresh(edit).queryText().caretOffset
        return caret, [s for s in d.selections(edit) if s[0] != s[1]]
    for keys, caret, selected in [
            (["Home", "Down"], 1, []),
            (["Down", "Down", "Down"], 4, []),
            (["Up"], 3, []),
            (["Home", "Down", "shift+Down", "shift+Down"], 3, [(1, 3)]),
            (["End", "shift+Up"], 3, [(3, 4)])]:
        d.key(*keys)
        expect(f"after {'+'.join(keys)} the caret at {caret}, {selected} selected",
               lambda: None if caret_and_selection() == (caret, selected)
               else f"caret and selection {caret_and_selection()}")
        program.expect_focus_in_edit(title)
    assert program.input_text(title) == "14,2"


def test_frequency_tab_walk_wraps(program):
    """Tab visits the input box, the checked unit, OK and Koniec and wraps
    round; Shift+Tab goes back the same way."""
    program.open_tool(FREQUENCY)
    program.click_unit(FREQUENCY, "kHz")
    program.click_edit(FREQUENCY)
    edit = ("text", PROMPT[FREQUENCY])
    walk(program, FREQUENCY, [
        ("Tab", "radio button", "kHz"), ("Tab", "push button", "OK"),
        ("Tab", "push button", "Koniec"), ("Tab", *edit),
        ("shift+Tab", "push button", "Koniec"), ("shift+Tab", "push button", "OK"),
        ("shift+Tab", "radio button", "kHz"), ("shift+Tab", *edit)])


def test_wavelength_arrow_walk_checks_units_and_wraps(program):
    """On a unit button or button the arrows walk every control in tab
    order, wrapping round, and a unit button reached this way becomes checked."""
    program.open_tool(WAVELENGTH)
    program.click_unit(WAVELENGTH, "mm")
    walk(program, WAVELENGTH, [
        ("Down", "radio button", "cm"), ("Right", "radio button", "m"),
        ("Down", "radio button", "km"), ("Down", "push button", "O K"),
        ("Right", "push button", "Koniec"), ("Down", "text", PROMPT[WAVELENGTH]),
        ("shift+Tab", "push button", "Koniec"), ("Left", "push button", "O K"),
        ("Up", "radio button", "km"), ("Left", "radio button", "m")])


@pytest.mark.fresh
def test_main_tab_and_arrows_wrap(program):
    """In the main menu the focus starts on Koniec, and Tab or the arrows
    move it between Koniec and O mnie, wrapping round."""
    program.expect_focus(MAIN, "push button", "Koniec")
    walk(program, MAIN, [
        ("Tab", "push button", "O mnie"), ("Tab", "push button", "Koniec"),
        ("Left", "push button", "O mnie"), ("Down", "push button", "Koniec")])


# --- the band list ----------------------------------------------------------------

def selected_bands(program):
    selected = d.atspi().STATE_SELECTED
    return [node.name for node in d.descendants(program.control(BANDS, "list", "Wybierz fale"))
            if node.getRoleName() == "list item" and d.has_state(node, selected)]


def expect_band(program, index):
    band = REFERENCE_BANDS[index]

    def probe():
        got = (selected_bands(program), program.result(BANDS, "Zakres częstotliwości"))
        return None if got == ([band["name"]], band["zakre"]) else \
            f"selected {got[0]}, range {got[1]!r}"
    expect(f'"{band["name"]}" is selected and its range {band["zakre"]!r} shown', probe)


def expect_nothing_selected(program):
    def probe():
        got = (selected_bands(program), program.result(BANDS, "Zakres częstotliwości").strip())
        return None if got == ([], "") else f"selected {got[0]}, range {got[1]!r}"
    expect("no band is selected and no range is shown", probe)


def click_band(program, name):
    items = [node for node in d.descendants(program.control(BANDS, "list", "Wybierz fale"))
             if node.getRoleName() == "list item" and node.name == name]
    program.click_node(BANDS, items[0])


@pytest.mark.fresh
def test_bands_first_down_from_nothing(program):
    """In the band window with nothing selected, Down selects and shows the
    first band, and further Downs show each band in turn."""
    program.open_tool(BANDS)
    program.expect_focus(BANDS, "list", "Wybierz fale")
    expect_nothing_selected(program)
    for index in range(len(REFERENCE_BANDS)):
        d.key("Down")
        expect_band(program, index)


@pytest.mark.fresh
def test_bands_first_up_from_nothing(program):
    """In the band window with nothing selected, Up also selects and shows the first band."""
    program.open_tool(BANDS)
    expect_nothing_selected(program)
    d.key("Up")
    expect_band(program, 0)


@pytest.mark.parametrize("index", [2, 3], ids=lambda i: BAND_NAMES[i])
def test_bands_mouse_click_shows_band(program, index):
    """A mouse click on a band in the list shows that band and its uses."""
    program.open_tool(BANDS)
    click_band(program, BAND_NAMES[index])
    expect_band(program, index)
    program.expect_result(BANDS, "Zastosowanie", REFERENCE_BANDS[index]["zast1"])


# --- hiding and showing -------------------------------------------------------------

def test_about_enter_hides(program):
    """Enter in the About window clicks its OK, the default button, which hides it."""
    program.open_tool(ABOUT)
    d.key("Return")
    program.wait_hidden(ABOUT)
    program.wait_active(MAIN)


def test_about_esc_does_nothing(program):
    """Esc in the About window does nothing: it has no cancel button."""
    program.open_tool(ABOUT)
    d.key("Escape")
    expect_stays('"O mnie" is still shown',
                 lambda: None if d.viewable(program.window(ABOUT)) else "hidden")
    program.stays_active(ABOUT)


def test_about_close_box_hides(program):
    """The About window's close box hides it."""
    program.open_tool(ABOUT)
    program.close_box(ABOUT)
    program.wait_hidden(ABOUT)
    program.wait_active(MAIN)


def test_tool_window_shown_again_after_another_keeps_its_place(program):
    """The wavelength window opened by its key, hidden with Esc, the
    frequency window opened and hidden the same way, and the wavelength
    window opened again: it stands where it stood, its frame corner and
    its client area both, not moved by its frame."""
    program.wait_active(MAIN)
    d.key("2")
    program.wait_active(WAVELENGTH)
    first = (program.outer(WAVELENGTH), d.client_geometry(program.window(WAVELENGTH)))
    for key, title in [("Escape", None), ("1", FREQUENCY), ("Escape", None), ("2", WAVELENGTH)]:
        d.key(key)
        program.wait_active(title or MAIN)
    expect_stays(f'"{WAVELENGTH}" stands where it stood',
                 lambda: None if (program.outer(WAVELENGTH),
                                  d.client_geometry(program.window(WAVELENGTH))) == first
                 else f"outer and client {program.outer(WAVELENGTH)}, "
                      f"{d.client_geometry(program.window(WAVELENGTH))}, first {first}")


@pytest.mark.parametrize("state", [d.MAXIMISED, d.FULL_SCREEN], ids=["maximised", "full_screen"])
def test_tool_window_shown_again_enlarged_returns_to_its_place(program, state):
    """The frequency window maximised (or full screen) and hidden with Esc
    comes back with its key still so, and returned to its normal state it
    has the size and place it had before, within the screen."""
    program.wait_active(MAIN)
    d.key("1")
    program.wait_active(FREQUENCY)
    window = program.window(FREQUENCY)
    before = (program.outer(FREQUENCY), d.client_geometry(window))
    program.enlarge(FREQUENCY, state)
    d.key("Escape")
    program.wait_hidden(FREQUENCY)
    program.wait_active(MAIN)
    d.key("1")
    program.wait_active(FREQUENCY)
    expect_stays(f'"{FREQUENCY}" is still {"/".join(state)}',
                 lambda: None if d.in_state(window, state)
                 else f"outer {program.outer(FREQUENCY)}, not so")
    program.enlarge(FREQUENCY, state, on=False)

    def where():
        return program.outer(FREQUENCY), d.client_geometry(window)
    expect(f'"{FREQUENCY}" back where it stood before',
           lambda: None if where() == before else f"outer and client {where()}, before {before}")
    width, height = d.screen_size()
    x, y, w, h = program.outer(FREQUENCY)
    assert x >= 0 and y >= 0 and x + w <= width and y + h <= height, \
        f"outer {(x, y, w, h)} beyond the {width} x {height} screen"


def test_tool_close_box_hides_and_keeps_texts(program):
    """A calculator's close box only hides it; shown again it has its text and results."""
    program.open_tool(WAVELENGTH)
    program.type_into(WAVELENGTH, "2")
    program.click_unit(WAVELENGTH, "m")
    d.key("Return")
    program.expect_result(WAVELENGTH, "Częstotliwość", "150 MHz")
    program.close_box(WAVELENGTH)
    program.wait_hidden(WAVELENGTH)
    program.open_tool(WAVELENGTH)
    program.expect_result(WAVELENGTH, "Częstotliwość", "150 MHz")
    program.expect_result(WAVELENGTH, ECHO, "2 m")
    assert program.input_text(WAVELENGTH) == "2"


def test_first_line_twice_does_not_raise(program):
    """Clicking the main menu's first line while the frequency window is
    already open does not bring that window forward nor activate it."""
    program.open_tool(FREQUENCY)
    program.click_window(MAIN)
    program.click(MAIN, "label", LINES[FREQUENCY])
    program.stays_active(MAIN)
    order = d.stacking()
    assert order.index(program.window(MAIN)) > order.index(program.window(FREQUENCY)), \
        "the frequency window came above the main menu"
    assert len(program.shown(FREQUENCY)) == 1


def test_first_line_twice_leaves_minimised(program):
    """Pressing the first line while the frequency window is minimised leaves it minimised."""
    program.open_tool(FREQUENCY)
    program.minimise(FREQUENCY)
    program.expect_minimised(FREQUENCY, MAIN)
    program.press_action(MAIN, "label", LINES[FREQUENCY])
    expect_stays(f'"{FREQUENCY}" is still minimised',
                 lambda: None if d.minimised(program.window(FREQUENCY)) else "restored")


# --- minimising and restoring as one ----------------------------------------------------

def test_minimise_main_minimises_all(program):
    """Minimising the main window minimises every visible window of the program."""
    program.open_tool(FREQUENCY)
    program.open_tool(BANDS)
    program.move(BANDS, *ASIDE[BANDS])
    program.minimise(MAIN)
    program.expect_minimised(MAIN, FREQUENCY, BANDS)


def test_minimise_tool_minimises_main(program):
    """Minimising a tool window minimises the main window too."""
    program.open_tool(WAVELENGTH)
    program.minimise(WAVELENGTH)
    program.expect_minimised(WAVELENGTH, MAIN)


def test_restore_main_restores_all(program):
    """Restoring the main window restores every window minimised with it."""
    program.open_tool(FREQUENCY)
    program.open_tool(ABOUT)
    program.minimise(MAIN)
    program.expect_minimised(MAIN, FREQUENCY, ABOUT)
    program.restore(MAIN)
    program.expect_restored(MAIN, FREQUENCY, ABOUT)


def minimise_all(program, x_session):
    """Minimises the program from its main window the way the window
    manager's own key does it: Alt+F9 under xfwm4; openbox binds no key to
    it, so its title bar's button there."""
    if x_session == "xfwm4":
        d.key("alt+F9")
    else:
        d.minimise(program.window(MAIN))


@pytest.mark.parametrize("how", ["alt_tab", "pager"])
def test_restore_gives_back_activation_and_focus(program, x_session, how):
    """Minimised from the main window with "O mnie" focused and the
    frequency window open, then restored by Alt+Tab or from the
    taskbar: the main window is active again, with the focus on "O mnie"."""
    program.open_tool(FREQUENCY)
    program.click_window(MAIN)
    if program.focused(MAIN) != ("push button", "O mnie"):
        d.key("Tab")
    program.expect_focus(MAIN, "push button", "O mnie")
    minimise_all(program, x_session)
    program.expect_minimised(MAIN, FREQUENCY)
    spy = d.ActiveSpy()
    try:
        if how == "alt_tab":
            d.key("alt+Tab")
        else:
            d.activate(program.window(MAIN))
        program.expect_restored(MAIN, FREQUENCY)
        program.wait_active(MAIN)
        program.stays_active(MAIN)
        took = [hex(v) for v in spy.values() if v not in (0, program.window(MAIN))]
    finally:
        spy.close()
    # openbox activates every window it maps back from iconic, and the
    # program can only take the activation back after it.
    if x_session != "openbox":
        assert not took, f"the activation passed through {took} on the way back"
    program.expect_focus(MAIN, "push button", "O mnie")


# --- ending the program from the main window ------------------------------------------

@pytest.mark.fresh
def test_main_enter_at_start_ends(program):
    """Enter right after start-up ends the program: the focus starts on Koniec."""
    d.key("Return")
    program.ended("Enter")


@pytest.mark.fresh
def test_main_esc_ends(program):
    """Esc in the main window ends the program, with tool windows open too."""
    program.open_tool(FREQUENCY)
    program.click_window(MAIN)
    d.key("Escape")
    program.ended("Esc")


@pytest.mark.fresh
def test_main_close_box_ends(program):
    """The main window's close box ends the program like Koniec."""
    program.open_tool(ABOUT)
    program.close_box(MAIN)
    program.ended("the close box")


# --- every text drawn whole -----------------------------------------------------------

def luminance(rgb):
    r, g, b = rgb
    return 0.299 * r + 0.587 * g + 0.114 * b


# Text ink: darker than the background by a quarter of the range.
INK = 64
# A cut stroke: darker by more than half the range. The antialiased fringe
# of a glyph that ends at a label's edge is lighter than that.
CUT = 128


def ink_columns(image, box, columns, darker=INK):
    """Of COLUMNS (image x), those where BOX (image coordinates) has text ink:
    pixels darker than the box's most common colour by DARKER."""
    x0, y0, w, h = box
    counts = {}
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w, max(1, w // 64)):
            pixel = image.pixel(x, y)
            counts[pixel] = counts.get(pixel, 0) + 1
    background = luminance(max(counts, key=counts.get))
    return [x for x in columns
            if any(luminance(image.pixel(x, y)) < background - darker for y in range(y0, y0 + h))]


def expect_texts_whole(program, title):
    """No label of TITLE has a cut stroke in its rightmost pixel column: a
    glyph drawn that dark there runs on past the label's edge."""
    def probe():
        window = program.box() if title == BOX else program.window(title)
        image = d.screenshot(window)
        cx, cy, _, _ = d.client_geometry(window)
        labels = [node for node in d.descendants(program.frame(title))
                  if node.getRoleName() == "label" and d.text_of(node).strip()]
        if not labels:
            return "no text label found"
        cut = []
        for node in labels:
            x, y, w, h = d.extents(node)
            box = (x - cx, y - cy, w, h)
            if box[0] < 0 or box[1] < 0 or box[0] + w > image.width or box[1] + h > image.height:
                cut.append(f"{d.text_of(node)!r} lies outside the window")
            elif ink_columns(image, box, [box[0] + w - 1], CUT):
                cut.append(f"{d.text_of(node)!r} ({w} x {h} at {box[0]}, {box[1]}) is cut at "
                           "its right edge")
        return "; ".join(cut) or None
    expect(f'every text of "{title}" is drawn whole (no stroke cut at a label\'s edge)', probe)


def prepare_nothing(program):
    pass


def prepare_calculator(title, text, unit):
    def prepare(program):
        program.type_into(title, text)
        program.click_unit(title, unit)
        d.key("Return")
    return prepare


TEXTS = [
    pytest.param(FREQUENCY, prepare_calculator(FREQUENCY, "7", "MHz"), id="frequency"),
    pytest.param(WAVELENGTH, prepare_calculator(WAVELENGTH, "2", "m"), id="wavelength"),
    pytest.param(BANDS, lambda program: click_band(program, "metrowe"), id="bands"),
    pytest.param(ABOUT, prepare_nothing, id="about"),
]


def test_texts_whole_main(program):
    """Every text of the main menu is drawn whole, the italic overhang of its title included."""
    program.click_window(MAIN)
    expect_texts_whole(program, MAIN)


@pytest.mark.parametrize("title, prepare", TEXTS)
def test_texts_whole(program, title, prepare):
    """Every text of a tool window is drawn whole, results included."""
    program.open_tool(title)
    prepare(program)
    expect_texts_whole(program, title)


def test_texts_whole_box(program):
    """The failure message box's text is drawn whole."""
    program.fail_in(FREQUENCY)
    expect_texts_whole(program, BOX)


# --- long texts and scroll bars ----------------------------------------------------------

def overflow(program, title):
    """Labels of TITLE wider than its viewport allows, and labels that run
    past the scrollable client area itself."""
    viewport, client = program.viewport(title)
    _, _, view_width, _ = d.extents(viewport)
    cx, _, client_width, _ = d.extents(client)
    wide, beyond = [], []
    for node in program.labels(title):
        x, _, w, _ = d.extents(node)
        right = x + w - cx
        if right > view_width:
            wide.append((d.text_of(node), right))
        if right > client_width:
            beyond.append((d.text_of(node), right))
    return wide, beyond, view_width, client_width


def expect_bar_exactly_when_needed(program, title):
    """A horizontal scroll bar is shown exactly when some label does not fit
    the viewport, and the scrollable area holds every label whole."""
    def probe():
        wide, beyond, view_width, client_width = overflow(program, title)
        bar = program.scroll_bar(title)
        if beyond:
            return (f"labels run past the scrollable area ({client_width} px): "
                    f"{[(t[:40], r) for t, r in beyond]}")
        if wide and bar is None:
            return (f"no horizontal scroll bar, though labels do not fit {view_width} px: "
                    f"{[(t[:40], r) for t, r in wide]}")
        if not wide and bar is not None:
            return f"a horizontal scroll bar is shown, though every label fits {view_width} px"
        return None
    expect(f'"{title}" shows a horizontal scroll bar exactly when a text does not fit', probe)


def expect_needs_bar(program, title, line):
    """The label LINE does not fit the viewport (so a scroll bar is due)."""
    def probe():
        wide, _, view_width, _ = overflow(program, title)
        text = program.result(title, line)
        return None if any(t == text for t, _ in wide) else f"it fits {view_width} px"
    expect(f'the line "{line}" of "{title}" is wider than the window shows', probe)


def hold_until_still(spot, value):
    """Holds the mouse button down at SPOT (a scroll bar's trough or arrow,
    which repeat while held) until the bar's VALUE is at its end or stops
    moving, then lets go."""
    d.run("xdotool", "mousemove", str(spot[0]), str(spot[1]))
    d.run("xdotool", "mousedown", "1")
    try:
        last, still = None, 0
        deadline = time.monotonic() + d.TIMEOUT
        while value.currentValue < value.maximumValue and still < 5:
            if time.monotonic() > deadline:
                break
            still = still + 1 if value.currentValue == last else 0
            last = value.currentValue
            time.sleep(0.1)
    finally:
        d.run("xdotool", "mouseup", "1")


def scroll_to_end(program, title, line):
    """Holds the mouse down in the scroll bar's trough, then on its right
    arrow, until it is at its end; the label LINE then ends inside the
    viewport, and its last characters are drawn there."""
    bar = program.scroll_bar(title)
    assert bar is not None, f'"{title}" shows no horizontal scroll bar'
    value = bar.queryValue()
    bx, by, bw, bh = d.extents(bar)
    for spot in (bx + bw - 2 * bh, bx + bw - bh // 2):  # the trough, then the arrow
        for _ in range(3):  # pressed again, as a user would, while it gets further
            before = value.currentValue
            hold_until_still((spot, by + bh // 2), value)
            if value.currentValue in (before, value.maximumValue):
                break
    assert value.currentValue == value.maximumValue, \
        f"the scroll bar stops at {value.currentValue} of {value.maximumValue}"
    viewport, _ = program.viewport(title)
    vx, _, vw, _ = d.extents(viewport)
    x, y, w, h = d.extents(program.control(title, "label", description=line))
    assert x + w <= vx + vw, f"at the bar's end the line still ends at {x + w}, past {vx + vw}"
    window = program.window(title)
    cx, cy, _, _ = d.client_geometry(window)
    box = (x - cx, y - cy, w, h)
    assert ink_columns(d.screenshot(window), box, range(box[0] + max(0, w - 12), box[0] + w)), \
        "the end of the line is not drawn"


def test_wavelength_long_echo_scroll_bar(program):
    """A window shows a horizontal scroll bar exactly when a text does not
    fit, and scrolling reaches the end of the text."""
    program.open_tool(WAVELENGTH)
    program.type_into(WAVELENGTH, "1234567890,123456789")
    program.click_unit(WAVELENGTH, "mm")
    d.key("Return")
    expect("the echo ends in ' m'", lambda: None if program.result(WAVELENGTH, ECHO).endswith(" m")
           else program.result(WAVELENGTH, ECHO))
    expect_needs_bar(program, WAVELENGTH, ECHO)
    expect_bar_exactly_when_needed(program, WAVELENGTH)
    scroll_to_end(program, WAVELENGTH, ECHO)
    program.resize_by(WAVELENGTH, 400)
    expect_bar_exactly_when_needed(program, WAVELENGTH)
    program.resize_by(WAVELENGTH, -400)
    expect_needs_bar(program, WAVELENGTH, ECHO)
    expect_bar_exactly_when_needed(program, WAVELENGTH)


def test_wavelength_longest_echo_scrolls_to_end(program):
    """The longest echo the wavelength window writes (its input of thousands
    of digits) can be scrolled to its end."""
    program.open_tool(WAVELENGTH)
    program.set_text(WAVELENGTH, "0," + "0" * 5000 + "7e4999")
    program.click_unit(WAVELENGTH, "mm")
    d.key("Return")
    expect("the echo ends in '7E-5 m'",
           lambda: None if program.result(WAVELENGTH, ECHO).endswith(" mm = 7E-5 m")
           else program.result(WAVELENGTH, ECHO)[-30:])
    expect_needs_bar(program, WAVELENGTH, ECHO)
    expect_bar_exactly_when_needed(program, WAVELENGTH)
    scroll_to_end(program, WAVELENGTH, ECHO)


def test_frequency_longest_texts_scroll_when_narrowed(program):
    """The frequency window's longest texts fit at its own size with no
    scroll bar; narrowed below them, it shows one, and scrolling reaches
    their end."""
    program.open_tool(FREQUENCY)
    program.type_into(FREQUENCY, "0,000999999999999999")
    program.click_unit(FREQUENCY, "GHz")
    d.key("Return")
    program.expect_result(FREQUENCY, "Częstotliwość", "999,999999999999 kHz")
    expect_bar_exactly_when_needed(program, FREQUENCY)
    program.resize_by(FREQUENCY, -150)
    expect_needs_bar(program, FREQUENCY, "Częstotliwość")
    expect_bar_exactly_when_needed(program, FREQUENCY)
    scroll_to_end(program, FREQUENCY, "Częstotliwość")
    program.resize_by(FREQUENCY, 150)
    expect_bar_exactly_when_needed(program, FREQUENCY)


# --- the "." separator of the C locale ------------------------------------------------------

@pytest.mark.fresh
@pytest.mark.locale("C.UTF-8")
def test_c_locale_reads_point(program):
    """Under a locale whose decimal separator is '.', the frequency window
    reads and writes numbers with '.'."""
    program.open_tool(FREQUENCY)
    program.type_into(FREQUENCY, "14.2")
    program.click_unit(FREQUENCY, "MHz")
    d.key("Return")
    program.expect_result(FREQUENCY, "Częstotliwość", "14.2 MHz")
    # 3e8 / 14.2e6 = 21.126760563380..., stored in a six-byte real: its
    # first eleven digits are exact whatever the last ones round to.
    expect("the wavelength reads 21.1267605633... m with a '.'",
           lambda: None if re.fullmatch(r"21\.1267605633\d* m", program.result(FREQUENCY, ECHO))
           else program.result(FREQUENCY, ECHO))
