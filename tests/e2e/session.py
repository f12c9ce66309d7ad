"""The program under test for the scenario table, and the steps and checks
its rows are made of.

A Program is one run of the executable on the X server of scripts/x-session:
its windows are found by their exact titles among the program's own X
windows, and their controls through AT-SPI. A Step is one thing a user does
or one thing that must then hold; each reads as a line of the row's log.
Waits are bounded and poll what can be seen; `settle()` is the one fixed
pause, for the absence of a change, where nothing can be waited on.
"""

import contextlib
import subprocess
import time

import desktop as d

MAIN = "Falomir"
FREQUENCY = "Znana częstotliwość"
WAVELENGTH = "Znana długość fali"
BANDS = "Podzial metryczny fal"
ABOUT = "O mnie"
BOX = "falomir"  # the message box: the application title
TOOLS = (FREQUENCY, WAVELENGTH, BANDS, ABOUT)
CALCULATORS = (FREQUENCY, WAVELENGTH)

UNITS = {FREQUENCY: ("Hz", "kHz", "MHz", "GHz"), WAVELENGTH: ("mm", "cm", "m", "km")}
PROMPT = {FREQUENCY: "Podaj częstotliwość", WAVELENGTH: "Podaj długość fali"}
OK = {FREQUENCY: "OK", WAVELENGTH: "O K"}
MESSAGE = {FREQUENCY: "błąd", WAVELENGTH: "BŁĄD !!!"}
# The main menu's way to each tool: a tool line, or "O mnie".
OPENER = {
    FREQUENCY: ("label", "Znam częstotliwość i chcę obliczyć długość fali."),
    WAVELENGTH: ("label", "Znam długość fali i chcę obliczyć częstotliwość."),
    BANDS: ("label", "Chcę zobaczyć podział metryczny fal."),
    ABOUT: ("push button", "O mnie"),
}

QUICK = 3.0  # seconds for a state that should already hold or follow at once
# Roles a click may not land on when it only means to activate a window.
LIVE_ROLES = {"push button", "radio button", "text", "list", "list item", "label", "scroll bar",
              "check box", "menu", "menu item"}


def settle():
    """The one fixed wait: long enough for a window manager's activation
    round trip (a few tens of milliseconds here) to have happened, where the
    rule is that nothing changes and so nothing can be waited on."""
    time.sleep(0.5)


def centre(box):
    x, y, w, h = box
    return x + w // 2, y + h // 2


def inside(point, box):
    x, y, w, h = box
    return x <= point[0] < x + w and y <= point[1] < y + h


