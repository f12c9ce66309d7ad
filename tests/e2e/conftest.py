"""The desktop the end-to-end tests run on, built the way a user's desktop
is: an X server (Xvfb), a real window manager, and a private D-Bus session
bus with the accessibility bus on it, once per window manager (--wm), all
started and stopped by the harness; and the program started on it, anew
only where a test needs a fresh start.

    /usr/bin/python3 -m pytest tests/e2e --program build/dev/app/falomir --wm xfwm4

The screen-reader table (screen_reader/) and the harness's own tests
(harness/) have ctest entries of their own: they run when named, not with
the windows' table.
"""

import os
import pathlib
import tempfile

import pytest

import desktop as d
import harness
import windows as w

WINDOW_MANAGERS = tuple(harness.WINDOW_MANAGERS)
SCREEN = (1024, 768)

collect_ignore = ["screen_reader", "harness"]


def pytest_addoption(parser):
    parser.addoption("--program", default=None,
                     help="the falomir executable (default: build/dev/app/falomir)")
    parser.addoption("--wm", action="append", choices=WINDOW_MANAGERS,
                     help="window manager to run under; repeat for several (default: all;"
                          " the screen-reader table: the first, openbox by default)")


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


# --- the desktop -----------------------------------------------------------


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
def session(session_folder):
    """The session bus with the accessibility bus on it, for the whole run:
    the program, the tests' AT-SPI client (which stays on the bus it met
    first) and xfwm4's settings daemon all use it."""
    with harness.Session(session_folder, atspi=True) as started:
        yield started


@pytest.fixture(scope="session")
def x_session(request, session, session_folder):
    """An X server with the window manager REQUEST.param on it, in the
    run's session; yields the window manager's name. The tests' own xdotool,
    xprop and AT-SPI client, and the program, run on it: its environment is
    the run's while it lasts."""
    wm = request.param
    folder = session_folder / wm
    saved = dict(os.environ)
    with harness.Desktop(session, wm, SCREEN, folder) as desktop:
        os.environ.clear()
        os.environ.update(desktop.env)
        try:
            yield wm
        finally:
            os.environ.clear()
            os.environ.update(saved)


# --- the program -----------------------------------------------------------


class Runs:
    """The program's runs under one window manager: one goes on from test to
    test until a test needs a fresh start or another locale, or fails. What
    the program writes goes to one log; each test shows its own part."""

    def __init__(self, exe, folder):
        self.exe = exe
        self.log_path = folder / "program.log"
        self.log_path.touch()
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
        self.program = w.Program(self.exe, locale, self.log_path)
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
