#!/usr/bin/python3
"""The windows' rules as a table of scenarios, run against the real program
on a real X server with a real window manager.

    scenarios.py --list
    scripts/x-session --atspi --wm openbox -- scenarios.py --run EXE --results DIR [ROW...]
    scenarios.py --verdict DIR ROW

Each row is one record: its name, the rule in one sentence, the steps a user
takes (real clicks and keys through xdotool, the title bar's buttons through
the window manager), and what must then hold (read through AT-SPI, the X
properties the window manager keeps, and screenshots). Rows run in one
program, one after another; a row that needs a fresh start, or another
locale, says so, and the program is also started anew after a row that
failed. Between rows the tool windows are closed and the main menu is made
active again. --run writes ROW.verdict ("pass" or "fail") and ROW.log for
each row into DIR; --verdict prints a row's log and exits 0 only if its
verdict is "pass".
"""

import contextlib
import io
import os
import re
import signal
import sys
import time
import traceback
from dataclasses import dataclass, field

import desktop as d
import session as s
from session import (ABOUT, BANDS, BOX, FREQUENCY, MAIN, MESSAGE, OPENER, WAVELENGTH, Step,
                     active, check, check_stays, click, click_edit, click_ok, click_unit,
                     click_window, close_box, dismiss_box, edit_selection, ended, focus_in_edit,
                     focus_on, hidden, keys, minimise, minimised, move, open_tool,
                     other_application, press_action, resize, restore, restored, result_is,
                     set_text, stays_active, stays_shown, type_into, unit_is, unit_stays)

POLISH = "pl_PL.UTF-8"


@dataclass
class Row:
    name: str
    rule: str
    steps: list
    holds: list
    fresh: bool = False  # needs the program just started
    locale: str = POLISH
    notes: list = field(default_factory=list)


# --- checks that need more than one reading ---------------------------------

BAND_NAMES = ["myriametrowe", "kilometrowe", "hektometrowe", "dekametrowe", "metrowe",
              "decymetrowe", "centymetrowe", "milimetrowe", "decy-milimetrowe"]
BAND_RANGES = [" 3 - 30 kHz", " 30 - 300 kHz", " 300 kHz - 3 MHz", " 3 - 30 MHz", " 30 - 300 MHz",
               " 300 MHz - 3 GHz", " 3 - 30 GHz", " 30 - 300 GHz", " 300  - 3000 GHz"]


def selected_bands(p):
    selected = d.atspi().STATE_SELECTED
    return [node.name for node in d.descendants(p.control(BANDS, "list", "Wybierz fale"))
            if node.getRoleName() == "list item" and d.has_state(node, selected)]


def band_shown(index):
    def probe(p):
        got = (selected_bands(p), p.result(BANDS, "Zakres częstotliwości"))
        want = ([BAND_NAMES[index]], BAND_RANGES[index])
        return None if got == want else f"selected {got[0]}, range {got[1]!r}"
    return check(f'"{BAND_NAMES[index]}" is selected and its range {BAND_RANGES[index]!r} shown',
                 probe)


def nothing_selected_yet():
    def probe(p):
        got = (selected_bands(p), p.result(BANDS, "Zakres częstotliwości").strip())
        return None if got == ([], "") else f"selected {got[0]}, range {got[1]!r}"
    return check("no band is selected and no range is shown", probe)


def click_band(name):
    def run(p):
        items = [node for node in d.descendants(p.control(BANDS, "list", "Wybierz fale"))
                 if node.getRoleName() == "list item" and node.name == name]
        p.click_node(BANDS, items[0])
    return Step(f'click the band "{name}" in the list', run)


def walk_bands_down():
    """Down from the first band walks the other eight in order, each shown
    as the selection reaches it."""
    def run(p):
        for index in range(1, len(BAND_NAMES)):
            d.key("Down")
            band_shown(index).run(p)
            d.log(f"  Down: {BAND_NAMES[index]}")
    return Step("Down, eight more times, shows each of the other bands in turn", run)


def main_above(title):
    def probe(p):
        order = d.stacking()
        main, other = p.window(MAIN), p.window(title)
        above = order.index(main) > order.index(other)
        return None if above else f'"{title}" is above the main menu'
    return check_stays(f'the main menu is still stacked above "{title}"', probe)


def shown_once(title):
    return check(f'"{title}" is shown once',
                 lambda p: None if len(p.shown(title)) == 1 else f"{len(p.shown(title))} shown")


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