class Program:
    """One run of the program, in one locale, with its output in LOG."""

    def __init__(self, exe, locale, log):
        self.exe = exe
        self.locale = locale
        self._log = log
        self._stack = contextlib.ExitStack()
        self.proc = None
        self.ids = {}
        self._frames = {}
        self._controls = {}
        self.cleanups = []

    # --- life -------------------------------------------------------------

    def start(self):
        self.proc = self._stack.enter_context(
            d.running(self.exe, d.locale_env(self.locale), stdout=self._log,
                      stderr=subprocess.STDOUT))
        main = self.wait_shown(MAIN)
        d.wait_active(main, MAIN)
        self.app = d.wait_until("the program on the accessibility bus", self._application)
        d.log(f"started {self.exe} (pid {self.proc.pid}) under {self.locale}")

    def _application(self):
        desktop = d.atspi().Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == self.proc.pid:
                    return app
            except Exception:  # an application that has just gone
                continue
        return None

    def alive(self):
        return self.proc is not None and self.proc.poll() is None

    def stop(self):
        self.after_row()
        self._stack.close()
        self.proc = None

    def after_row(self):
        while self.cleanups:
            self.cleanups.pop()()

    # --- X windows --------------------------------------------------------

    def shown(self, title):
        """The program's mapped windows titled exactly TITLE."""
        out = d.run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.proc.pid),
                    check=False)
        return [w for w in map(int, out.split()) if d.title(w) == title]

    def wait_shown(self, title, timeout=d.TIMEOUT):
        windows = d.wait_until(f'"{title}" to be shown', lambda: self.shown(title), timeout)
        if len(windows) != 1:
            raise d.Failure(f'{len(windows)} windows "{title}" shown, expected one')
        self.ids[title] = windows[0]
        return windows[0]

    def window(self, title):
        """The X window of TITLE, shown now or before (the program never
        destroys its windows)."""
        if title not in self.ids:
            self.wait_shown(title, QUICK)
        return self.ids[title]

    def wait_hidden(self, title):
        window = self.window(title)
        d.wait_until(f'"{title}" to be hidden', lambda: not d.viewable(window), QUICK)

    def wait_active(self, title):
        window = self.window(title)
        try:
            d.wait_until(f'"{title}" to be the active window', lambda: d.root_active() == window,
                         QUICK)
        except d.Failure:
            raise d.Failure(f'"{title}" is not the active window; active: {self.describe_active()}')

    def describe_active(self):
        active = d.root_active()
        return "none" if active is None else f'{d.title(active)!r} ({hex(active)})'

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
        if title not in self._frames:
            role = ("alert", "dialog") if title == BOX else ("frame",)

            def look():
                for child in self.app:
                    if child is not None and child.name == title and child.getRoleName() in role:
                        return child
                return None
            node = d.wait_until(f'"{title}" on the accessibility bus', look, QUICK)
            if title == BOX:
                return node  # a new box each time
            self._frames[title] = node
        return self._frames[title]

    def control(self, title, role, name=None, description=None):
        key = (title, role, name, description)
        if key not in self._controls:
            self._controls[key] = d.find(self.frame(title), role, name, description)
        return self._controls[key]

    def edit(self, title):
        return self.control(title, "text", PROMPT[title])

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
        """A real click on NODE of window TITLE, which must be uncovered."""
        point = centre(d.extents(node))
        if any(inside(point, box) for box in self.above(title)):
            raise d.Failure(f'{node.name!r} of "{title}" is covered by another window')
        d.click_screen(*point)

    # --- the message box ----------------------------------------------------

    def box(self):
        boxes = self.shown(BOX)
        return boxes[0] if len(boxes) == 1 else None


class Step:
    """One line of a row: something the user does, or something that must
    hold. TEXT is what the log says; RUN(program) does it."""

    def __init__(self, text, run):
        self.text = text
        self.run = run

    def __str__(self):
        return self.text


# --- what the user does -----------------------------------------------------


def open_tool(title):
    """Opens TITLE from the main menu with a real click on its line or
    button, bringing the main menu forward first if that is covered."""
    def run(p):
        role, name = OPENER[title]
        node = p.control(MAIN, role, name)
        if any(inside(centre(d.extents(node)), box) for box in p.above(MAIN)):
            d.click_screen(*p.blank_point(MAIN))
            p.wait_active(MAIN)
        p.click_node(MAIN, node)
        p.wait_shown(title)
        p.wait_active(title)
    return Step(f'open "{title}" from the main menu', run)


def click_window(title):
    def run(p):
        d.click_screen(*p.blank_point(title))
        p.wait_active(title)
    return Step(f'click on a free spot of "{title}"', run)


def click(title, role, name):
    return Step(f'click {role} "{name}" of "{title}"',
                lambda p: p.click_node(title, p.control(title, role, name)))


def click_unit(title, unit):
    return click(title, "radio button", unit)


def click_ok(title):
    return click(title, "push button", OK[title])


