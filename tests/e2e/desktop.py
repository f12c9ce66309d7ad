"""Driving a real program on the X server from outside, as a user would.

The X side goes through xdotool and xprop; the screen-reader side through
AT-SPI (pyatspi), which only works under `scripts/x-session --atspi`. Every
wait is bounded, so a program that misbehaves fails the test instead of
hanging it.
"""

import os
import re
import subprocess
import sys
import time

TIMEOUT = 10.0  # seconds for any single thing to happen on screen


class Failure(Exception):
    pass


def log(*args):
    print("e2e:", *args, flush=True)


def run(*args, check=True):
    result = subprocess.run(args, capture_output=True, text=True, timeout=TIMEOUT)
    if check and result.returncode != 0:
        raise Failure(f"{' '.join(args)} failed: {result.stderr.strip()}")
    return result.stdout


def wait_until(what, probe, timeout=TIMEOUT, interval=0.05):
    """Calls probe until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        pump()
        time.sleep(interval)


# --- X11 ------------------------------------------------------------------


def screen_size():
    match = re.search(r"dimensions:\s+(\d+)x(\d+) pixels", run("xdpyinfo"))
    return int(match.group(1)), int(match.group(2))


def visible_windows(title, pid=None):
    """Ids of the mapped windows whose title is exactly TITLE."""
    args = ["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$"]
    if pid is not None:
        args[2:2] = ["--all", "--pid", str(pid)]  # both, not either
    return [int(w) for w in run(*args, check=False).split()]


def wait_window(title, pid=None):
    windows = wait_until(f'a visible window "{title}"', lambda: visible_windows(title, pid))
    if len(windows) != 1:
        raise Failure(f'{len(windows)} visible windows "{title}", expected one')
    return windows[0]


def wait_hidden(window, title):
    def unmapped():
        info = run("xwininfo", "-id", str(window), check=False)
        return "IsViewable" not in info
    wait_until(f'window "{title}" to be hidden', unmapped)


def active_window():
    out = run("xdotool", "getactivewindow", check=False).strip()
    return int(out) if out else None


def wait_active(window, title):
    wait_until(f'window "{title}" to be the active window', lambda: active_window() == window)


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


def click(window, x, y):
    """A left click at X, Y of the window's client area."""
    run("xdotool", "mousemove", "--window", str(window), str(x), str(y))
    run("xdotool", "click", "1")


def key(*names):
    for name in names:
        run("xdotool", "key", "--clearmodifiers", name)
        time.sleep(0.05)


def type_text(text):
    run("xdotool", "type", "--delay", "50", text)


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
    """Starts recording the AT-SPI events named; returns the list they go to."""
    seen = []

    def record(event):
        try:
            source = event.source
            seen.append((event.type, source.name, source.description, event.any_data))
        except Exception as error:  # an object already gone
            seen.append((event.type, None, None, repr(error)))

    atspi().Registry.registerEventListener(record, *events)
    return seen


def application(name):
    desktop = atspi().Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


def wait_application(name):
    return wait_until(f'the application "{name}" on the accessibility bus', lambda: application(name))


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def frame(app, title):
    for child in app:
        if child is not None and child.name == title:
            return child
    return None


def fresh(node):
    """The node with its cached name and description dropped."""
    try:
        node.clear_cache()
    except AttributeError:
        pass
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
            f"{len(hits)} {role} objects named {name!r} described {description!r} in {parent.name!r}"
        )
    return hits[0]


def text_of(node):
    """What a screen reader reads out: the Text interface, else the name."""
    fresh(node)
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return node.name


def fail(message):
    print(f"e2e: FAIL: {message}", file=sys.stderr, flush=True)
    sys.exit(1)


def program(default):
    return os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else default)