def texts_whole(title):
    """No label of TITLE has a cut stroke in its rightmost pixel column: a
    glyph drawn that dark there runs on past the label's edge."""
    def probe(p):
        window = p.box() if title == BOX else p.window(title)
        image = d.screenshot(window)
        cx, cy, _, _ = d.client_geometry(window)
        labels = [node for node in d.descendants(p.frame(title))
                  if node.getRoleName() == "label" and d.text_of(node).strip()]
        if not labels:
            return "no text label found"
        cut = []
        for node in labels:
            x, y, w, h = d.extents(node)
            box = (x - cx, y - cy, w, h)
            if box[0] < 0 or box[1] < 0 or box[0] + w > image.width or box[1] + h > image.height:
                cut.append(f"{d.text_of(node)!r} lies outside the window")
                continue
            if ink_columns(image, box, [box[0] + w - 1], CUT):
                cut.append(f"{d.text_of(node)!r} ({w} x {h} at {box[0]}, {box[1]}) is cut at "
                           "its right edge")
        return "; ".join(cut) or None
    return check(f'every text of "{title}" is drawn whole (no stroke cut at a label\'s edge)',
                 probe)


def overflow(p, title):
    """Labels of TITLE wider than its viewport allows, and labels that run
    past the scrollable client area itself."""
    viewport, client = p.viewport(title)
    _, _, view_width, _ = d.extents(viewport)
    cx, _, client_width, _ = d.extents(client)
    wide, beyond = [], []
    for node in p.labels(title):
        x, _, w, _ = d.extents(node)
        right = x + w - cx
        if right > view_width:
            wide.append((d.text_of(node), right))
        if right > client_width:
            beyond.append((d.text_of(node), right))
    return wide, beyond, view_width, client_width


def bar_exactly_when_needed(title):
    """A horizontal scroll bar is shown exactly when some label does not fit
    the viewport, and the scrollable area holds every label whole."""
    def probe(p):
        wide, beyond, view_width, client_width = overflow(p, title)
        bar = p.scroll_bar(title)
        if beyond:
            return (f"labels run past the scrollable area ({client_width} px): "
                    f"{[(t[:40], r) for t, r in beyond]}")
        if wide and bar is None:
            return (f"no horizontal scroll bar, though labels do not fit {view_width} px: "
                    f"{[(t[:40], r) for t, r in wide]}")
        if not wide and bar is not None:
            return f"a horizontal scroll bar is shown, though every label fits {view_width} px"
        return None
    return check(f'"{title}" shows a horizontal scroll bar exactly when a text does not fit',
                 probe)


def needs_bar(title, line):
    """The label LINE does not fit the viewport (so a scroll bar is due)."""
    def probe(p):
        wide, _, view_width, _ = overflow(p, title)
        text = p.result(title, line)
        return None if any(t == text for t, _ in wide) else f"it fits {view_width} px"
    return check(f'the line "{line}" of "{title}" is wider than the window shows', probe)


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