def click_edit(title, left=False):
    """A click into the input box, right of any text, or (LEFT) near its
    left end: a second click at the same spot soon after the first would be
    a double click, which selects a word."""
    def run(p):
        x, y, w, h = d.extents(p.edit(title))
        d.click_screen(x + 12 if left else x + w - 4, y + h // 2)
    where = " near its left end" if left else ""
    return Step(f'click into the input box of "{title}"{where}', run)


def type_into(title, text):
    """Clicks into the input box, selects what is there (Ctrl+A) and types TEXT."""
    def run(p):
        click_edit(title).run(p)
        d.key("ctrl+a")
        d.type_text(text)
        d.wait_until(f"{text!r} in the input box", lambda: d.text_of(p.edit(title)) == text,
                     QUICK)
    return Step(f'type {text!r} into the input box of "{title}"', run)


def set_text(title, text, label):
    """Sets the input box's text through AT-SPI, as a screen reader's
    editing does (texts too long to type)."""
    def run(p):
        p.edit(title).queryEditableText().setTextContents(text)
        d.wait_until("the text in the input box", lambda: d.text_of(p.edit(title)) == text, QUICK)
    return Step(f'set the input box of "{title}" to {label}', run)


def keys(*names):
    return Step("press " + ", ".join(names), lambda p: d.key(*names))


def move(title, x, y):
    def run(p):
        d.run("xdotool", "windowmove", str(p.window(title)), str(x), str(y))
        d.wait_until(f'"{title}" to move', lambda: abs(p.outer(title)[0] - x) <= 12, QUICK)
    return Step(f'move "{title}" to {x}, {y}', run)


def resize(title, width, height):
    """Sets the client size, as dragging the frame's corner does."""
    def run(p):
        window = p.window(title)
        d.run("xdotool", "windowsize", str(window), str(width), str(height))
        d.wait_until(f'"{title}" at {width} x {height}',
                     lambda: d.client_geometry(window)[2:] == (width, height), QUICK)
    return Step(f'resize "{title}" to {width} x {height}', run)


def minimise(title):
    def run(p):
        d.minimise(p.window(title))
        d.wait_until(f'"{title}" to be minimised', lambda: d.minimised(p.window(title)), QUICK)
    return Step(f'minimise "{title}"', run)


def restore(title):
    """Picks the window from the taskbar (_NET_ACTIVE_WINDOW from a pager)."""
    def run(p):
        d.activate(p.window(title))
        d.wait_until(f'"{title}" to be restored',
                     lambda: not d.minimised(p.window(title)) and d.viewable(p.window(title)),
                     QUICK)
    return Step(f'restore "{title}" from the taskbar', run)


def close_box(title):
    def run(p):
        d.close(p.window(title))
    return Step(f'close "{title}" with its close box', run)


def press_action(title, role, name):
    """A screen reader's press on a control, which needs no visible window."""
    def run(p):
        action = p.control(title, role, name).queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names or not action.doAction(names.index("Press")):
            raise d.Failure(f'{name!r} cannot be pressed through AT-SPI ({names})')
    return Step(f'press {role} "{name}" of "{title}" through AT-SPI', run)


def other_application():
    """Starts another program's window (xmessage) away from ours, clicks on
    it and waits until it is the active window."""
    def run(p):
        other = subprocess.Popen(["xmessage", "-geometry", "+0+0", "inna aplikacja"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def end():
            other.kill()
            other.wait()
        p.cleanups.append(end)

        def window():
            out = d.run("xdotool", "search", "--onlyvisible", "--class", "xmessage", check=False)
            return [int(w) for w in out.split()]
        found = d.wait_until("the other application's window", window)[0]
        x, y, w, h = d.client_geometry(found)
        d.wait_until("the other window to be framed", lambda: d.frame_extents(found), QUICK)
        d.click_screen(x + w // 2, y + 4)
        d.wait_until("the other application to be active", lambda: d.root_active() == found,
                     QUICK)
    return Step("switch to another application (an xmessage window) with a click", run)


# --- the message box --------------------------------------------------------


def box_shows(text):
    def run(p):
        box = d.wait_until("the message box", p.box)
        d.wait_until("the message box to be active", lambda: d.root_active() == box, QUICK)
        frame = p.frame(BOX)
        label = d.wait_until(f"{text!r} in the box", lambda: _label(frame, text), QUICK)
        d.log(f"box {hex(box)}: {d.text_of(label)!r}")
    return Step(f'the message box "{BOX}" shows {text!r} and is active', run)


def _label(frame, text):
    for node in d.descendants(frame):
        if node.getRoleName() == "label" and node.name == text:
            return node
    return None


def dismiss_box(how):
    """Dismisses the open message box by Enter, Esc, a click on its OK or
    its close box, and waits until it is gone."""
    def run(p):
        box = p.box()
        if box is None:
            raise d.Failure("no message box to dismiss")
        if how == "Enter":
            d.key("Return")
        elif how == "Esc":
            d.key("Escape")
        elif how == "OK":
            d.click_screen(*centre(d.extents(d.find(p.frame(BOX), "push button", "OK"))))
        elif how == "close box":
            d.close(box)
        d.wait_until("the message box to close", lambda: not d.viewable(box), QUICK)
    return Step(f"dismiss the message box by {how}", run)


# --- what must hold -------------------------------------------------------


def check(text, probe):
    """A check that polls PROBE (a function of the program returning None
    when it holds, else what it saw) for a short while."""
    def run(p):
        seen = [None]

        def holds():
            seen[0] = probe(p)
            return seen[0] is None
        try:
            d.wait_until(text, holds, QUICK)
        except d.Failure:
            raise d.Failure(f"{text}: {seen[0]}")
    return Step(text, run)


def check_stays(text, probe):
    """A check of something that must not change: it holds once the window
    manager has had time to do whatever it does, and still holds then."""
    def run(p):
        settle()
        seen = probe(p)
        if seen is not None:
            raise d.Failure(f"{text}: {seen}")
    return Step(text + " (after a pause)", run)


def unit_is(title, unit):
    return check(f'"{unit}" is the checked unit of "{title}"',
                 lambda p: None if p.checked_unit(title) == unit
                 else f"checked: {p.checked_unit(title)}")


def unit_stays(title, unit):
    return check_stays(f'"{unit}" is still the checked unit of "{title}"',
                       lambda p: None if p.checked_unit(title) == unit
                       else f"checked: {p.checked_unit(title)}")


def active(title):
    return Step(f'"{title}" is the active window', lambda p: p.wait_active(title))


def stays_active(title):
    return check_stays(f'"{title}" is still the active window',
                       lambda p: None if d.root_active() == p.window(title)
                       else f"active: {p.describe_active()}")


def focus_on(title, role, name):
    return check(f'the focus is on {role} "{name}" of "{title}"',
                 lambda p: None if p.focused(title) == (role, name)
                 else f"focus on {p.focused(title)}")


def focus_in_edit(title):
    return focus_on(title, "text", PROMPT[title])


def edit_selection(title, whole):
    """The input box's text is wholly selected (WHOLE) or not selected at all."""
    def probe(p):
        edit = p.edit(title)
        length = len(d.text_of(edit))
        spans = [s for s in d.selections(edit) if s[0] != s[1]]
        if whole:
            return None if length and spans == [(0, length)] else f"selection {spans} of {length}"
        return None if not spans else f"selection {spans} of {length}"
    text = "all the input text is selected" if whole else "no input text is selected"
    return check(f'{text} in "{title}"', probe)


def result_is(title, line, text):
    return check(f'the line "{line}" of "{title}" reads {text!r}',
                 lambda p: None if p.result(title, line) == text
                 else f"reads {p.result(title, line)!r}")


def hidden(title):
    return Step(f'"{title}" is hidden', lambda p: p.wait_hidden(title))


def stays_shown(title):
    return check_stays(f'"{title}" is still shown',
                       lambda p: None if d.viewable(p.window(title)) else "hidden")


def minimised(*titles):
    def probe(p):
        not_yet = [t for t in titles if not d.minimised(p.window(t))]
        return None if not not_yet else f"not minimised: {not_yet}"
    return check(f"minimised: {', '.join(titles)}", probe)


def restored(*titles):
    def probe(p):
        still = [t for t in titles if d.minimised(p.window(t)) or not d.viewable(p.window(t))]
        return None if not still else f"not restored: {still}"
    return check(f"restored and shown: {', '.join(titles)}", probe)


def ended(how):
    return Step(f"the program ends with status 0 ({how})", lambda p: d.ended(p.proc, how))
