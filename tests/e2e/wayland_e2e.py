#!/usr/bin/python3
"""The program under Wayland: natively on a compositor alone, on X11 when an
X server is there too.

    scripts/x-session --atspi -- tests/e2e/wayland_e2e.py build/dev/app/falomir

x-session gives the X server, the window manager and the accessibility bus;
this script adds a headless weston of its own. Three starts:

* Wayland alone (no DISPLAY): the program runs on Qt's wayland platform, shows
  its main window, computes 7 MHz and ends with status 0. The results are
  read through AT-SPI, and the program is driven through it too: a headless
  weston has no seat, so no key or click can reach a Wayland client there.
  Esc is the main menu's cancel key, so "Koniec" is pressed instead.
* Both displays and no platform chosen: it runs on xcb (XWayland), its window
  is on the X server, and Esc there ends it with status 0.
* Both displays, the user choosing wayland: that choice stands.

Which platform a run uses is read from the plugin it loaded.
"""

import contextlib
import os
import signal
import subprocess

import desktop as d

MAIN = "Falomir"
FREQUENCY = "Znana częstotliwość"
FIRST_LINE = "Znam częstotliwość i chcę obliczyć długość fali."


@contextlib.contextmanager
def weston():
    """A headless weston on a socket of its own; yields the socket's name."""
    runtime = os.environ["XDG_RUNTIME_DIR"]
    socket = f"falomir-wayland-{os.getpid()}"
    log = open(os.path.join(runtime, "weston.log"), "w")
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    server = subprocess.Popen(
        ["weston", "--backend=headless-backend.so", f"--socket={socket}", "--no-config",
         "--idle-time=0"], env=env, stdout=log, stderr=subprocess.STDOUT,
        start_new_session=True)
    try:
        d.wait_until("weston's socket",
                     lambda: server.poll() is not None or
                     os.path.exists(os.path.join(runtime, socket)))
        if server.poll() is not None:
            raise d.Failure(f"weston ended with status {server.returncode}")
        yield socket
    finally:
        # weston starts its shell and keyboard clients: end the whole group.
        with contextlib.suppress(ProcessLookupError):
            os.killpg(server.pid, signal.SIGTERM)
        try:
            server.wait(timeout=d.TIMEOUT)
        except subprocess.TimeoutExpired:
            os.killpg(server.pid, signal.SIGKILL)
            server.wait()
        log.close()


def platform(proc):
    """The Qt platform plugin the process loaded: "wayland", "xcb" or None."""
    maps = open(f"/proc/{proc.pid}/maps").read()
    found = [name for name, library in (("wayland", "libqwayland"), ("xcb", "libqxcb"))
             if library in maps]
    if len(found) > 1:
        raise d.Failure(f"both platform plugins loaded: {found}")
    return found[0] if found else None


def act(node, name):
    """Runs NODE's action NAME ("Press", "Toggle") through AT-SPI."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if name not in names:
        raise d.Failure(f"{node.name!r} offers {names}, not {name!r}")
    if not action.doAction(names.index(name)):
        raise d.Failure(f"{name} on {node.name!r} was refused")


def showing(node):
    return d.fresh(node).getState().contains(d.atspi().STATE_SHOWING)


def native(exe, env, what):
    """On the compositor: the main window shows, 7 MHz is computed and read
    back, and Koniec ends the program."""
    with d.running(exe, d.locale_env("C.UTF-8", env)) as proc:
        app = d.wait_application(os.path.basename(exe).split(".")[0])
        menu = d.wait_until("the main menu on the accessibility bus", lambda: d.frame(app, MAIN))
        d.wait_until("the main menu to be showing", lambda: showing(menu))
        if platform(proc) != "wayland":
            raise d.Failure(f"{what}: runs on {platform(proc)}, expected wayland")
        if d.visible_windows(MAIN, proc.pid):
            raise d.Failure(f"{what}: a window on the X server")

        act(d.find(menu, "label", name=FIRST_LINE), "Press")
        form = d.wait_until("the frequency window", lambda: d.frame(app, FREQUENCY))
        d.wait_until("the frequency window to be showing", lambda: showing(form))
        edit = d.find(form, "text", name="Podaj częstotliwość")
        edit.queryEditableText().setTextContents("7")
        act(d.find(form, "radio button", name="MHz"), "Toggle")
        act(d.find(form, "push button", name="OK"), "Press")
        czest = d.find(form, "label", description="Częstotliwość")
        d.wait_until('"7 MHz" in the frequency line', lambda: d.text_of(czest) == "7 MHz")
        band = d.text_of(d.find(form, "label", description="Oznaczenie"))
        if band != " HF":
            raise d.Failure(f"{what}: the designation reads {band!r}")
        d.log(f"{what}: on wayland, 7 MHz computed and read back")

        act(d.find(menu, "push button", name="Koniec"), "Press")
        d.ended(proc, f"{what}: Koniec")


def on_x11(exe, env, what):
    """With an X server too: the window is on X, and Esc there ends it."""
    with d.running(exe, d.locale_env("C.UTF-8", env)) as proc:
        window = d.wait_window(MAIN, proc.pid)
        d.wait_active(window, MAIN)
        if platform(proc) != "xcb":
            raise d.Failure(f"{what}: runs on {platform(proc)}, expected xcb")
        d.log(f"{what}: on xcb")
        d.key("Escape")
        d.ended(proc, f"{what}: Esc")


def main():
    exe = d.program("build/dev/app/falomir")
    try:
        with weston() as socket:
            base = dict(os.environ, WAYLAND_DISPLAY=socket)
            base.pop("QT_QPA_PLATFORM", None)  # x-session's choice, not a user's
            alone = dict(base)
            alone.pop("DISPLAY")
            native(exe, alone, "Wayland alone")
            on_x11(exe, base, "both displays")
            native(exe, dict(base, QT_QPA_PLATFORM="wayland"), "both displays, wayland chosen")
    except d.Failure as failure:
        d.fail(str(failure))


if __name__ == "__main__":
    main()
