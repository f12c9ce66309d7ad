"""The desktop harness itself: its waits, the desktop it starts, what a
failure to start says, and that nothing it started outlives it, however the
process that runs it ends. scripts/x-session, its command line, last."""

import os
import pathlib
import signal
import subprocess
import sys
import textwrap

import pytest

import harness

HERE = pathlib.Path(__file__).resolve().parent
X_SESSION = HERE.parents[2] / "scripts" / "x-session"
LAUNCHER = harness.ATSPI_LAUNCHER


def environ(pid):
    try:
        with open(f"/proc/{pid}/environ", "rb") as data:
            return data.read().split(b"\0")
    except OSError:  # gone, or a process of another user
        return []


def processes_with(variable, value):
    """Every process whose environment sets VARIABLE to VALUE: what a
    session or desktop started, whatever process group it ended up in."""
    wanted = f"{variable}={value}".encode()
    return [int(pid) for pid in os.listdir("/proc") if pid.isdigit() and wanted in environ(pid)]


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def wait_gone(pids, what):
    harness.wait_until(what, lambda: not [pid for pid in pids if alive(pid)])


@pytest.fixture
def folder(tmp_path):
    return tmp_path


# --- waiting -------------------------------------------------------------------


def test_wait_returns_the_first_true_value(folder):
    answers = iter([None, 0, "", "ready", "later"])
    assert harness.wait_until("an answer", lambda: next(answers), interval=0) == "ready"


def test_wait_times_out_and_quotes_the_watched_log(folder):
    writer = harness.Process("the writer", ["sh", "-c", "echo still working; exec sleep 60"],
                             folder / "writer.log")
    try:
        harness.wait_until("the writer's line", lambda: "working" in writer.output())
        with pytest.raises(harness.Timeout) as raised:
            harness.wait_until("nothing", lambda: False, 0.2, watch=[writer])
    finally:
        writer.stop()
    message = str(raised.value)
    assert "timed out after 0.2 s waiting for nothing" in message
    assert "the writer (running) wrote:\nstill working" in message


def test_wait_ends_when_a_watched_process_ends(folder):
    """Without the watch this would wait the whole limit and then time out."""
    quitter = harness.Process("the quitter", ["sh", "-c", "echo giving up >&2; exit 3"],
                              folder / "quitter.log")
    with pytest.raises(harness.Ended) as raised:
        harness.wait_until("a window", lambda: False, watch=[quitter])
    quitter.stop()
    assert str(raised.value) == "a window: the quitter (ended with status 3) wrote:\ngiving up"


# --- the desktop -------------------------------------------------------------------


def wm_name(desktop):
    check = desktop.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout.split()[-1]
    return desktop.run("xprop", "-id", check, "_NET_WM_NAME").stdout.split("=", 1)[1].strip()