def scrolls_to_end(title, line):
    """Holds the mouse down in the scroll bar's trough, then on its right
    arrow, until it is at its end; the label LINE then ends inside the
    viewport, and its last characters are drawn there."""
    def run(p):
        bar = p.scroll_bar(title)
        if bar is None:
            raise d.Failure(f'"{title}" shows no horizontal scroll bar')
        value = bar.queryValue()
        bx, by, bw, bh = d.extents(bar)
        for spot in (bx + bw - 2 * bh, bx + bw - bh // 2):  # the trough, then the arrow
            for _ in range(3):  # pressed again, as a user would, while it gets further
                before = value.currentValue
                hold_until_still((spot, by + bh // 2), value)
                if value.currentValue in (before, value.maximumValue):
                    break
        if value.currentValue < value.maximumValue:
            raise d.Failure(f"the scroll bar stops at {value.currentValue} of {value.maximumValue}")
        viewport, _ = p.viewport(title)
        vx, vy, vw, vh = d.extents(viewport)
        label = p.control(title, "label", description=line)
        x, y, w, h = d.extents(label)
        if x + w > vx + vw:
            raise d.Failure(f"at the bar's end the line still ends at {x + w}, past {vx + vw}")
        window = p.window(title)
        cx, cy, _, _ = d.client_geometry(window)
        image = d.screenshot(window)
        box = (x - cx, y - cy, w, h)
        if not ink_columns(image, box, range(box[0] + max(0, w - 12), box[0] + w)):
            raise d.Failure("the end of the line is not drawn")
        d.log(f"  scrolled to {value.currentValue}; {d.text_of(label)[-20:]!r} ends at "
              f"{x + w - vx} of {vw}")
    return Step(f'scroll "{title}" to the end: the end of "{line}" is drawn in view', run)


def resize_by(title, extra):
    """Widens (or narrows) the client area by EXTRA pixels."""
    def run(p):
        _, _, w, h = d.client_geometry(p.window(title))
        resize(title, w + extra, h).run(p)
    return Step(f'resize "{title}" by {extra:+d} px in width', run)


def box_title_fits():
    """The box's outer width leaves room for its title bar: four buttons
    (icon or menu, minimise, maximise, close) of 0.85 of the title bar's
    height each, the 7 characters of "falomir" at 0.3 of that height each (a
    bold sans of half the bar's height) and half the bar's height of margins.
    openbox here: a 20 px bar needs about 120 px; xfwm4: 29 px, about 175."""
    text = f'the box is wide enough to show its title "{BOX}" in full'
    seen = {}

    def probe(p):
        box = p.box()
        _, _, seen["width"], _ = d.outer_geometry(box)
        seen["bar"] = bar = d.frame_extents(box)[2]
        seen["need"] = need = round(4 * 0.85 * bar + len(BOX) * 0.3 * bar + 0.5 * bar)
        return None if seen["width"] >= need else f"{seen['width']} px wide, needs about {need} px"

    def run(p):
        check(text, probe).run(p)
        d.log(f"box outer width {seen['width']} px, title bar {seen['bar']} px high: "
              f"needs about {seen['need']} px")
    return Step(text, run)


def box_centred():
    def probe(p):
        sw, sh = d.screen_size()
        x, y, w, h = d.outer_geometry(p.box())
        want = (max(0, (sw - w) // 2), max(0, (sh - h) // 2))
        centred = abs(x - want[0]) <= 1 and abs(y - want[1]) <= 1
        return None if centred else f"at {x}, {y}, not {want}"
    return check("the box is in the centre of the screen", probe)


# --- the table --------------------------------------------------------------

def fail_in(title, text="abc"):
    """A failing run: TEXT typed, km or MHz checked, Enter in the input box."""
    unit = "MHz" if title == FREQUENCY else "km"
    return [open_tool(title), type_into(title, text), click_unit(title, unit), click_edit(title),
            keys("Return"), s.box_shows(MESSAGE[title])]


# Where the other windows go so that the calculator and they can be
# clicked in turn (both are centred on first show, one over the other).
ASIDE = {WAVELENGTH: (620, 8), BANDS: (8, 8), ABOUT: (8, 8)}

ROWS = []

# The frequency window returns to Hz when activated from each other window.
for other, label in [(MAIN, "main_menu"), (WAVELENGTH, "wavelength_window"),
                     (BANDS, "band_window"), (ABOUT, "about_window")]:
    setup = [] if other == MAIN else [open_tool(other), move(other, *ASIDE[other])]
    ROWS.append(Row(
        f"frequency_hz_again_from_{label}",
        "The frequency window checks Hz again when it is activated coming from another of the "
        "program's windows.",
        setup + [open_tool(FREQUENCY), click_unit(FREQUENCY, "MHz"), unit_is(FREQUENCY, "MHz"),
                 click_window(other), click_window(FREQUENCY)],
        [active(FREQUENCY), unit_is(FREQUENCY, "Hz")]))

ROWS.append(Row(
    "frequency_hz_again_when_shown_again",
    "The frequency window checks Hz again each time it is shown from the main menu.",
    [open_tool(FREQUENCY), click_unit(FREQUENCY, "GHz"), keys("Escape"), hidden(FREQUENCY),
     open_tool(FREQUENCY)],
    [unit_is(FREQUENCY, "Hz")]))

ROWS.append(Row(
    "frequency_keeps_unit_after_other_application",
    "The frequency window keeps its unit when the user returns to it from another application.",
    [open_tool(FREQUENCY), click_unit(FREQUENCY, "MHz"), other_application(),
     click_window(FREQUENCY)],
    [active(FREQUENCY), unit_stays(FREQUENCY, "MHz")]))

ROWS.append(Row(
    "frequency_failure_keeps_mhz_then_corrected",
    "The frequency window's unit stays as the user left it when its own failure message box "
    "closes, so the corrected text is computed in that unit.",
    [open_tool(FREQUENCY), type_into(FREQUENCY, "14.2"), click_unit(FREQUENCY, "MHz"),
     click_edit(FREQUENCY), keys("Return"), s.box_shows("błąd"), dismiss_box("Enter"),
     active(FREQUENCY), unit_stays(FREQUENCY, "MHz"), focus_in_edit(FREQUENCY),
     keys("ctrl+a"), Step("type '14,2'", lambda p: d.type_text("14,2")), keys("Return")],
    [result_is(FREQUENCY, "Częstotliwość", "14,2 MHz"), unit_is(FREQUENCY, "MHz")]))

# Each way of dismissing the box, in both calculators: the window is active
# again, its unit is the one the user checked, and the focus is back in the
# input box (where Enter was pressed).
for title, calc in [(FREQUENCY, "frequency"), (WAVELENGTH, "wavelength")]:
    unit = "MHz" if title == FREQUENCY else "km"
    for how, tag in [("Enter", "enter"), ("Esc", "esc"), ("OK", "ok_click"),
                     ("close box", "close_box")]:
        ROWS.append(Row(
            f"{calc}_box_{tag}_keeps_unit_and_focus",
            f"When the {calc} window's own failure message box closes, the window is active again, "
            "keeps its unit and has the focus back on the control that had it.",
            fail_in(title) + [dismiss_box(how)],
            [active(title), unit_stays(title, unit), focus_in_edit(title)]))

ROWS.append(Row(
    "frequency_box_after_ok_click_focus_back_on_ok",
    "A failure in the frequency window after a click on OK returns the focus to OK: the "
    "computation asks for no focus when it fails.",
    [open_tool(FREQUENCY), type_into(FREQUENCY, "abc"), click_unit(FREQUENCY, "kHz"),
     click_ok(FREQUENCY), s.box_shows("błąd"), dismiss_box("Enter")],
    [active(FREQUENCY), unit_stays(FREQUENCY, "kHz"), focus_on(FREQUENCY, "push button", "OK")]))

ROWS.append(Row(
    "wavelength_box_after_ok_click_focus_to_input_selected",
    "A failure in the wavelength window after a click on OK puts the focus into the input box "
    "after the box closes, with all its text selected, as the program's focus request does.",
    [open_tool(WAVELENGTH), type_into(WAVELENGTH, "abc"), click_unit(WAVELENGTH, "cm"),
     click_ok(WAVELENGTH), s.box_shows("BŁĄD !!!"), dismiss_box("Esc")],
    [active(WAVELENGTH), unit_stays(WAVELENGTH, "cm"), focus_in_edit(WAVELENGTH),
     edit_selection(WAVELENGTH, whole=True)]))

ROWS.append(Row(
    "box_is_modal",
    "While the failure message box is open, a click on another of the program's windows leaves "
    "the box open and active.",
    fail_in(FREQUENCY) + [Step("click on the main menu's free spot", lambda p: d.click_screen(
        *p.blank_point(MAIN)))],
    [check_stays("the message box is still open and active",
                 lambda p: None if p.box() and d.root_active() == p.box()
                 else f"active: {p.describe_active()}"),
     dismiss_box("Esc"), active(FREQUENCY)]))

ROWS.append(Row(
    "box_opens_centred",
    "The failure message box opens in the centre of the screen.",
    fail_in(WAVELENGTH), [box_centred()]))

ROWS.append(Row(
    "wavelength_keeps_unit_across_hide_and_show",
    "The wavelength window keeps the unit the user checked when it is hidden and shown again.",
    [open_tool(WAVELENGTH), click_unit(WAVELENGTH, "km"), keys("Escape"), hidden(WAVELENGTH),
     open_tool(WAVELENGTH)],
    [unit_is(WAVELENGTH, "km"), focus_on(WAVELENGTH, "radio button", "km")]))

# Select-all of the input box: from the keyboard and the program, not the mouse.
ROWS.append(Row(
    "edit_selects_all_on_tab",
    "The input box selects all its text when it gets the focus from the keyboard.",
    [open_tool(FREQUENCY), type_into(FREQUENCY, "123"), keys("Tab"), keys("shift+Tab")],
    [focus_in_edit(FREQUENCY), edit_selection(FREQUENCY, whole=True)]))

for title, calc, unit in [(FREQUENCY, "frequency", "MHz"), (WAVELENGTH, "wavelength", "m")]:
    ROWS.append(Row(
        f"{calc}_edit_selects_all_after_ok_click",
        "After a mouse click on OK the computation puts the focus back into the input box, "
        "which selects all its text.",
        [open_tool(title), type_into(title, "7"), click_unit(title, unit), click_ok(title)],
        [focus_in_edit(title), edit_selection(title, whole=True)]))

ROWS.append(Row(
    "edit_no_selection_on_mouse_click",
    "A mouse click into the input box gives it the focus without selecting its text.",
    [open_tool(FREQUENCY), type_into(FREQUENCY, "123"), keys("Tab"),
     click_edit(FREQUENCY, left=True)],
    [focus_in_edit(FREQUENCY), edit_selection(FREQUENCY, whole=False)]))

ROWS.append(Row(
    "edit_no_selection_after_enter",
    "Enter in the input box computes and leaves the text unselected: the focus never left it.",
    [open_tool(WAVELENGTH), type_into(WAVELENGTH, "2"), click_unit(WAVELENGTH, "m"),
     click_edit(WAVELENGTH), keys("Return")],
    [result_is(WAVELENGTH, "Częstotliwość", "150 MHz"), focus_in_edit(WAVELENGTH),
     edit_selection(WAVELENGTH, whole=False)]))

# Tab and arrow walks.
ROWS.append(Row(
    "frequency_tab_walk_wraps",
    "Tab visits the input box, the checked unit, OK and Koniec and wraps round; Shift+Tab goes "
    "back the same way.",
    [open_tool(FREQUENCY), click_unit(FREQUENCY, "kHz"), click_edit(FREQUENCY)],
    [keys("Tab"), focus_on(FREQUENCY, "radio button", "kHz"),
     keys("Tab"), focus_on(FREQUENCY, "push button", "OK"),
     keys("Tab"), focus_on(FREQUENCY, "push button", "Koniec"),
     keys("Tab"), focus_in_edit(FREQUENCY),
     keys("shift+Tab"), focus_on(FREQUENCY, "push button", "Koniec"),
     keys("shift+Tab"), focus_on(FREQUENCY, "push button", "OK"),
     keys("shift+Tab"), focus_on(FREQUENCY, "radio button", "kHz"),
     keys("shift+Tab"), focus_in_edit(FREQUENCY)]))

ROWS.append(Row(
    "wavelength_arrow_walk_checks_units_and_wraps",
    "On a unit button or button the arrows walk every control in tab order, wrapping round, and "
    "a unit button reached this way becomes checked.",
    [open_tool(WAVELENGTH), click_unit(WAVELENGTH, "mm")],
    [keys("Down"), unit_is(WAVELENGTH, "cm"), focus_on(WAVELENGTH, "radio button", "cm"),
     keys("Right"), unit_is(WAVELENGTH, "m"),
     keys("Down"), unit_is(WAVELENGTH, "km"),
     keys("Down"), focus_on(WAVELENGTH, "push button", "O K"),
     keys("Right"), focus_on(WAVELENGTH, "push button", "Koniec"),
     keys("Down"), focus_in_edit(WAVELENGTH),
     keys("shift+Tab"), focus_on(WAVELENGTH, "push button", "Koniec"),
     keys("Left"), focus_on(WAVELENGTH, "push button", "O K"),
     keys("Up"), unit_is(WAVELENGTH, "km"), focus_on(WAVELENGTH, "radio button", "km"),
     keys("Left"), unit_is(WAVELENGTH, "m")]))

ROWS.append(Row(
    "main_tab_and_arrows_wrap",
    "In the main menu the focus starts on Koniec, and Tab or the arrows move it between Koniec "
    "and O mnie, wrapping round.",
    [],
    [focus_on(MAIN, "push button", "Koniec"),
     keys("Tab"), focus_on(MAIN, "push button", "O mnie"),
     keys("Tab"), focus_on(MAIN, "push button", "Koniec"),
     keys("Left"), focus_on(MAIN, "push button", "O mnie"),
     keys("Down"), focus_on(MAIN, "push button", "Koniec")],
    fresh=True))

# The band list.
ROWS.append(Row(
    "bands_first_down_from_nothing",
    "In the band window with nothing selected, Down selects and shows the first band, and "
    "further Downs show each band in turn.",
    [open_tool(BANDS), focus_on(BANDS, "list", "Wybierz fale"), nothing_selected_yet(),
     keys("Down")],
    [band_shown(0), walk_bands_down()],
    fresh=True))

ROWS.append(Row(
    "bands_first_up_from_nothing",
    "In the band window with nothing selected, Up also selects and shows the first band.",
    [open_tool(BANDS), nothing_selected_yet(), keys("Up")],
    [band_shown(0)],
    fresh=True))

ROWS.append(Row(
    "bands_mouse_click_shows_band",
    "A mouse click on a band in the list shows that band.",
    [open_tool(BANDS), click_band("hektometrowe")],
    [band_shown(2), result_is(BANDS, "Zastosowanie", "radionawigacja i łączność"),
     click_band("dekametrowe"), band_shown(3)]))

# The About window's keys.
ROWS.append(Row(
    "about_enter_hides",
    "Enter in the About window clicks its OK, the default button, which hides it.",
    [open_tool(ABOUT), keys("Return")],
    [hidden(ABOUT), active(MAIN)]))

ROWS.append(Row(
    "about_esc_does_nothing",
    "Esc in the About window does nothing: it has no cancel button.",
    [open_tool(ABOUT), keys("Escape")],
    [stays_shown(ABOUT), stays_active(ABOUT)]))

ROWS.append(Row(
    "about_close_box_hides",
    "The About window's close box hides it.",
    [open_tool(ABOUT), close_box(ABOUT)],
    [hidden(ABOUT), active(MAIN)]))

ROWS.append(Row(
    "tool_close_box_hides_and_keeps_texts",
    "A calculator's close box only hides it; shown again it has its text and results.",
    [open_tool(WAVELENGTH), type_into(WAVELENGTH, "2"), click_unit(WAVELENGTH, "m"),
     keys("Return"), result_is(WAVELENGTH, "Częstotliwość", "150 MHz"), close_box(WAVELENGTH),
     hidden(WAVELENGTH), open_tool(WAVELENGTH)],
    [result_is(WAVELENGTH, "Częstotliwość", "150 MHz"),
     result_is(WAVELENGTH, "Długość fali", "2 m"),
     check("the input box still reads '2'",
           lambda p: None if d.text_of(p.edit(WAVELENGTH)) == "2"
           else d.text_of(p.edit(WAVELENGTH)))]))

# The first line clicked twice.
ROWS.append(Row(
    "first_line_twice_does_not_raise",
    "Clicking the main menu's first line while the frequency window is already open does not "
    "bring that window forward nor activate it.",
    [open_tool(FREQUENCY), click_window(MAIN),
     click(MAIN, "label", OPENER[FREQUENCY][1])],
    [stays_active(MAIN), main_above(FREQUENCY), shown_once(FREQUENCY)]))

ROWS.append(Row(
    "first_line_twice_leaves_minimised",
    "Pressing the first line while the frequency window is minimised leaves it minimised.",
    [open_tool(FREQUENCY), minimise(FREQUENCY), minimised(FREQUENCY, MAIN),
     press_action(MAIN, "label", OPENER[FREQUENCY][1])],
    [check_stays('"Znana częstotliwość" is still minimised',
                 lambda p: None if d.minimised(p.window(FREQUENCY)) else "restored")]))

# Minimising and restoring as one.
ROWS.append(Row(
    "minimise_main_minimises_all",
    "Minimising the main window minimises every visible window of the program.",
    [open_tool(FREQUENCY), open_tool(BANDS), move(BANDS, *ASIDE[BANDS]), minimise(MAIN)],
    [minimised(MAIN, FREQUENCY, BANDS)]))

ROWS.append(Row(
    "minimise_tool_minimises_main",
    "Minimising a tool window minimises the main window too.",
    [open_tool(WAVELENGTH), minimise(WAVELENGTH)],
    [minimised(WAVELENGTH, MAIN)]))

ROWS.append(Row(
    "restore_main_restores_all",
    "Restoring the main window restores every window minimised with it.",
    [open_tool(FREQUENCY), open_tool(ABOUT), minimise(MAIN), minimised(MAIN, FREQUENCY, ABOUT),
     restore(MAIN)],
    [restored(MAIN, FREQUENCY, ABOUT)]))

# Ending the program from the main window.
ROWS.append(Row(
    "main_enter_at_start_ends",
    "Enter right after start-up ends the program: the focus starts on Koniec.",
    [keys("Return")], [ended("Enter")], fresh=True))

ROWS.append(Row(
    "main_esc_ends",
    "Esc in the main window ends the program, with tool windows open too.",
    [open_tool(FREQUENCY), click_window(MAIN), keys("Escape")], [ended("Esc")], fresh=True))

ROWS.append(Row(
    "main_close_box_ends",
    "The main window's close box ends the program like Koniec.",
    [open_tool(ABOUT), close_box(MAIN)], [ended("the close box")], fresh=True))

# Every text drawn whole.
ROWS.append(Row(
    "texts_whole_main",
    "Every text of the main menu is drawn whole, the italic overhang of its title included.",
    [click_window(MAIN)], [texts_whole(MAIN)]))

for title, tag, prepare in [
        (FREQUENCY, "frequency", [type_into(FREQUENCY, "7"), click_unit(FREQUENCY, "MHz"),
                                  keys("Return")]),
        (WAVELENGTH, "wavelength", [type_into(WAVELENGTH, "2"), click_unit(WAVELENGTH, "m"),
                                    keys("Return")]),
        (BANDS, "bands", [click_band("metrowe")]),
        (ABOUT, "about", [])]:
    ROWS.append(Row(
        f"texts_whole_{tag}",
        f'Every text of "{title}" is drawn whole.',
        [open_tool(title)] + prepare, [texts_whole(title)]))

ROWS.append(Row(
    "texts_whole_box",
    "The failure message box's text is drawn whole.",
    fail_in(FREQUENCY), [texts_whole(BOX)]))

# Long texts and scroll bars.
ECHO = "Długość fali"
ROWS.append(Row(
    "wavelength_long_echo_scroll_bar",
    "A window shows a horizontal scroll bar exactly when a text does not fit, and scrolling "
    "reaches the end of the text.",
    [open_tool(WAVELENGTH), type_into(WAVELENGTH, "1234567890,123456789"),
     click_unit(WAVELENGTH, "mm"), keys("Return"),
     check("the echo ends in ' m'", lambda p: None if p.result(WAVELENGTH, ECHO).endswith(" m")
           else p.result(WAVELENGTH, ECHO))],
    [needs_bar(WAVELENGTH, ECHO), bar_exactly_when_needed(WAVELENGTH),
     scrolls_to_end(WAVELENGTH, ECHO),
     resize_by(WAVELENGTH, 400), bar_exactly_when_needed(WAVELENGTH),
     resize_by(WAVELENGTH, -400), needs_bar(WAVELENGTH, ECHO),
     bar_exactly_when_needed(WAVELENGTH)]))

ROWS.append(Row(
    "wavelength_longest_echo_scrolls_to_end",
    "The longest echo the wavelength window writes (its input of thousands of digits) can be "
    "scrolled to its end.",
    [open_tool(WAVELENGTH), set_text(WAVELENGTH, "0," + "0" * 5000 + "7e4999",
                                     "'0,' + 5000 zeros + '7e4999'"),
     click_unit(WAVELENGTH, "mm"), keys("Return"),
     check("the echo ends in '7E-5 m'",
           lambda p: None if p.result(WAVELENGTH, ECHO).endswith(" mm = 7E-5 m")
           else p.result(WAVELENGTH, ECHO)[-30:])],
    [needs_bar(WAVELENGTH, ECHO), bar_exactly_when_needed(WAVELENGTH),
     scrolls_to_end(WAVELENGTH, ECHO)]))

ROWS.append(Row(
    "frequency_longest_texts_scroll_when_narrowed",
    "The frequency window's longest texts fit at its own size with no scroll bar; narrowed below "
    "them, it shows one, and scrolling reaches their end.",
    [open_tool(FREQUENCY), type_into(FREQUENCY, "0,000999999999999999"),
     click_unit(FREQUENCY, "GHz"), keys("Return"),
     result_is(FREQUENCY, "Częstotliwość", "999,999999999999 kHz")],
    [bar_exactly_when_needed(FREQUENCY),
     resize_by(FREQUENCY, -150), needs_bar(FREQUENCY, "Częstotliwość"),
     bar_exactly_when_needed(FREQUENCY), scrolls_to_end(FREQUENCY, "Częstotliwość"),
     resize_by(FREQUENCY, 150), bar_exactly_when_needed(FREQUENCY)]))

# The message box's own width.
for title, tag in [(FREQUENCY, "frequency"), (WAVELENGTH, "wavelength")]:
    ROWS.append(Row(
        f"box_shows_its_title_{tag}",
        "The failure message box is wide enough for its title bar to show the application "
        "title in full.",
        fail_in(title), [box_title_fits()]))

# The "." separator of the C locale.
ROWS.append(Row(
    "c_locale_reads_point",
    "Under a locale whose decimal separator is '.', the frequency window reads and writes "
    "numbers with '.'.",
    [open_tool(FREQUENCY), type_into(FREQUENCY, "14.2"), click_unit(FREQUENCY, "MHz"),
     keys("Return")],
    # 3e8 / 14.2e6 = 21.126760563380..., stored in a six-byte real: its
    # first eleven digits are exact whatever the last ones round to.
    [result_is(FREQUENCY, "Częstotliwość", "14.2 MHz"),
     check("the wavelength reads 21.1267605633... m with a '.'",
           lambda p: None if re.fullmatch(r"21\.1267605633\d* m",
                                          p.result(FREQUENCY, "Długość fali"))
           else p.result(FREQUENCY, "Długość fali"))],
    fresh=True, locale="C.UTF-8"))


# --- the runner ----------------------------------------------------------------


def baseline(p):
    """Back to the main menu alone and active: tool windows restored and
    closed. A message box left open means the program needs a new start."""
    if p.box() is not None:
        raise d.Failure("a message box is still open")
    if d.minimised(p.window(MAIN)):
        restore(MAIN).run(p)
    for title in (FREQUENCY, WAVELENGTH, BANDS, ABOUT):
        window = p.ids.get(title)
        if window is None:
            continue
        if d.minimised(window):
            restore(title).run(p)
        if d.viewable(window):
            d.close(window)
            p.wait_hidden(title)
    if not main_stays_active(p):
        click_window(MAIN).run(p)
        if not main_stays_active(p):
            raise d.Failure(f"the main menu does not stay active: {p.describe_active()}")


def main_stays_active(p, quiet=0.3):
    """Whether the main menu is the active window and has stayed so for
    QUIET seconds (a window manager may still be moving the activation
    after a window closed), within QUICK seconds."""
    main = p.window(MAIN)
    deadline = time.monotonic() + s.QUICK
    since = None
    while time.monotonic() < deadline:
        if d.root_active() == main:
            since = since or time.monotonic()
            if time.monotonic() - since >= quiet:
                return True
        else:
            since = None
        time.sleep(0.05)
    return False


class Tee(io.TextIOBase):
    def __init__(self, *streams):
        self.streams = streams

    def write(self, text):
        for stream in self.streams:
            stream.write(text)
        return len(text)

    def flush(self):
        for stream in self.streams:
            stream.flush()


def run_table(exe, results, only):
    os.makedirs(results, exist_ok=True)
    rows = [row for row in ROWS if not only or row.name in only]
    unknown = set(only) - {row.name for row in ROWS}
    if unknown:
        print(f"scenarios: no rows {sorted(unknown)}", file=sys.stderr)
        return 2
    for name in os.listdir(results):  # no verdict of an earlier run may stand
        if name.endswith((".verdict", ".log")):
            os.remove(os.path.join(results, name))
    program_log_path = os.path.join(results, "program.log")
    program_log = open(program_log_path, "w")
    wm = d.wm_name()
    program = None
    passed = failed = 0
    start_all = time.monotonic()
    for row in rows:
        buffer = io.StringIO()
        verdict = "fail"
        log_start = program_log.tell()
        started = time.monotonic()
        with contextlib.redirect_stdout(Tee(buffer, sys.__stdout__)):
            print(f"== {row.name} (under {wm}, {row.locale})")
            print(f"rule: {row.rule}")
            spy = None
            try:
                fresh = (row.fresh or program is None or not program.alive()
                         or program.locale != row.locale)
                if not fresh:
                    try:
                        baseline(program)
                    except d.Failure as error:
                        d.log(f"starting anew: {error}")
                        fresh = True
                if fresh:
                    if program is not None:
                        program.stop()
                    program = None
                    program = s.Program(exe, row.locale, program_log)
                    program.start()
                spy = d.ActiveSpy()
                for kind, steps in (("step", row.steps), ("then", row.holds)):
                    for step in steps:
                        print(f"{kind}: {step}", flush=True)
                        step.run(program)
                verdict = "pass"
            except Exception as error:  # the row fails; the table goes on
                print(f"FAIL: {error}")
                if not isinstance(error, d.Failure):
                    traceback.print_exc(file=sys.stdout)
            finally:
                if spy is not None:
                    known = {w: t for t, w in program.ids.items()} if program else {}
                    names = [known.get(w) or ("none" if w == 0 else
                                              d.title(w) or f"{hex(w)} (closed since)")
                             for w in spy.values()]
                    spy.close()
                    print("_NET_ACTIVE_WINDOW went: " + " -> ".join(names))
                if program is not None:
                    program.after_row()
                    if verdict == "fail" and program.alive():
                        program.stop()
                        program = None
                program_log.flush()
                with open(program_log_path) as log:
                    log.seek(log_start)
                    output = log.read()
                if output.strip():
                    print("program output:\n" + output.rstrip())
                print(f"{verdict.upper()} in {time.monotonic() - started:.1f} s")
        with open(os.path.join(results, row.name + ".log"), "w") as out:
            out.write(buffer.getvalue())
        with open(os.path.join(results, row.name + ".verdict"), "w") as out:
            out.write(verdict + "\n")
        passed += verdict == "pass"
        failed += verdict == "fail"
    if program is not None:
        program.stop()
    program_log.close()
    print(f"scenarios under {wm}: {passed} passed, {failed} failed in "
          f"{time.monotonic() - start_all:.1f} s")
    return 0


def show_verdict(results, name):
    log = os.path.join(results, name + ".log")
    verdict = os.path.join(results, name + ".verdict")
    if os.path.exists(log):
        print(open(log).read(), end="")
    if not os.path.exists(verdict):
        print(f"scenarios: no verdict for {name} in {results}: the table did not run it")
        return 1
    return 0 if open(verdict).read().strip() == "pass" else 1


def stopped(number, _frame):
    """A table stopped from outside says so, instead of vanishing."""
    print(f"scenarios: stopped by {signal.Signals(number).name}", file=sys.__stderr__, flush=True)
    sys.exit(128 + number)


def main(argv):
    for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(number, stopped)
    if argv[:1] == ["--list"]:
        names = [row.name for row in ROWS]
        if len(set(names)) != len(names):
            print("scenarios: two rows share a name", file=sys.stderr)
            return 2
        print("\n".join(names))
        return 0
    if len(argv) >= 4 and argv[0] == "--run" and argv[2] == "--results":
        return run_table(os.path.abspath(argv[1]), argv[3], argv[4:])
    if len(argv) == 3 and argv[0] == "--verdict":
        return show_verdict(argv[1], argv[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
