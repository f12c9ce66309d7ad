"""The desktop a blind user has, once per table: Xvfb, openbox, a session
bus, the accessibility bus, speech-dispatcher speaking into libao's null
driver, and Orca itself. What Orca says is read from its debug log, whose
"SPEECH OUTPUT: '...'" lines are the speech.

Everything lives in one private folder (HOME, XDG_RUNTIME_DIR), so nothing
of the user's own desktop is read or written, and no sound card is needed.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import pytest

LOCALE = "pl_PL.UTF-8"
# "08:15:36.782829 - SPEECH OUTPUT: 'text'{'established': False}": the text,
# then the voice it was said in.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:\{.*\})?$")
# "Screen reader on.", as Orca says it in Polish.
ORCA_READY = "Czytnik ekranowy jest włączony."

# Orca writes its debug log through a buffered file; its own customisation
# hook, run at start-up, makes it write each line as it comes.
CUSTOMIZATIONS = """\
import orca.debug
if orca.debug.debugFile is not None:
    orca.debug.debugFile.reconfigure(line_buffering=True)
    # Speech and events are logged at this level; everything below it
    # would only slow Orca down.
    orca.debug.debugLevel = orca.debug.LEVEL_INFO
"""


WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "xfwm4": ["xfwm4", "--compositor=off", "--sm-client-disable"],
}


def pytest_addoption(parser):
    parser.addoption("--falomir", required=True, help="the program under test")
    parser.addoption("--sanitized", action="store_true",
                     help="the program is built with the sanitizers: the rows that load the"
                          " machine on purpose are left out")


def window_manager(config):
    """The table's window manager: the first --wm (an option of the end-to-end
    tests' own conftest), openbox by default."""
    return (config.getoption("wm") or ["openbox"])[0]


def pytest_configure(config):
    config.addinivalue_line(
        "markers", "every_wm: the row also runs under the other window managers")


def pytest_collection_modifyitems(config, items):
    """Under openbox the whole table runs; under another window manager only
    the rows marked every_wm. A sanitized program runs several times slower,
    so a row that loads the machine besides would measure the sanitizers:
    those rows run in the plain build only, and every key of every other row
    still goes the same way past the reader."""
    if config.getoption("sanitized"):
        items[:] = [item for item in items if "load" not in item.fixturenames]
    if window_manager(config) == "openbox":
        return
    items[:] = [item for item in items if item.get_closest_marker("every_wm")]


def wait_until(what, predicate, timeout, process=None):
    """Polls `predicate` until true; fails after `timeout` seconds or when
    `process` ends first."""
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if process is not None and process.poll() is not None:
            pytest.fail(f"{what}: the process ended ({process.returncode})")
        if time.monotonic() > deadline:
            pytest.fail(f"{what}: not within {timeout} s")
        time.sleep(0.05)


def matches(expected, utterance):
    """An expected utterance is a text, or a pattern for one that Orca says
    in more than one way."""
    if isinstance(expected, re.Pattern):
        return expected.fullmatch(utterance) is not None
    return utterance == expected


class Speech:
    """Orca's debug log, read from a mark onwards."""

    def __init__(self, log: Path, process):
        self.log = log
        self.process = process
        self.mark = 0

    def lines(self):
        try:
            text = self.log.read_text(encoding="utf-8", errors="replace")
        except FileNotFoundError:
            return []
        return text.splitlines()

    def spoken(self):
        """What Orca said since the mark."""
        return [m.group(1) for m in map(SPEECH.search, self.lines()[self.mark:]) if m]

    def wait_in_log(self, text, timeout=10.0):
        """Waits for a line of Orca's own (not speech) after the mark."""
        wait_until(repr(text), lambda: any(text in line for line in self.lines()[self.mark:]),
                   timeout, self.process)

    def start_here(self):
        """Forgets what was said so far."""
        self.mark = len(self.lines())

    def expect(self, expected, timeout=15.0):
        """Waits until Orca has said each of `expected` in that order (other
        speech may come between), and returns all it said since the mark."""

        def found():
            said = self.spoken()
            position = 0
            for utterance in said:
                if position < len(expected) and matches(expected[position], utterance):
                    position += 1
            return said if position == len(expected) else None

        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            said = found()
            if said is not None:
                return said
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        pytest.fail(
            "Orca did not say, in this order:\n  "
            + "\n  ".join(getattr(e, "pattern", e) for e in expected)
            + "\nit said:\n  "
            + "\n  ".join(repr(s) for s in self.spoken())
        )


