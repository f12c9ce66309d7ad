"""Driving a real program on the X server from outside, as a user would.

The X side goes through xdotool, xprop and xwininfo; the screen-reader side
through AT-SPI (pyatspi), which needs the accessibility bus of the desktop
the harness started (conftest.py, or `scripts/x-session --atspi`). Every
wait is bounded, so a program that misbehaves fails the test instead of
hanging it.
"""

import contextlib
import os
import re
import subprocess
import sys
import time

import harness
from harness import Failure, Timeout  # noqa: F401 (the tests' own names for them)

TIMEOUT = harness.LIMIT  # seconds for any single thing to happen on screen


def log(*args):
    print("e2e:", *args, flush=True)


def fail(message):
    """Ends a script that drives the program (not a test) with status 1."""
    print(f"e2e: FAIL: {message}", file=sys.stderr, flush=True)
    sys.exit(1)


def run(*args, check=True):
    result = subprocess.run(args, capture_output=True, text=True, timeout=TIMEOUT)
    if check and result.returncode != 0:
        raise Failure(f"{' '.join(args)} failed: {result.stderr.strip()}")
    return result.stdout


def locale_env(name, base=None):
    """The environment with every locale category set to NAME."""
    env = dict(os.environ if base is None else base, LC_ALL=name, LANG=name)
    env.pop("LANGUAGE", None)
    return env


@contextlib.contextmanager
def running(exe, env=None, args=(), log=None):
    """The program EXE started with ENV, its output in LOG (or the caller's);
    it is stopped (if still running) on the way out, whatever happened
    inside."""
    proc = harness.Process("the program", [exe, *args], log, env=env)
    try:
        yield proc
    finally:
        proc.stop(grace=0)


def ended(proc, how, timeout=TIMEOUT):
    """Waits for PROC to end after HOW; fails unless it ended with status 0."""
    try:
        status = proc.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        raise Failure(f"{how} did not end the program")
    if status != 0:
        raise Failure(f"{how} ended the program with status {status}")


def wait_until(what, probe, timeout=TIMEOUT, interval=0.05, watch=()):
    """Calls probe until it returns something true, and returns that; AT-SPI
    events that arrive meanwhile are delivered (harness.wait_until)."""
    return harness.wait_until(what, probe, timeout, interval=interval, watch=watch, between=pump)


# --- X11 ------------------------------------------------------------------


def screen_size():
    match = re.search(r"dimensions:\s+(\d+)x(\d+) pixels", run("xdpyinfo"))
    return int(match.group(1)), int(match.group(2))


def title(window):
    out = run("xprop", "-id", str(window), "_NET_WM_NAME", check=False)
    match = re.search(r'= "(.*)"$', out.strip())
    return match.group(1) if match else None


def mapped(pid):
    """The mapped windows of process PID (a popup menu among them)."""
    out = run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), check=False)
    return [int(w) for w in out.split()]


def shown(title_, pid):
    """The mapped windows of process PID titled exactly TITLE_: of the
    window manager's clients (one read of the root window, and one of each
    client), not a walk of the whole window tree, which takes a round trip
    for every window and seconds on a busy machine."""
    out = run("xprop", "-root", "_NET_CLIENT_LIST", check=False)
    hits = []
    for window in (_window_ids(out) if "window id" in out else []):
        props = run("xprop", "-id", str(window), "_NET_WM_PID", "_NET_WM_NAME", check=False)
        owner = re.search(r"_NET_WM_PID\(CARDINAL\) = (\d+)", props)
        name = re.search(r'_NET_WM_NAME\(UTF8_STRING\) = "(.*)"$', props, re.MULTILINE)
        if owner and int(owner.group(1)) == pid and name and name.group(1) == title_ \
                and viewable(window):
            hits.append(window)
    return hits


def wait_window(title_, pid, watch=()):
    """The one mapped window of process PID titled TITLE_, once it is there;
    fails at once if a process of WATCH (the program) ends first."""
    windows = wait_until(f'a visible window "{title_}"', lambda: shown(title_, pid),
                         watch=watch)
    if len(windows) != 1:
        raise Failure(f'{len(windows)} visible windows "{title_}", expected one')
    return windows[0]


def viewable(window):
    return "IsViewable" in run("xwininfo", "-id", str(window), check=False)


def wait_hidden(window, title_):
    wait_until(f'window "{title_}" to be hidden', lambda: not viewable(window))


def _window_ids(text):
    return [int(w, 16) for w in re.findall(r"0x[0-9a-fA-F]+", text.split("=", 1)[-1])]


