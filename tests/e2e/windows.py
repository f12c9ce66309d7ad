"""The program's windows as a user meets them, and what the tests expect.

A Program is one run of the executable on the test session's X server: its
windows are found by their exact titles among the program's own X windows,
and their controls through AT-SPI. Its methods are what a user does (real
clicks and keys through xdotool, the title bar's buttons through the window
manager) and what must then hold, read through AT-SPI, the X properties the
window manager keeps, and screenshots. Waits are bounded and poll what can
be seen; `settle()` is the one fixed pause, for the absence of a change.
"""

import csv
import pathlib
import subprocess
import time

import desktop as d
import harness

MAIN = "Falomir"
FREQUENCY = "Znana częstotliwość"
WAVELENGTH = "Znana długość fali"
BANDS = "Podzial metryczny fal"
ABOUT = "O mnie"
BOX = "falomir"  # the message box: the application title

UNITS = {FREQUENCY: ("Hz", "kHz", "MHz", "GHz"), WAVELENGTH: ("mm", "cm", "m", "km")}
PROMPT = {FREQUENCY: "Podaj częstotliwość", WAVELENGTH: "Podaj długość fali"}
OK = {FREQUENCY: "OK", WAVELENGTH: "O K"}
MESSAGE = {FREQUENCY: "błąd", WAVELENGTH: "BŁĄD !!!"}
LINES = {
    FREQUENCY: "Znam częstotliwość i chcę obliczyć długość fali.",
    WAVELENGTH: "Znam długość fali i chcę obliczyć częstotliwość.",
    BANDS: "Chcę zobaczyć podział metryczny fal.",
}
# The main menu's way to each tool: its line, or the "O mnie" button.
OPENER = {**{title: ("label", line) for title, line in LINES.items()},
          ABOUT: ("push button", "O mnie")}

POLISH = "pl_PL.UTF-8"
QUICK = 3.0  # seconds for a state that should already hold or follow at once
BUTTON_ROLES = {"push button", "radio button", "check box"}
# Roles a click may not land on when it only means to activate a window.
LIVE_ROLES = {"push button", "radio button", "text", "list", "list item", "label", "scroll bar",
              "check box", "menu", "menu item"}


def _table(name):
    """Rows of a tab-separated file of tests/data as dicts; a field's outer
    spaces are part of its text."""
    path = pathlib.Path(__file__).resolve().parents[1] / "data" / name
    with open(path, encoding="utf-8", newline="") as data:
        return list(csv.DictReader(data, delimiter="\t", quoting=csv.QUOTE_NONE))


CALCULATOR_BANDS = _table("calculator_bands.tsv")
REFERENCE_BANDS = _table("reference_bands.tsv")


def calculator_band(hz):
    """The band texts the calculators show for a frequency of HZ."""
    rows = [row for row in CALCULATOR_BANDS
            if float(row["lower_hz"]) < hz <= float(row["upper_hz"])]
    assert len(rows) == 1, f"{len(rows)} bands hold {hz} Hz"
    return rows[0]


def settle():
    """The one fixed wait: long enough for a window manager's activation
    round trip (a few tens of milliseconds here) to have happened, where the
    rule is that nothing changes and so nothing can be waited on."""
    time.sleep(0.5)


def expect(what, probe, timeout=QUICK):
    """Polls PROBE (returning None when WHAT holds, else what it saw) for a
    short while; fails with the last thing seen."""
    seen = [None]

    def holds():
        seen[0] = probe()
        return seen[0] is None
    try:
        d.wait_until(what, holds, timeout)
    except d.Timeout:
        raise d.Failure(f"{what}: {seen[0]}") from None


def expect_stays(what, probe):
    """WHAT, which must not change, holds once the window manager has had
    time to do whatever it does, and still holds then."""
    settle()
    seen = probe()
    if seen is not None:
        raise d.Failure(f"{what} (after a pause): {seen}")


def centre(box):
    x, y, w, h = box
    return x + w // 2, y + h // 2


def shown_down(node):
    """For a button (push, radio, check box), a probe of whether it shows
    itself pressed; None for any other control, which shows no press."""
    if node.getRoleName() not in BUTTON_ROLES:
        return None
    return lambda: d.has_state(node, d.atspi().STATE_PRESSED)


