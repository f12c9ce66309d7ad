"""Driving a real program on the X server from outside, as a user would.

The X side goes through xdotool and xprop; the screen-reader side through
AT-SPI (pyatspi), which only works under `scripts/x-session --atspi`. Every
wait is bounded, so a program that misbehaves fails the test instead of
hanging it.
"""

import contextlib
import os
import re
import struct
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


def locale_env(name, base=None):
    """The environment with every locale category set to NAME."""
    env = dict(os.environ if base is None else base, LC_ALL=name, LANG=name)
    env.pop("LANGUAGE", None)
    return env


@contextlib.contextmanager
def running(exe, env=None, args=(), **popen):
    """The program EXE started with ENV; it is killed (if still running) and
    waited for on the way out, whatever happened inside."""
    proc = subprocess.Popen([exe, *args], env=env, **popen)
    try:
        yield proc
    finally:
        if proc.poll() is None:
            proc.kill()
        proc.wait()


def ended(proc, how, timeout=TIMEOUT):
    """Waits for PROC to end after HOW; fails unless it ended with status 0."""
    try:
        status = proc.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        raise Failure(f"{how} did not end the program")
    if status != 0:
        raise Failure(f"{how} ended the program with status {status}")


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


def click_screen(x, y, button=1):
    """A click at X, Y of the screen."""
    run("xdotool", "mousemove", str(x), str(y))
    run("xdotool", "click", str(button))


def _window_ids(text):
    return [int(w, 16) for w in re.findall(r"0x[0-9a-fA-F]+", text.split("=", 1)[-1])]


def root_active():
    """The window the window manager calls active (_NET_ACTIVE_WINDOW), or
    None when it names none."""
    out = run("xprop", "-root", "_NET_ACTIVE_WINDOW", check=False)
    ids = _window_ids(out) if "window id" in out else []
    return ids[0] if ids and ids[0] != 0 else None


def stacking():
    """The managed windows, bottom first (_NET_CLIENT_LIST_STACKING)."""
    return _window_ids(run("xprop", "-root", "_NET_CLIENT_LIST_STACKING"))


def title(window):
    out = run("xprop", "-id", str(window), "_NET_WM_NAME", check=False)
    match = re.search(r'= "(.*)"$', out.strip())
    return match.group(1) if match else None


def transient_for(window):
    out = run("xprop", "-id", str(window), "WM_TRANSIENT_FOR", check=False)
    ids = _window_ids(out) if "window id" in out else []
    return ids[0] if ids else None


def minimised(window):
    """Whether the window is iconic (ICCCM WM_STATE)."""
    return "Iconic" in run("xprop", "-id", str(window), "WM_STATE", check=False)


def viewable(window):
    return "IsViewable" in run("xwininfo", "-id", str(window), check=False)


def minimise(window):
    """What the title bar's minimise button asks of the window manager."""
    run("xdotool", "windowminimize", str(window))


def activate(window):
    """What a taskbar or pager asks when the user picks the window there."""
    run("xdotool", "windowactivate", str(window))


def close(window):
    """What the title bar's close box does: the window manager asks the
    window to close (_NET_CLOSE_WINDOW, then WM_DELETE_WINDOW)."""
    run("wmctrl", "-i", "-c", hex(window))


def wm_name():
    check = _window_ids(run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"))[0]
    out = run("xprop", "-id", str(check), "_NET_WM_NAME")
    return re.search(r'= "(.*)"', out).group(1)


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
    """A window's pixels as `xwd` dumps them (ZPixmap, 24 or 32 bits)."""

    def __init__(self, data):
        fields = struct.unpack(">25I", data[:100])
        (header_size, version, pixmap_format, _depth, self.width, self.height, _xoffset,
         byte_order, _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual,
         red, green, blue, _bits_rgb, _entries, ncolors) = fields[:20]
        if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
            raise Failure(f"xwd: version {version}, format {pixmap_format}, "
                          f"{bits_per_pixel} bits per pixel not understood")
        start = header_size + 12 * ncolors
        self._rows = data[start:start + bytes_per_line * self.height]
        self._line = bytes_per_line
        self._step = bits_per_pixel // 8
        self._order = "little" if byte_order == 0 else "big"
        self._masks = [(mask, (mask & -mask).bit_length() - 1) for mask in (red, green, blue)]

    def pixel(self, x, y):
        at = y * self._line + x * self._step
        value = int.from_bytes(self._rows[at:at + self._step], self._order)
        return tuple((value & mask) >> shift for mask, shift in self._masks)


def screenshot(window):
    """The window's client area as an Image (client coordinates)."""
    result = subprocess.run(["xwd", "-id", str(window), "-silent"], capture_output=True,
                            timeout=TIMEOUT)
    if result.returncode != 0:
        raise Failure(f"xwd failed: {result.stderr.decode(errors='replace').strip()}")
    return Image(result.stdout)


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


def fail(message):
    print(f"e2e: FAIL: {message}", file=sys.stderr, flush=True)
    sys.exit(1)


def program(default):
    return os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else default)
