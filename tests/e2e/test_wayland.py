"""The program under Wayland: natively on a compositor alone, on X11 when an
X server is there too.

A headless weston of the test's own beside the session's X server. A
headless weston has no seat, so no key or click reaches a Wayland client
there: the program is driven through AT-SPI. Which platform a run uses is
read from the plugin it loaded.
"""

import contextlib
import os
import signal
import subprocess

import pytest

import desktop as d
from windows import FREQUENCY, LINES, MAIN, PROMPT, calculator_band

pytestmark = pytest.mark.wayland


@pytest.fixture
def weston(x_session):
    """A headless weston on a socket of its own; yields the environment a
    program started beside both displays gets (no platform chosen)."""
    runtime = os.environ["XDG_RUNTIME_DIR"]
    socket = f"falomir-wayland-{os.getpid()}"
    env = dict(d.locale_env("C.UTF-8"), WAYLAND_DISPLAY=socket)
    env.pop("QT_QPA_PLATFORM")  # the session's choice, not a user's
    alone = dict(env)
    alone.pop("DISPLAY")
    with open(os.path.join(runtime, "weston.log"), "w") as log:
        server = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", f"--socket={socket}", "--no-config",
             "--idle-time=0"], env=alone, stdout=log, stderr=subprocess.STDOUT,
            start_new_session=True)
        try:
            d.wait_until("weston's socket",
                         lambda: server.poll() is not None
                         or os.path.exists(os.path.join(runtime, socket)))
            assert server.poll() is None, f"weston ended with status {server.returncode}"
            yield env
        finally:
            # weston starts its shell and keyboard clients: end the whole group.
            with contextlib.suppress(ProcessLookupError):
                os.killpg(server.pid, signal.SIGTERM)
            try:
                server.wait(timeout=d.TIMEOUT)
            except subprocess.TimeoutExpired:
                os.killpg(server.pid, signal.SIGKILL)
                server.wait()


def platform(proc):
    """The Qt platform plugin the process loaded: "wayland", "xcb" or None."""
    with open(f"/proc/{proc.pid}/maps") as maps:
        loaded = maps.read()
    found = [name for name, library in (("wayland", "libqwayland"), ("xcb", "libqxcb"))
             if library in loaded]
    assert len(found) <= 1, f"both platform plugins loaded: {found}"
    return found[0] if found else None


def showing(node):
    return d.has_state(node, d.atspi().STATE_SHOWING)


@pytest.mark.parametrize("chosen", [False, True], ids=["alone", "both_displays_wayland_chosen"])
def test_native_on_wayland(weston, exe, chosen):
    """On the compositor (Wayland alone, or both displays with the user
    choosing wayland) the main window shows, 7 MHz is computed and read
    back, and Koniec (pressed: Esc needs a seat) ends the program."""
    env = dict(weston, QT_QPA_PLATFORM="wayland") if chosen else dict(weston)
    if not chosen:
        env.pop("DISPLAY")
    with d.running(exe, env) as proc:
        app = d.application(proc.pid)
        menu = d.frame(app, MAIN)
        d.wait_until("the main menu to be showing", lambda: showing(menu))
        assert platform(proc) == "wayland"
        assert not d.shown(MAIN, proc.pid), "a window on the X server"
        d.act(d.find(menu, "label", LINES[FREQUENCY]), "Press")
        form = d.frame(app, FREQUENCY)
        d.wait_until("the frequency window to be showing", lambda: showing(form))
        d.find(form, "text", PROMPT[FREQUENCY]).queryEditableText().setTextContents("7")
        d.act(d.find(form, "radio button", "MHz"), "Toggle")
        d.act(d.find(form, "push button", "OK"), "Press")
        czest = d.find(form, "label", description="Częstotliwość")
        d.wait_until('"7 MHz" in the frequency line', lambda: d.text_of(czest) == "7 MHz")
        designation = d.text_of(d.find(form, "label", description="Oznaczenie"))
        assert designation == calculator_band(7e6)["oznac"]
        d.act(d.find(menu, "push button", "Koniec"), "Press")
        d.ended(proc, "Koniec")


def test_xcb_beside_x11(weston, exe):
    """With an X server too and no platform chosen, the window is on X, and
    Esc there ends the program."""
    with d.running(exe, weston) as proc:
        window = d.wait_window(MAIN, proc.pid)
        d.wait_active(window, MAIN)
        assert platform(proc) == "xcb"
        d.key("Escape")
        d.ended(proc, "Esc")