def active_window():
    """The window the window manager calls active (_NET_ACTIVE_WINDOW), or
    None when it names none."""
    out = run("xprop", "-root", "_NET_ACTIVE_WINDOW", check=False)
    ids = _window_ids(out) if "window id" in out else []
    return ids[0] if ids and ids[0] != 0 else None


def wait_active(window, title_, timeout=TIMEOUT):
    wait_until(f'window "{title_}" to be the active window', lambda: active_window() == window,
               timeout)


def client_geometry(window):
    """Left, top (on the screen), width and height of the window's client area."""
    # xwininfo, not xdotool getwindowgeometry: the latter counts a
    # reparenting window manager's frame offset twice.
    info = run("xwininfo", "-id", str(window))

    def field(label):
        return int(re.search(rf"{label}:\s+(-?\d+)", info).group(1))

    return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
            field("Height"))


def frame_extents(window):
    """Left, right, top and bottom widths of the window manager's frame."""
    out = run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
    numbers = re.findall(r"\d+", out.split("=", 1)[-1])
    if len(numbers) != 4:
        return None
    return tuple(int(n) for n in numbers)


def outer_geometry(window):
    """Left, top, width and height of the window with its frame."""
    extents = wait_until("the window manager's frame", lambda: frame_extents(window))
    left, right, top, bottom = extents
    x, y, width, height = client_geometry(window)
    return x - left, y - top, width + left + right, height + top + bottom


def stacking():
    """The managed windows, bottom first (_NET_CLIENT_LIST_STACKING)."""
    return _window_ids(run("xprop", "-root", "_NET_CLIENT_LIST_STACKING"))


def minimised(window):
    """Whether the window is iconic (ICCCM WM_STATE)."""
    return "Iconic" in run("xprop", "-id", str(window), "WM_STATE", check=False)


HAND = 0.1  # seconds a hand holds the mouse button down in a click


def click_screen(x, y, button=1, until=None):
    """A click at X, Y of the screen, held down as long as a hand holds it
    (HAND) and, when UNTIL is given, until UNTIL() says the control under the
    pointer shows the press. A press and release with no time between is not
    a click a hand makes, and a window manager may lose it: just after it
    frames a window, xfwm4 holds the press for its click-to-focus and hands
    it on some milliseconds later, when it has already taken the release
    itself, so the program would see the press and never the release."""
    run("xdotool", "mousemove", str(x), str(y))
    run("xdotool", "mousedown", str(button))
    try:
        time.sleep(HAND)
        if until is not None:
            wait_until("the press to reach the control", until)
    finally:
        run("xdotool", "mouseup", str(button))


def key(*names):
    for name in names:
        run("xdotool", "key", "--clearmodifiers", name)
        time.sleep(0.05)


def type_text(text):
    run("xdotool", "type", "--delay", "50", text)


def minimise(window):
    """What the title bar's minimise button asks of the window manager."""
    run("xdotool", "windowminimize", str(window))


# Window states as wmctrl names them, each with its _NET_WM_STATE parts.
MAXIMISED = ("maximized_vert", "maximized_horz")
FULL_SCREEN = ("fullscreen",)


def in_state(window, state):
    """Whether the window manager has the window in STATE, every part of it
    (_NET_WM_STATE)."""
    out = run("xprop", "-id", str(window), "_NET_WM_STATE", check=False)
    return all(f"_NET_WM_STATE_{part.upper()}" in out for part in state)


def set_state(window, state, on=True):
    """What the title bar's maximise button (or a full-screen key) asks of
    the window manager, a _NET_WM_STATE message; with ON false, what its
    restore button asks."""
    run("wmctrl", "-i", "-r", hex(window), "-b", ",".join(("add" if on else "remove",) + state))


def activate(window):
    """What a taskbar or pager asks when the user picks the window there."""
    run("xdotool", "windowactivate", str(window))


def close(window):
    """What the title bar's close box does: the window manager asks the
    window to close (_NET_CLOSE_WINDOW, then WM_DELETE_WINDOW)."""
    run("wmctrl", "-i", "-c", hex(window))


class ActiveSpy:
    """Records every value the root window's _NET_ACTIVE_WINDOW takes, as
    `xprop -spy` sees them, while it runs."""

    def __init__(self):
        self._proc = subprocess.Popen(["xprop", "-spy", "-root", "_NET_ACTIVE_WINDOW"],
                                      stdout=subprocess.PIPE, text=True)
        os.set_blocking(self._proc.stdout.fileno(), False)
        self._seen = []

    def values(self):
        while True:
            line = self._proc.stdout.readline()
            if not line:
                break
            ids = _window_ids(line) if "window id" in line else [0]
            self._seen.append(ids[0] if ids else 0)
        return list(self._seen)

    def close(self):
        self._proc.kill()
        self._proc.wait()
        self._proc.stdout.close()


