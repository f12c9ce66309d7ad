"""The desktop the end-to-end tests run on, built the way a user's desktop
is: a private D-Bus session bus with the accessibility bus on it, an X server
(Xvfb) and a real window manager, once per window manager (--wm); and the
program started on it, anew only where a test needs a fresh start.

    python3 -m pytest tests/e2e --program build/dev/app/falomir --wm xfwm4

Every service runs in a process group of its own, so ending the group ends
whatever it started; nothing outlives the run.
"""

import contextlib
import os
import pathlib
import signal
import subprocess
import tempfile

import pytest

import desktop as d
import windows as w

WINDOW_MANAGERS = ("openbox", "xfwm4")
SCREEN = (1024, 768)


def pytest_addoption(parser):
    parser.addoption("--program", default=None,
                     help="the falomir executable (default: build/dev/app/falomir)")
    parser.addoption("--wm", action="append", choices=WINDOW_MANAGERS,
                     help="window manager to run under; repeat for several (default: all)")


def pytest_configure(config):
    config.addinivalue_line("markers", "fresh: the test needs the program just started")
    config.addinivalue_line("markers", "locale(name): the program runs in locale NAME")
    config.addinivalue_line("markers", "wayland: runs the program on a Wayland compositor too")


def pytest_generate_tests(metafunc):
    if "x_session" in metafunc.fixturenames:
        wms = metafunc.config.getoption("wm") or list(WINDOW_MANAGERS)
        metafunc.parametrize("x_session", wms, indirect=True, scope="session")


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    """Keeps each phase's report on the test, so a fixture can tell after
    the test whether it failed."""
    outcome = yield
    report = outcome.get_result()
    setattr(item, "report_" + report.when, report)


def pytest_sessionfinish(session, exitstatus):
    """A test that was skipped did not pass: the run fails."""
    reporter = session.config.pluginmanager.get_plugin("terminalreporter")
    if reporter is not None and reporter.stats.get("skipped") and exitstatus == 0:
        session.exitstatus = pytest.ExitCode.TESTS_FAILED


# --- the desktop's services ------------------------------------------------


class Services:
    """Services started in process groups of their own, ended in reverse."""

    def __init__(self, folder):
        self.folder = folder
        self._started = []

    def start(self, name, args, **popen):
        log = open(self.folder / f"{name}.log", "w")
        proc = subprocess.Popen(args, stdout=popen.pop("stdout", log), stderr=log,
                                start_new_session=True, **popen)
        self._started.append((name, proc, log))
        return proc

    def wait_ready(self, what, ready):
        """Waits until READY() says the service started last is WHAT, ready."""
        name, proc, _ = self._started[-1]
        try:
            d.wait_until(f"{what} to start", lambda: proc.poll() is not None or ready())
        except d.Timeout:
            raise d.Failure(f"{what} did not start: {self.log(name)}") from None
        if proc.poll() is not None:
            raise d.Failure(f"{what} ended with status {proc.returncode}: {self.log(name)}")

    def log(self, name):
        return (self.folder / f"{name}.log").read_text(errors="replace").strip()

    def stop(self):
        for _, proc, _ in reversed(self._started):
            with contextlib.suppress(ProcessLookupError):
                os.killpg(proc.pid, signal.SIGTERM)
        for _, proc, log in reversed(self._started):
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                with contextlib.suppress(ProcessLookupError):
                    os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
            log.close()
        self._started.clear()


@contextlib.contextmanager
def services(folder):
    started = Services(folder)
    try:
        yield started
    finally:
        started.stop()


@pytest.fixture(scope="session")
def exe(request):
    path = request.config.getoption("program")
    if path is None:
        path = pathlib.Path(__file__).resolve().parents[2] / "build" / "dev" / "app" / "falomir"
    path = pathlib.Path(path).resolve()
    assert os.access(path, os.X_OK), f"{path} is not an executable; build it first"
    return str(path)


@pytest.fixture(scope="session")
def session_folder():
    with tempfile.TemporaryDirectory(prefix="falomir-e2e.") as folder:
        yield pathlib.Path(folder)