def inside(point, box):
    x, y, w, h = box
    return x <= point[0] < x + w and y <= point[1] < y + h


class Program:
    """One run of the program, in one locale, with its output appended to
    the file LOG. A wait fails at once, with that output, if it ends."""

    def __init__(self, exe, locale, log):
        self.locale = locale
        self.proc = harness.Process("the program", [exe], log, env=d.locale_env(locale))
        self.ids = {}
        self._frames = {}
        self._controls = {}
        self.cleanups = []
        try:
            self.wait_shown(MAIN)
            self.app = d.application(self.proc.pid)
            self.wait_active(MAIN, d.TIMEOUT)
        except BaseException:
            self.stop()
            raise

    # --- life -------------------------------------------------------------

    def alive(self):
        return self.proc.poll() is None

    def stop(self):
        self.after_row()
        self.proc.stop(grace=0)

    def after_row(self):
        while self.cleanups:
            self.cleanups.pop()()

    def ended(self, how):
        d.ended(self.proc, how)

    # --- X windows --------------------------------------------------------

    def shown(self, title):
        """The program's mapped windows titled exactly TITLE."""
        return d.shown(title, self.proc.pid)

    def wait_shown(self, title, timeout=d.TIMEOUT):
        """Waits until TITLE is shown and in its place: the program places a
        window anew once the window manager's frame is known, so a click
        aimed before that may miss."""
        windows = d.wait_until(f'"{title}" to be shown', lambda: self.shown(title), timeout,
                               watch=[self.proc])
        if len(windows) != 1:
            raise d.Failure(f'{len(windows)} windows "{title}" shown, expected one')
        window = self.ids[title] = windows[0]
        last = [None]

        def placed():
            now = d.frame_extents(window) and d.client_geometry(window)
            held, last[0] = now is not None and now == last[0], now
            return held
        d.wait_until(f'"{title}" to keep its place', placed, timeout, interval=0.1,
                     watch=[self.proc])
        return window

    def window(self, title):
        """The X window of TITLE, shown now or before (the program never
        destroys its windows)."""
        if title not in self.ids:
            self.wait_shown(title, QUICK)
        return self.ids[title]

    def box(self):
        boxes = self.shown(BOX)
        return boxes[0] if len(boxes) == 1 else None

    def wait_hidden(self, title):
        window = self.window(title)
        d.wait_until(f'"{title}" to be hidden', lambda: not d.viewable(window), QUICK)

    def describe_active(self):
        active = d.active_window()
        return "none" if active is None else f'{d.title(active)!r} ({hex(active)})'

    def wait_active(self, title, timeout=QUICK):
        """Waits until the window manager calls TITLE active and the program
        has taken the activation in (what it does on activation is done)."""
        window = self.wait_shown(title) if title not in self.ids else self.ids[title]
        try:
            d.wait_active(window, title, timeout)
        except d.Timeout:
            raise d.Failure(f'"{title}" is not the active window; active: '
                            f"{self.describe_active()}") from None
        active = d.atspi().STATE_ACTIVE
        d.wait_until(f'the program to take "{title}" as active',
                     lambda: d.has_state(self.frame(title), active), timeout)

    def stays_active(self, title):
        expect_stays(f'"{title}" is still the active window',
                     lambda: None if d.active_window() == self.window(title)
                     else f"active: {self.describe_active()}")

    def outer(self, title):
        return d.outer_geometry(self.window(title))

    def above(self, title):
        """Outer boxes of the mapped windows stacked above TITLE."""
        order = d.stacking()
        window = self.window(title)
        higher = order[order.index(window) + 1:] if window in order else []
        return [d.outer_geometry(w) for w in higher if d.viewable(w)]

    # --- AT-SPI -----------------------------------------------------------

    def frame(self, title):
        if title == BOX:  # a new box each time
            return d.frame(self.app, title, ("alert", "dialog"))
        if title not in self._frames:
            # The About window is a dialog to a screen reader, which then
            # reads its text as it opens.
            roles = ("dialog",) if title == ABOUT else ("frame",)
            self._frames[title] = d.frame(self.app, title, roles)
        return self._frames[title]

    def control(self, title, role, name=None, description=None):
        key = (title, role, name, description)
        if key not in self._controls:
            self._controls[key] = d.find(self.frame(title), role, name, description)
        return self._controls[key]

    def edit(self, title):
        return self.control(title, "text", PROMPT[title])

    def input_text(self, title):
        return d.text_of(self.edit(title))

    def result(self, title, line):
        return d.text_of(self.control(title, "label", description=line))

    def checked_unit(self, title):
        checked = [unit for unit in UNITS[title]
                   if d.has_state(self.control(title, "radio button", unit),
                                  d.atspi().STATE_CHECKED)]
        return checked[0] if len(checked) == 1 else (checked or None)

    def focused(self, title):
        """Role and name of the control of TITLE that has the keyboard focus."""
        focused = d.atspi().STATE_FOCUSED
        for node in d.descendants(self.frame(title)):
            if d.has_state(node, focused):
                return node.getRoleName(), node.name
        return None

    def viewport(self, title):
        """The scroll area's viewport and the client widget inside it."""
        area = self.frame(title)[0]
        viewport = area[0]
        return viewport, viewport[0]

    def labels(self, title):
        _, client = self.viewport(title)
        return [node for node in d.descendants(client) if node.getRoleName() == "label"]

    def scroll_bar(self, title, horizontal=True):
        """The window's own horizontal (or vertical) scroll bar if it is
        showing; the band list's bar is the list's, not the window's."""
        showing = d.atspi().STATE_SHOWING
        area = self.frame(title)[0]
        viewport = area[0]
        for child in area:
            if child is None or child == viewport:
                continue
            for node in [child, *d.descendants(child)]:
                if node.getRoleName() != "scroll bar":
                    continue
                _, _, w, h = d.extents(node)
                if (w > h) == horizontal and d.has_state(node, showing):
                    return node
        return None

    def blank_point(self, title):
        """A point of TITLE's client area on the screen that no other window
        covers and no control takes a click on."""
        x0, y0, width, height = d.client_geometry(self.window(title))
        covered = self.above(title)
        live = [d.extents(node) for node in d.descendants(self.frame(title))
                if node.getRoleName() in LIVE_ROLES]
        for y in range(y0 + 4, y0 + height - 3, 6):
            for x in range(x0 + 4, x0 + width - 3, 6):
                point = (x, y)
                if any(inside(point, box) for box in covered + live):
                    continue
                return point
        raise d.Failure(f'no part of "{title}" is uncovered and free of controls')

    def click_node(self, title, node):
        """A real click on NODE of window TITLE, which must be uncovered; on a
        button, held until the button shows itself down."""
        point = centre(d.extents(node))
        if any(inside(point, box) for box in self.above(title)):
            raise d.Failure(f'{node.name!r} of "{title}" is covered by another window')
        d.click_screen(*point, until=shown_down(node))

    # --- what the user does -------------------------------------------------

    def open_tool(self, title):
        """Opens TITLE from the main menu with a real click on its line or
        button, bringing the main menu forward first if that is covered."""
        node = self.control(MAIN, *OPENER[title])
        if any(inside(centre(d.extents(node)), box) for box in self.above(MAIN)):
            self.click_window(MAIN)
        self.click_node(MAIN, node)
        self.wait_shown(title)
        self.wait_active(title)

    def click_window(self, title):
        """A click on a free spot of TITLE, which makes it active."""
        d.click_screen(*self.blank_point(title))
        self.wait_active(title)

    def click(self, title, role, name):
        self.click_node(title, self.control(title, role, name))

    def click_unit(self, title, unit):
        self.click(title, "radio button", unit)

    def click_ok(self, title):
        self.click(title, "push button", OK[title])

    def click_edit(self, title, left=False):
        """A click into the input box, right of any text, or (LEFT) near its
        left end: a second click at the same spot soon after the first would
        be a double click, which selects a word."""
        x, y, w, h = d.extents(self.edit(title))
        d.click_screen(x + 12 if left else x + w - 4, y + h // 2)

    def type_into(self, title, text):
        """Clicks into the input box, selects what is there (Ctrl+A) and types TEXT."""
        self.click_edit(title)
        d.key("ctrl+a")
        d.type_text(text)
        d.wait_until(f"{text!r} in the input box", lambda: self.input_text(title) == text, QUICK)

    def set_text(self, title, text):
        """Sets the input box's text through AT-SPI, as a screen reader's
        editing does (texts too long to type)."""
        self.edit(title).queryEditableText().setTextContents(text)
        d.wait_until("the text in the input box", lambda: self.input_text(title) == text, QUICK)

    def move(self, title, x, y):
        d.run("xdotool", "windowmove", str(self.window(title)), str(x), str(y))
        d.wait_until(f'"{title}" to move', lambda: abs(self.outer(title)[0] - x) <= 12, QUICK)

    def resize(self, title, width, height):
        """Sets the client size, as dragging the frame's corner does."""
        window = self.window(title)
        d.run("xdotool", "windowsize", str(window), str(width), str(height))
        d.wait_until(f'"{title}" at {width} x {height}',
                     lambda: d.client_geometry(window)[2:] == (width, height), QUICK)

    def resize_by(self, title, extra):
        """Widens (or narrows) the client area by EXTRA pixels."""
        _, _, w, h = d.client_geometry(self.window(title))
        self.resize(title, w + extra, h)

    def minimise(self, title):
        d.minimise(self.window(title))
        d.wait_until(f'"{title}" to be minimised', lambda: d.minimised(self.window(title)),
                     QUICK)

    def restore(self, title):
        """Picks the window from the taskbar (_NET_ACTIVE_WINDOW from a pager)."""
        window = self.window(title)
        d.activate(window)
        d.wait_until(f'"{title}" to be restored',
                     lambda: not d.minimised(window) and d.viewable(window), QUICK)

    def enlarge(self, title, state, on=True):
        """Puts TITLE in STATE (d.MAXIMISED, d.FULL_SCREEN; ON false: takes
        it out of it) and waits until the window manager says so and the
        size has come with it: the whole width of the screen, or less."""
        window = self.window(title)
        width, _ = d.screen_size()
        d.set_state(window, state, on)
        d.wait_until(f'"{title}" {"in" if on else "out of"} {"/".join(state)}',
                     lambda: d.in_state(window, state) == on
                     and (self.outer(title)[2] == width) == on, QUICK)

    def close_box(self, title):
        d.close(self.window(title))

    def press_action(self, title, role, name):
        """A screen reader's press on a control, which needs no visible window."""
        d.act(self.control(title, role, name), "Press")

    def start_other_application(self):
        """Starts another program's window (xmessage) at the screen's
        top-left corner, away from ours; returns its X window once it is
        framed. It ends after the test."""
        other = subprocess.Popen(["xmessage", "-geometry", "+0+0", "inna aplikacja"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def end():
            other.kill()
            other.wait()
        self.cleanups.append(end)

        def window():
            out = d.run("xdotool", "search", "--onlyvisible", "--class", "xmessage",
                        check=False)
            return [int(w) for w in out.split()]
        found = d.wait_until("the other application's window", window)[0]
        d.wait_until("the other window to be framed", lambda: d.frame_extents(found), QUICK)
        return found

    def click_other_application(self, window):
        """A click on the other application's WINDOW, which makes it active."""
        x, y, w, _ = d.client_geometry(window)
        d.click_screen(x + w // 2, y + 4)
        d.wait_until("the other application to be active", lambda: d.active_window() == window,
                     QUICK)

    def other_application(self):
        """Starts another program's window away from ours, clicks on it and
        waits until it is the active window."""
        self.click_other_application(self.start_other_application())

    # --- the message box ----------------------------------------------------

    def fail_in(self, title, text="abc"):
        """A failing run: TEXT typed, km or MHz checked, Enter in the input
        box; the box is then open."""
        self.open_tool(title)
        self.type_into(title, text)
        self.click_unit(title, "MHz" if title == FREQUENCY else "km")
        self.click_edit(title)
        d.key("Return")
        self.box_shows(MESSAGE[title])

    def box_shows(self, text):
        """The message box is open and active, and shows TEXT."""
        box = d.wait_until("the message box", self.box)
        d.wait_until("the message box to be active", lambda: d.active_window() == box, QUICK)
        frame = self.frame(BOX)

        def label():
            return next((node for node in d.descendants(frame)
                         if node.getRoleName() == "label" and node.name == text), None)
        d.wait_until(f"{text!r} in the box", label, QUICK)

    def dismiss_box(self, how):
        """Dismisses the open message box by Enter, Esc, a click on its OK or
        its close box, and waits until it is gone."""
        box = self.box()
        if box is None:
            raise d.Failure("no message box to dismiss")
        if how == "Enter":
            d.key("Return")
        elif how == "Esc":
            d.key("Escape")
        elif how == "OK":
            ok = d.find(self.frame(BOX), "push button", "OK")
            d.click_screen(*centre(d.extents(ok)), until=shown_down(ok))
        elif how == "close box":
            d.close(box)
        else:
            raise ValueError(how)
        d.wait_until("the message box to close", lambda: not d.viewable(box), QUICK)

    # --- what must hold -------------------------------------------------------

    def expect_unit(self, title, unit):
        expect(f'"{unit}" is the checked unit of "{title}"',
               lambda: None if self.checked_unit(title) == unit
               else f"checked: {self.checked_unit(title)}")

    def unit_stays(self, title, unit):
        expect_stays(f'"{unit}" is still the checked unit of "{title}"',
                     lambda: None if self.checked_unit(title) == unit
                     else f"checked: {self.checked_unit(title)}")

    def expect_focus(self, title, role, name):
        expect(f'the focus is on {role} "{name}" of "{title}"',
               lambda: None if self.focused(title) == (role, name)
               else f"focus on {self.focused(title)}")

    def expect_focus_in_edit(self, title):
        self.expect_focus(title, "text", PROMPT[title])

    def expect_selection(self, title, whole, stays=False):
        """The input box's text is wholly selected (WHOLE) or not selected at
        all; with STAYS, also once the window manager is done."""
        def probe():
            edit = self.edit(title)
            length = len(d.text_of(edit))
            spans = [s for s in d.selections(edit) if s[0] != s[1]]
            if whole:
                return None if length and spans == [(0, length)] else \
                    f"selection {spans} of {length}"
            return None if not spans else f"selection {spans} of {length}"
        text = "all the input text is selected" if whole else "no input text is selected"
        (expect_stays if stays else expect)(f'{text} in "{title}"', probe)

    def expect_result(self, title, line, text):
        expect(f'the line "{line}" of "{title}" reads {text!r}',
               lambda: None if self.result(title, line) == text
               else f"reads {self.result(title, line)!r}")

    def expect_minimised(self, *titles):
        def probe():
            not_yet = [t for t in titles if not d.minimised(self.window(t))]
            return None if not not_yet else f"not minimised: {not_yet}"
        expect(f"minimised: {', '.join(titles)}", probe)

    def expect_restored(self, *titles):
        def probe():
            still = [t for t in titles
                     if d.minimised(self.window(t)) or not d.viewable(self.window(t))]
            return None if not still else f"not restored: {still}"
        expect(f"restored and shown: {', '.join(titles)}", probe)

    # --- back to the start -----------------------------------------------------

    def baseline(self):
        """Back to the main menu alone and active: tool windows restored and
        closed. A message box left open means the program needs a new start."""
        if self.box() is not None:
            raise d.Failure("a message box is still open")
        if d.minimised(self.window(MAIN)):
            self.restore(MAIN)
        for title in (FREQUENCY, WAVELENGTH, BANDS, ABOUT):
            window = self.ids.get(title)
            if window is None:
                continue
            if d.minimised(window):
                self.restore(title)
            if d.viewable(window):
                d.close(window)
                self.wait_hidden(title)
        if not self._main_stays_active():
            self.click_window(MAIN)
            if not self._main_stays_active():
                raise d.Failure(f"the main menu does not stay active: {self.describe_active()}")

    def _main_stays_active(self, quiet=0.3):
        """Whether the main menu is the active window and has stayed so for
        QUIET seconds (a window manager may still be moving the activation
        after a window closed), within QUICK seconds."""
        main = self.window(MAIN)
        deadline = time.monotonic() + QUICK
        since = None
        while time.monotonic() < deadline:
            if d.active_window() == main:
                since = since or time.monotonic()
                if time.monotonic() - since >= quiet:
                    return True
            else:
                since = None
            time.sleep(0.05)
        return False