class Desktop:
    def __init__(self, work: Path):
        self.work = work
        self.processes = []
        self.env = {}

    def start(self, args, log, **kwargs):
        process = subprocess.Popen(
            args,
            env=self.env,
            stdout=log,
            stderr=subprocess.STDOUT,
            stdin=subprocess.DEVNULL,
            start_new_session=True,
            **kwargs,
        )
        self.processes.append(process)
        return process

    def started_with_answer(self, args, log):
        """Starts a service that writes one line to a descriptor when it is
        ready ("{fd}" in `args`), and returns that line."""
        read_end, write_end = os.pipe()
        self.start([a.replace("{fd}", str(write_end)) for a in args], log, pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as answer:
            line = answer.readline().strip()
        if not line:
            pytest.fail(f"{args[0]} did not start")
        return line

    def run(self, *args):
        subprocess.run(args, env=self.env, check=True, timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def stop(self):
        for process in reversed(self.processes):
            stop(process)

    def key(self, *keys):
        """Types keys the way a keyboard does (XTEST), one after another."""
        self.run("xdotool", "key", "--delay", "60", *keys)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "60", text)


def stop(process):
    if process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(timeout=5)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()


def private_environment(work: Path):
    home = work / "home"
    run = work / "run"
    for folder in (home, run):
        folder.mkdir(mode=0o700)
    env = {
        "PATH": "/usr/local/bin:/usr/bin:/bin",
        "HOME": str(home),
        "XDG_RUNTIME_DIR": str(run),
        "XDG_CONFIG_HOME": str(home / ".config"),
        "XDG_DATA_HOME": str(home / ".local/share"),
        "XDG_CACHE_HOME": str(home / ".cache"),
        "LANG": LOCALE,
        "LC_ALL": LOCALE,
        "LANGUAGE": "",
        "GTK_MODULES": "",
        "NO_AT_BRIDGE": "0",
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "QT_QPA_PLATFORM": "xcb",
    }
    # speech-dispatcher as installed, but speaking with espeak-ng into
    # libao's null driver.
    config = home / ".config/speech-dispatcher"
    shutil.copytree("/etc/speech-dispatcher", config)
    speechd = config / "speechd.conf"
    text = speechd.read_text(encoding="utf-8")
    text = re.sub(r"(?m)^\s*#?\s*AudioOutputMethod\s.*$", "", text)
    text = re.sub(r"(?m)^\s*#?\s*DefaultModule\s.*$", "", text)
    text += '\nAudioOutputMethod "libao"\nDefaultModule espeak-ng\n'
    speechd.write_text(text, encoding="utf-8")
    (home / ".libao").write_text("default_driver=null\n", encoding="utf-8")
    orca_data = home / ".local/share/orca"
    orca_data.mkdir(parents=True)
    (orca_data / "orca-customizations.py").write_text(CUSTOMIZATIONS, encoding="utf-8")
    return env


@pytest.fixture(scope="session")
def desktop(request):
    work = Path(tempfile.mkdtemp(prefix="falomir-orca."))
    d = Desktop(work)
    d.env = private_environment(work)
    logs = open(work / "services.log", "w", encoding="utf-8")
    ok = False
    try:
        d.env["DISPLAY"] = ":" + d.started_with_answer(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", "1024x768x24",
             "-nolisten", "tcp", "-noreset"], logs)
        d.env["DBUS_SESSION_BUS_ADDRESS"] = d.started_with_answer(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address={fd}"], logs)

        d.run("gsettings", "set", "org.gnome.desktop.interface", "toolkit-accessibility", "true")
        atspi = d.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], logs)

        def atspi_up():
            return subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                env=d.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            ).returncode == 0

        wait_until("the accessibility bus", atspi_up, 10, atspi)

        wm_name = window_manager(request.config)
        wm = d.start(WINDOW_MANAGERS[wm_name], logs)

        def wm_up():
            probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=d.env,
                                   capture_output=True, text=True)
            return "window id" in probe.stdout

        wait_until(wm_name, wm_up, 10, wm)

        # Orca runs once per user: --replace would end the user's own screen
        # reader, so with one running the table does not run.
        if subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                          stdout=subprocess.DEVNULL).returncode == 0:
            ok = True
            pytest.skip("an Orca of this user is running already; the table needs its own")
        debug_log = work / "orca.log"
        orca = d.start(["orca", f"--debug-file={debug_log}"], logs)
        d.speech = Speech(debug_log, orca)
        d.speech.expect([ORCA_READY], timeout=30)
        ok = True
        yield d
    finally:
        d.stop()
        logs.close()
        if not ok or request.session.testsfailed:
            print(f"\nThe desktop's logs stay in {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)


@pytest.fixture
def load():
    """The machine as busy as beside a parallel compile, for the row's
    length: four processes per processor that do nothing but compute."""
    busy = [subprocess.Popen([sys.executable, "-c", "while True: pass"],
                             stdin=subprocess.DEVNULL, start_new_session=True)
            for _ in range(4 * (os.cpu_count() or 1))]
    yield
    for process in busy:
        stop(process)


@pytest.fixture
def falomir(desktop, request):
    """A fresh program, started from nothing, with Orca's speech from that
    moment on; ended after the row."""
    desktop.speech.start_here()
    row_start = desktop.speech.mark
    program = desktop.start([request.config.getoption("--falomir")],
                            open(desktop.work / "falomir.log", "a", encoding="utf-8"))
    desktop.speech.process_under_test = program
    yield desktop
    # A program that ended in the row (a failure of its own) has been let go
    # by Orca already, since the row began.
    if program.poll() is None:
        desktop.speech.start_here()
    else:
        desktop.speech.mark = row_start
    stop(program)
    desktop.processes.remove(program)
    # Orca done with the program before the next one starts: a new program's
    # window met while Orca still tracks the old one's is not announced.
    desktop.speech.wait_in_log("children-changed:remove for [desktop frame")