@pytest.fixture(scope="session")
def bus(session_folder):
    """A private D-Bus session bus with the accessibility bus on it, for the
    whole run: the program, the tests' AT-SPI client and xfwm4's settings
    daemon all use it. Per-user runtime files stay in the run's folder."""
    run = session_folder / "run"
    run.mkdir(mode=0o700)
    saved = dict(os.environ)
    os.environ.update(XDG_RUNTIME_DIR=str(run), XDG_CONFIG_HOME=str(session_folder / "config"),
                      XDG_CACHE_HOME=str(session_folder / "cache"),
                      XDG_DATA_HOME=str(session_folder / "data"))
    os.environ.pop("SESSION_MANAGER", None)  # a window manager would try to register
    with services(session_folder) as started:
        read, write = os.pipe()
        started.start("dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                               f"--print-address={write}"], pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as address:
            os.environ["DBUS_SESSION_BUS_ADDRESS"] = address.readline().strip()
        started.start("atspi", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        started.wait_ready("the accessibility bus", lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], capture_output=True).returncode == 0)
        os.environ.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", NO_AT_BRIDGE="0")
        try:
            yield
        finally:
            os.environ.clear()
            os.environ.update(saved)


@pytest.fixture(scope="session")
def x_session(request, bus, session_folder):
    """An X server with the window manager REQUEST.param on it; yields the
    window manager's name. The program runs on it through Qt's xcb."""
    wm = request.param
    folder = session_folder / wm
    folder.mkdir()
    with services(folder) as started:
        read, write = os.pipe()
        started.start("xvfb", ["Xvfb", "-displayfd", str(write), "-screen", "0",
                               f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp", "-noreset"],
                      pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as display:
            number = display.readline().strip()
        assert number, f"Xvfb did not start: {started.log('xvfb')}"
        os.environ.update(DISPLAY=f":{number}", QT_QPA_PLATFORM="xcb")
        if wm == "openbox":
            started.start(wm, ["openbox", "--sm-disable"])
        else:
            started.start(wm, ["xfwm4", "--compositor=off", "--sm-client-disable"])
        # A window manager is ready once it has announced itself on the root window.
        started.wait_ready(wm, lambda: "window id" in d.run(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False))
        yield wm


# --- the program -----------------------------------------------------------


class Runs:
    """The program's runs under one window manager: one goes on from test to
    test until a test needs a fresh start or another locale, or fails. What
    the program writes goes to one log; each test shows its own part."""

    def __init__(self, exe, folder):
        self.exe = exe
        self.log_path = folder / "program.log"
        self.log = open(self.log_path, "a")
        self.program = None

    def for_test(self, locale, fresh):
        program = self.program
        if program is not None and not fresh and program.alive() and program.locale == locale:
            try:
                program.baseline()
                return program
            except d.Failure as error:
                d.log(f"starting anew: {error}")
        self.stop()
        self.program = w.Program(self.exe, locale, self.log)
        return self.program

    def log_size(self):
        return self.log_path.stat().st_size

    def output_since(self, offset):
        with open(self.log_path, errors="replace") as log:
            log.seek(offset)
            return log.read()

    def stop(self):
        if self.program is not None:
            self.program.stop()
            self.program = None


@pytest.fixture(scope="session")
def runs(x_session, exe, session_folder):
    ran = Runs(exe, session_folder / x_session)
    yield ran
    ran.stop()
    ran.log.close()


@pytest.fixture
def program(request, runs):
    """The program with its main menu alone and active: the one the earlier
    test left, brought back to that state, or a new one where the test is
    marked `fresh`, needs another locale (`locale` mark; Polish otherwise)
    or the earlier test failed. For a failed test, it prints how the
    activation moved and what the program wrote, which pytest then shows."""
    mark = request.node.get_closest_marker("locale")
    locale = mark.args[0] if mark else w.POLISH
    program = runs.for_test(locale, request.node.get_closest_marker("fresh") is not None)
    offset = runs.log_size()
    spy = d.ActiveSpy()
    yield program
    report = getattr(request.node, "report_call", None)
    failed = report is None or not report.passed
    if failed:
        known = {window: title for title, window in program.ids.items()}
        trace = [known.get(v) or ("none" if v == 0 else d.title(v) or f"{hex(v)} (closed since)")
                 for v in spy.values()]
        print("_NET_ACTIVE_WINDOW went: " + " -> ".join(trace))
        output = runs.output_since(offset)
        if output.strip():
            print("program output:\n" + output.rstrip())
    spy.close()
    program.after_row()
    if failed:
        runs.stop()