@pytest.mark.parametrize("wm, bus, atspi, name", [
    ("openbox", False, False, '"Openbox"'),
    ("openbox", True, True, '"Openbox"'),
    ("xfwm4", True, False, '"Xfwm4"'),
    ("xfwm4", True, True, '"Xfwm4"'),
])
def test_desktop_starts_and_stops_without_a_trace(folder, wm, bus, atspi, name):
    """The X server at the size asked for, the window manager announced,
    the buses asked for; and once stopped, no process of the session is
    left, the window manager's settings daemon and the accessibility
    registry included."""
    with harness.Session(folder, bus=bus, atspi=atspi) as session, \
            harness.Desktop(session, wm, (800, 600)) as desktop:
        env = desktop.env
        assert "dimensions:    800x600 pixels" in desktop.run("xdpyinfo").stdout
        assert wm_name(desktop) == name
        assert (env["DBUS_SESSION_BUS_ADDRESS"] == "disabled:") == (not bus)
        if atspi:
            # Asked without a call to the name, which would start a launcher
            # if none owned it (as xfwm4's toolkit does on a bare bus).
            assert session.bus_owner(harness.A11Y_BUS) == session.processes[-1].pid
            assert env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] == "1"
            address = desktop.run("dbus-send", "--session", "--print-reply",
                                  "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
            assert "at-spi/bus" in address.stdout, address.stderr
        # A process of the program's that does not end on SIGTERM.
        stubborn = desktop.launch("stubborn", ["sh", "-c", "trap '' TERM; sleep 600 & wait"])
        harness.wait_until("the stubborn process's child",
                           lambda: len(processes_with("XDG_RUNTIME_DIR",
                                                      env["XDG_RUNTIME_DIR"])) > 3,
                           watch=[stubborn])
        started = processes_with("XDG_RUNTIME_DIR", env["XDG_RUNTIME_DIR"])
    wait_gone(started, "the session's processes to end")
    assert not processes_with("XDG_RUNTIME_DIR", env["XDG_RUNTIME_DIR"])


def test_late_launcher_keeps_the_accessibility_bus(folder):
    """A launcher that owns its name only a second after it starts, as under
    load: the wait must not call the name in the meantime, which would have
    the bus start a second launcher and end this one."""
    late = ("sh", "-c", f"sleep 1; exec {LAUNCHER} --launch-immediately")
    with harness.Session(folder, atspi=True, launcher=late) as session:
        launcher = session.processes[-1]
        assert session.bus_owner(harness.A11Y_BUS) == launcher.pid
        runtime = session.env["XDG_RUNTIME_DIR"]
        launchers = [pid for pid in processes_with("XDG_RUNTIME_DIR", runtime)
                     if os.readlink(f"/proc/{pid}/exe") == LAUNCHER]
        assert launchers == [launcher.pid]


@pytest.mark.parametrize("launcher, expected", [
    (("sh", "-c", "echo no accessibility today >&2; exit 1"),
     "the accessibility bus launcher to own its name: atspi (ended with status 1) wrote:\n"
     "no accessibility today"),
    (("sh", "-c", "echo hung >&2; exec sleep 600"), None),
])
def test_failure_to_start_says_why_and_stops_the_rest(folder, launcher, expected):
    session = harness.Session(folder, atspi=True, launcher=launcher)
    if expected is None:  # a launcher that hangs: the limit, shortened here
        session.limit = 0.5
        expected = "timed out after 0.5 s waiting for the accessibility bus launcher to own " \
                   "its name\natspi (running) wrote:\nhung"
    with pytest.raises(harness.Failure) as raised:
        session.start()
    assert str(raised.value) == expected
    assert session.processes == []
    assert not processes_with("XDG_RUNTIME_DIR", session.env["XDG_RUNTIME_DIR"])


# --- dying with the process that runs the harness -----------------------------------

RUNNER = textwrap.dedent("""\
    import sys
    import harness
    with harness.busy(2) as busy, harness.Session(sys.argv[1], atspi=True) as session, \\
            harness.Desktop(session) as desktop:
        desktop.launch("program", ["sleep", "600"])
        print(session.env["XDG_RUNTIME_DIR"], *(p.pid for p in busy), flush=True)
        sys.stdin.read()
""")


@pytest.mark.parametrize("number", [signal.SIGTERM, signal.SIGKILL], ids=["SIGTERM", "SIGKILL"])
def test_nothing_outlives_the_runner(folder, number):
    """The runner (pytest, a script) told to end or killed outright: its busy
    processes and its desktop go with it."""
    runner = subprocess.Popen([sys.executable, "-c", RUNNER, str(folder)], cwd=HERE.parent,
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                              env=dict(os.environ, PYTHONPATH=str(HERE.parent)))
    try:
        runtime, *busy = runner.stdout.readline().split()
        started = processes_with("XDG_RUNTIME_DIR", runtime) + [int(pid) for pid in busy]
        # The buses, X, openbox, the program and the busy processes.
        assert len(started) >= 7, started
        runner.send_signal(number)
        assert runner.wait(timeout=harness.LIMIT) == -number
        wait_gone(started, "the runner's processes to end")
    finally:
        runner.kill()
        runner.wait()


# --- scripts/x-session ----------------------------------------------------------------


def x_session(*args, timeout=harness.LIMIT):
    return subprocess.run([str(X_SESSION), *args], capture_output=True, text=True,
                          timeout=timeout)


@pytest.mark.parametrize("args, status, output, error", [
    (["--", "true"], 0, "", ""),
    (["sh", "-c", "echo to stdout; echo to stderr >&2; exit 3"], 3, "to stdout\n", "to stderr\n"),
    (["--wm", "xfwm4", "--size", "800x600", "--", "sh", "-c",
      "echo $FALOMIR_WM $FALOMIR_X_SIZE; xdpyinfo | grep -o '800x600 pixels'"], 0,
     "xfwm4 800x600\n800x600 pixels\n", ""),
    (["--atspi", "--", "sh", "-c", "echo $QT_LINUX_ACCESSIBILITY_ALWAYS_ON; dbus-send --session"
      " --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | grep -c at-spi"],
     0, "1\n1\n", ""),
    (["sh", "-c", "echo $DBUS_SESSION_BUS_ADDRESS"], 0, "disabled:\n", ""),
    (["--timeout", "1", "--", "sleep", "30"], 124, "",
     "x-session: 'sleep 30' did not finish within 1s\n"),
])
def test_x_session_runs_the_command(args, status, output, error):
    ran = x_session(*args)
    assert (ran.returncode, ran.stdout, ran.stderr) == (status, output, error)


@pytest.mark.parametrize("args, error", [
    ([], "a COMMAND to run is missing"),
    (["--wm", "twm", "true"], "argument --wm: invalid choice: 'twm'"),
    (["--size", "big", "true"], "--size big: WIDTHxHEIGHT expected"),
])
def test_x_session_refuses_what_it_cannot_run(args, error):
    ran = x_session(*args)
    assert ran.returncode == 2
    assert error in ran.stderr


@pytest.mark.parametrize("number", [signal.SIGTERM, signal.SIGINT, signal.SIGHUP])
def test_x_session_ended_ends_its_command(number):
    session = subprocess.Popen([str(X_SESSION), "--", "sh", "-c", "echo $$; exec sleep 600"],
                               stdout=subprocess.PIPE, text=True)
    try:
        command = int(session.stdout.readline())
        session.send_signal(number)
        assert session.wait(timeout=harness.LIMIT) == 128 + number
        assert not alive(command)
    finally:
        session.kill()
        session.wait()
