"""The desktop the program is tested and pictured on, started and stopped in
one place: an X server (Xvfb, on the first free display), a real window
manager (openbox, or xfwm4 without its compositor), a private D-Bus session
bus with the accessibility bus on it, and the processes run there.

Every process runs in a process group of its own, so stopping it stops
whatever it started, and the group is killed when the process that started
it dies, however that dies. Waits poll a fact (a window announced, a bus
name owned, a process alive) and end as soon as it holds; their limit only
guards against a hang, and a wait that fails says what the processes it
watched wrote.

    python3 -m harness [--atspi] [--wm openbox|xfwm4] [--size WxH]
                       [--timeout SECONDS] [--] COMMAND...

runs COMMAND on such a desktop (scripts/x-session).
"""

import contextlib
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

# Seconds a wait may take before it is taken for a hang. Start-up under a
# loaded machine or an emulator takes seconds, never minutes.
LIMIT = 120.0
# Seconds a stopped process has to end before it is killed.
GRACE = 5.0
# How much of a log a failure quotes, from its end.
LOG_TAIL = 4000

WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "xfwm4": ["xfwm4", "--compositor=off", "--sm-client-disable"],
}
ATSPI_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
A11Y_BUS = "org.a11y.Bus"
# A launched process's output goes where the caller's goes.
INHERIT = "inherit"


class Failure(AssertionError):
    """What was expected of the desktop or a program did not happen."""


class Timeout(Failure):
    """What was waited for did not come within the limit."""


class Ended(Failure):
    """A process that was waited on ended first."""


# --- processes ---------------------------------------------------------------

@contextlib.contextmanager
def _signals_held():
    """Holds back the signals that end a runner (SIGINT, SIGTERM, SIGHUP)
    while a process is started and recorded, and delivers them after: a
    process started is a process recorded, to be stopped."""
    if threading.current_thread() is not threading.main_thread():
        yield
        return
    held = []
    saved = {number: signal.signal(number, lambda number, _frame: held.append(number))
             for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)}
    try:
        yield
    finally:
        for number, handler in saved.items():
            signal.signal(number, handler)
        for number in held:
            signal.raise_signal(number)


class Process(subprocess.Popen):
    """A process in a process group of its own, killed with the process that
    started it. What it writes goes to LOG (appended), or, without one, where
    the caller's output goes."""

    def __init__(self, name, args, log=None, *, env=None, stdin=subprocess.DEVNULL, **popen):
        self.name = name
        self.log_path = Path(log) if log is not None else None
        self._log = None
        self._log_start = 0
        if self.log_path is not None:
            self._log = open(self.log_path, "ab")
            self._log_start = self._log.tell()
            popen.setdefault("stdout", self._log)
            popen.setdefault("stderr", subprocess.STDOUT)
        with _signals_held():
            try:
                super().__init__(args, env=env, stdin=stdin, start_new_session=True, **popen)
            except BaseException:
                self._close_log()
                raise
            _guard.add(self)

    def output(self):
        """What the process wrote to its log, its last LOG_TAIL characters."""
        if self.log_path is None:
            return ""
        try:
            with open(self.log_path, "rb") as log:
                log.seek(self._log_start)
                text = log.read().decode(errors="replace")
        except FileNotFoundError:
            return ""
        return text[-LOG_TAIL:].strip()

    def report(self):
        """The process's name, state and log, for a failure's message."""
        state = "running" if self.poll() is None else f"ended with status {self.returncode}"
        text = self.output()
        return f"{self.name} ({state}) wrote" + (f":\n{text}" if text else " nothing")

    def signal_group(self, number):
        with contextlib.suppress(ProcessLookupError, PermissionError):
            os.killpg(self.pid, number)

    def stop(self, grace=GRACE):
        """Ends the process and its group: SIGTERM, then SIGKILL after GRACE
        seconds, and SIGKILL to whatever is left of the group in any case."""
        if self.poll() is None:
            self.signal_group(signal.SIGTERM)
            try:
                self.wait(timeout=grace)
            except subprocess.TimeoutExpired:
                pass
        self.signal_group(signal.SIGKILL)
        self.wait()
        _guard.discard(self)
        self._close_log()

    def _close_log(self):
        if self._log is not None:
            self._log.close()
            self._log = None


# The guard: a process of its own session that holds the process groups of
# the harness's processes while they run, and kills them when the process
# that runs the harness ends, however it ends (its pipe to the guard then
# closes): a killed pytest leaves nothing behind, not even what the
# processes themselves started.
_GUARD = """\
import os, signal, sys
groups = set()
for line in sys.stdin:
    group = int(line)
    if group > 0:
        groups.add(group)
    else:
        groups.discard(-group)
for group in groups:
    try:
        os.killpg(group, signal.SIGKILL)
    except OSError:
        pass
"""