class Image:
    """A window's pixels, as ImageMagick gives them (binary PPM)."""

    def __init__(self, ppm):
        # Magic number, comments (the window's name), width, height, maximum.
        header = re.match(rb"P6\s+(?:#[^\n]*\n\s*)*(\d+)\s+(\d+)\s+255\s", ppm)
        if header is None:
            raise Failure(f"convert gave no 8-bit PPM: {ppm[:40]!r}")
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self._pixels = ppm[header.end():]

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self._pixels[at:at + 3])


def screenshot(window):
    """The window's client area as an Image (client coordinates)."""
    dump = subprocess.run(["xwd", "-id", str(window), "-silent"], capture_output=True,
                          timeout=TIMEOUT)
    if dump.returncode != 0:
        raise Failure(f"xwd failed: {dump.stderr.decode(errors='replace').strip()}")
    ppm = subprocess.run(["convert", "xwd:-", "-alpha", "off", "-depth", "8", "ppm:-"],
                         input=dump.stdout, capture_output=True, timeout=TIMEOUT)
    if ppm.returncode != 0:
        raise Failure(f"convert failed: {ppm.stderr.decode(errors='replace').strip()}")
    return Image(ppm.stdout)


# --- AT-SPI ---------------------------------------------------------------

_atspi = None


def atspi():
    global _atspi
    if _atspi is None:
        import pyatspi  # only under an accessibility bus

        _atspi = pyatspi
    return _atspi


def pump():
    """Lets AT-SPI deliver the events that have arrived."""
    if _atspi is None:
        return
    from gi.repository import GLib

    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def listen(events):
    """Starts recording the AT-SPI events named; returns the list they go to
    and the function that stops the recording."""
    seen = []

    def record(event):
        try:
            source = event.source
            seen.append((event.type, source.name, source.description, event.any_data))
        except Exception as error:  # an object already gone
            seen.append((event.type, None, None, repr(error)))

    atspi().Registry.registerEventListener(record, *events)
    return seen, lambda: atspi().Registry.deregisterEventListener(record, *events)


def application(pid):
    """The accessible application of process PID."""
    def look():
        for app in atspi().Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:  # an application that has just gone
                continue
        return None
    return wait_until("the program on the accessibility bus", look)


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def frame(app, title_, roles=("frame",)):
    """The top-level accessible of APP named TITLE_, once it is there."""
    def look():
        for child in app:
            if child is not None and child.name == title_ and child.getRoleName() in roles:
                return child
        return None
    return wait_until(f'"{title_}" on the accessibility bus', look)


def fresh(node):
    """The node with its cached name and description dropped."""
    with contextlib.suppress(AttributeError):
        node.clear_cache()
    return node


def find(parent, role, name=None, description=None):
    """The one descendant with ROLE and, when given, NAME and DESCRIPTION."""
    hits = []
    for node in descendants(parent):
        fresh(node)
        if node.getRoleName() != role:
            continue
        if name is not None and node.name != name:
            continue
        if description is not None and node.description != description:
            continue
        hits.append(node)
    if len(hits) != 1:
        raise Failure(
            f"{len(hits)} {role} objects named {name!r} described {description!r} "
            f"in {parent.name!r}")
    return hits[0]


def text_of(node):
    """What a screen reader reads out: the Text interface, else the name."""
    fresh(node)
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return node.name


def extents(node):
    """Left, top, width and height of NODE on the screen."""
    box = fresh(node).queryComponent().getExtents(atspi().DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def has_state(node, state):
    return fresh(node).getState().contains(state)


def selections(node):
    """The selected ranges of NODE's text, as (start, end) pairs."""
    text = fresh(node).queryText()
    return [tuple(text.getSelection(i)) for i in range(text.getNSelections())]


def act(node, name):
    """Runs NODE's action NAME ("Press", "Toggle") as a screen reader does;
    returns the action's description."""
    try:
        action = node.queryAction()
    except NotImplementedError:
        raise Failure(f"{node.name!r} offers no actions")
    names = [action.getName(i) for i in range(action.nActions)]
    if name not in names:
        raise Failure(f"{node.name!r} offers {names}, not {name!r}")
    index = names.index(name)
    if not action.doAction(index):
        raise Failure(f"{name} on {node.name!r} was refused")
    return action.getDescription(index)