class _Guard:
    def __init__(self):
        self._pipe = None
        self._owner = None

    def _tell(self, line):
        if self._pipe is None or self._owner != os.getpid():
            guard = subprocess.Popen([sys.executable, "-c", _GUARD], stdin=subprocess.PIPE,
                                     stdout=subprocess.DEVNULL, start_new_session=True,
                                     text=True)
            self._pipe, self._owner = guard.stdin, os.getpid()
        self._pipe.write(line + "\n")
        self._pipe.flush()

    def add(self, process):
        self._tell(str(process.pid))

    def discard(self, process):
        self._tell(str(-process.pid))


_guard = _Guard()


# --- waiting -------------------------------------------------------------------


def wait_until(what, probe, timeout=LIMIT, *, interval=0.05, watch=(), between=None):
    """Calls PROBE until it returns something true, and returns that. Fails
    (Ended) as soon as a process of WATCH has ended, and (Timeout) after
    TIMEOUT seconds; either failure quotes the logs of WATCH. BETWEEN, if
    given, runs between two probes."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        for process in watch:
            if process.poll() is not None:
                raise Ended(f"{what}: {process.report()}")
        if time.monotonic() > deadline:
            logs = "".join("\n" + process.report() for process in watch)
            raise Timeout(f"timed out after {timeout:g} s waiting for {what}{logs}")
        if between is not None:
            between()
        time.sleep(interval)


def _answer(process, read_end, what, limit):
    """The first line PROCESS writes to the pipe READ_END (a server's
    address or display, written once it is ready)."""
    data = b""
    with os.fdopen(read_end, "rb", buffering=0) as pipe:
        def line():
            nonlocal data
            if select.select([pipe], [], [], 0)[0]:
                chunk = pipe.read(256)
                if not chunk:  # every writer gone
                    raise Ended(f"{what}: {process.report()}")
                data += chunk
            return b"\n" in data
        wait_until(what, line, limit, watch=[process])
    return data.split(b"\n", 1)[0].decode().strip()


# --- the session and the desktop --------------------------------------------------


class _Processes:
    """Processes started with ENV, logging into FOLDER, stopped in reverse;
    a server that is not ready within LIMIT seconds has hung."""

    limit = LIMIT

    def __init__(self, folder, env):
        self.folder = Path(folder)
        self.env = env
        self.processes = []

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *_):
        self.stop()

    def start(self):
        self.folder.mkdir(parents=True, exist_ok=True)
        try:
            self._start()
        except BaseException:
            self.stop()
            raise

    def stop(self):
        """Stops every process started here, the last started first."""
        while self.processes:
            self.processes.pop().stop()

    def launch(self, name, args, log=None, env=None, **popen):
        """Starts ARGS, logging to LOG (default: NAME.log in the folder;
        INHERIT: the caller's output); it is stopped with the rest at the
        latest."""
        if log is None:
            log = self.folder / f"{name.replace(' ', '-')}.log"
        elif log == INHERIT:
            log = None
        with _signals_held():
            process = Process(name, args, log, env=self.env if env is None else env, **popen)
            self.processes.append(process)
        return process

    def run(self, *args, timeout=LIMIT):
        """Runs a short command; returns its CompletedProcess (text)."""
        return subprocess.run(args, env=self.env, capture_output=True, text=True,
                              timeout=timeout)

    def _with_answer(self, name, args, what):
        """Starts a server that writes one line to a descriptor ("{fd}" in
        ARGS) once it is ready, and returns that line."""
        read_end, write_end = os.pipe()
        try:
            process = self.launch(name, [a.format(fd=write_end) for a in args],
                                  pass_fds=(write_end,))
        finally:
            os.close(write_end)
        return _answer(process, read_end, what, self.limit)


class Session(_Processes):
    """A user's session without a screen: per-user folders under HOME
    (FOLDER by default) and runtime files (the buses' sockets) in FOLDER; a
    private D-Bus session bus (BUS), with the accessibility bus on it
    (ATSPI), or none at all. ENV is the environment to start from (the
    caller's by default); `env` is the one the session's programs get."""

    def __init__(self, folder, *, bus=True, atspi=True, env=None, home=None,
                 launcher=(ATSPI_LAUNCHER, "--launch-immediately")):
        folder = Path(folder)
        home = Path(home) if home is not None else folder
        env = dict(os.environ if env is None else env)
        # No session manager: a window manager would try to register with one.
        env.pop("SESSION_MANAGER", None)
        env.update(XDG_RUNTIME_DIR=str(folder / "run"), XDG_CONFIG_HOME=str(home / ".config"),
                   XDG_CACHE_HOME=str(home / ".cache"),
                   XDG_DATA_HOME=str(home / ".local" / "share"))
        super().__init__(folder, env)
        self.bus = bus or atspi
        self.atspi = atspi
        self.launcher = list(launcher)

    def _start(self):
        (self.folder / "run").mkdir(mode=0o700, exist_ok=True)
        if not self.bus:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
            return
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._with_answer(
            "dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                     "--print-address={fd}"], "the session bus to start")
        if self.atspi:
            self._start_accessibility_bus()

    def bus_owner(self, name):
        """The process id of NAME's owner on the session bus, or None. Asks
        the bus itself, which never starts a service for the question."""
        reply = self.run("dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                         "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                         f"string:{name}")
        if reply.returncode != 0:
            return None
        words = reply.stdout.split()
        return int(words[-1]) if words[-2:-1] == ["uint32"] else None

    def _start_accessibility_bus(self):
        # The bus name is waited for, not asked for: a call to the launcher's
        # name before the launcher owns it has the session bus start another
        # launcher (D-Bus activation), and the one of the two that loses the
        # name ends, with status 0.
        launcher = self.launch("atspi", self.launcher)
        wait_until("the accessibility bus launcher to own its name",
                   lambda: self.bus_owner(A11Y_BUS) is not None, self.limit, watch=[launcher])
        owner = self.bus_owner(A11Y_BUS)
        if owner != launcher.pid:
            raise Failure(f"{A11Y_BUS} is owned by process {owner}, not by the launcher "
                          f"({launcher.pid}):\n{launcher.report()}")
        self.env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", NO_AT_BRIDGE="0")


class Desktop(_Processes):
    """Xvfb at SIZE with the window manager WM, in SESSION (whose buses it
    shares), its logs in FOLDER (the session's by default). xfwm4 reads its
    settings over the session bus. `env` is SESSION's with the display."""

    def __init__(self, session, wm="openbox", size=(1024, 768), folder=None):
        if wm not in WINDOW_MANAGERS:
            raise ValueError(f"unknown window manager {wm!r} ({', '.join(WINDOW_MANAGERS)})")
        super().__init__(session.folder if folder is None else folder, {})
        self.session = session
        self.wm = wm
        self.size = tuple(size)

    def _start(self):
        self.env.clear()
        self.env.update(self.session.env, FALOMIR_X_SIZE=f"{self.size[0]}x{self.size[1]}",
                        FALOMIR_WM=self.wm,
                        # The program runs on the X server, whatever the
                        # caller had set for offscreen tests.
                        QT_QPA_PLATFORM="xcb")
        width, height = self.size
        self.env["DISPLAY"] = ":" + self._with_answer(
            "xvfb", ["Xvfb", "-displayfd", "{fd}", "-screen", "0", f"{width}x{height}x24",
                     "-nolisten", "tcp", "-noreset"], "the X server to start")
        wm = self.launch(self.wm, WINDOW_MANAGERS[self.wm])
        wait_until(f"{self.wm} to start", self.wm_announced, self.limit, watch=[wm])

    def wm_announced(self):
        """Whether a window manager has announced itself on the root window."""
        return "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout


@contextlib.contextmanager
def desktop(wm="openbox", size=(1024, 768), atspi=True, env=None, prefix="falomir-desktop."):
    """A Desktop in a Session of its own, in a folder that goes with them;
    the session has a bus for the accessibility bus (ATSPI) or for xfwm4."""
    folder = tempfile.mkdtemp(prefix=prefix)
    try:
        with Session(folder, bus=atspi or wm == "xfwm4", atspi=atspi, env=env) as session, \
                Desktop(session, wm, size) as started:
            yield started
    finally:
        shutil.rmtree(folder, ignore_errors=True)


@contextlib.contextmanager
def busy(count=None):
    """The machine as busy as beside a parallel compile while it lasts: four
    processes per processor (COUNT in all) that do nothing but compute.
    They die with the process that started them."""
    count = count or 4 * (os.cpu_count() or 1)
    processes = [Process("busy", [sys.executable, "-c", "while True: pass"])
                 for _ in range(count)]
    try:
        yield processes
    finally:
        for process in processes:
            process.stop(grace=0)
