"""The desktop a blind user has, once per table: the harness's desktop (Xvfb,
the window manager, a session bus, the accessibility bus), speech-dispatcher
speaking into libao's null driver, and Orca itself. What Orca says is read from its debug log, whose
"SPEECH OUTPUT: '...'" lines are the speech.

Everything lives in one private folder (HOME, XDG_RUNTIME_DIR), so nothing
of the user's own desktop is read or written, and no sound card is needed.
"""

import os
import re
import shutil
import subprocess
import tempfile
import time
from pathlib import Path

import pytest

import harness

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


def window_manager(config):
    """The table's window manager: the first --wm, openbox by default."""
    return (config.getoption("wm") or ["openbox"])[0]


def pytest_configure(config):
    config.addinivalue_line(
        "markers", "every_wm: the row also runs under the other window managers")
    config.addinivalue_line(
        "markers", "only_wm(name): the row runs under that window manager only (its keys "
        "are that window manager's)")


def pytest_collection_modifyitems(config, items):
    """Under openbox the whole table runs; under another window manager only
    the rows marked every_wm, and a row marked only_wm runs under the window
    managers it names. The rows that load the machine run in the sanitized
    build too: a key held for Orca's answer waits for that answer, not for
    a time, so a slower program only makes the row longer."""
    wm = window_manager(config)

    def runs(item):
        only = item.get_closest_marker("only_wm")
        if only is not None:
            return wm in only.args
        return wm == "openbox" or item.get_closest_marker("every_wm") is not None

    items[:] = [item for item in items if runs(item)]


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

    def wait_in_log(self, text, timeout=harness.LIMIT):
        """Waits for a line of Orca's own (not speech) after the mark."""
        harness.wait_until(f"{text!r} in Orca's log",
                           lambda: any(text in line for line in self.lines()[self.mark:]),
                           timeout, watch=[self.process])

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
    """The table's desktop as the rows drive it: keys and text typed through
    XTEST, commands run on it, and Orca's speech (`speech`)."""

    def __init__(self, started: harness.Desktop):
        self.started = started
        self.work = started.folder
        self.env = started.env
        self.speech = None

    def start(self, name, args):
        return self.started.launch(name, args)

    def run(self, *args):
        result = self.started.run(*args)
        if result.returncode != 0:
            raise harness.Failure(f"{' '.join(args)} failed: {result.stderr.strip()}")

    def key(self, *keys):
        """Types keys the way a keyboard does (XTEST), one after another."""
        self.run("xdotool", "key", "--delay", "60", *keys)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "60", text)


def private_environment(work: Path):
    """The environment of a user whose home is WORK/home, before the
    desktop adds its own (the per-user folders in that home among it)."""
    home = work / "home"
    home.mkdir(mode=0o700)
    env = {
        "PATH": "/usr/local/bin:/usr/bin:/bin",
        "HOME": str(home),
        "LANG": LOCALE,
        "LC_ALL": LOCALE,
        "LANGUAGE": "",
        "GTK_MODULES": "",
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
    session = harness.Session(work, atspi=True, env=private_environment(work),
                              home=work / "home")
    started = harness.Desktop(session, window_manager(request.config))
    ok = False
    try:
        session.start()
        started.start()
        d = Desktop(started)
        d.run("gsettings", "set", "org.gnome.desktop.interface", "toolkit-accessibility", "true")
        # Orca runs once per user: --replace would end the user's own screen
        # reader, so with one running the table does not run.
        if subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                          stdout=subprocess.DEVNULL).returncode == 0:
            ok = True
            pytest.skip("an Orca of this user is running already; the table needs its own")
        debug_log = work / "orca.log"
        orca = d.start("orca", ["orca", f"--debug-file={debug_log}"])
        d.speech = Speech(debug_log, orca)
        d.speech.expect([ORCA_READY], timeout=harness.LIMIT)
        ok = True
        yield d
    finally:
        started.stop()
        session.stop()
        if not ok or request.session.testsfailed:
            print(f"\nThe desktop's logs stay in {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)


@pytest.fixture
def load():
    """The machine as busy as beside a parallel compile, for the row's
    length (harness.busy)."""
    with harness.busy():
        yield


@pytest.fixture
def falomir(desktop, request):
    """A fresh program, started from nothing, with Orca's speech from that
    moment on; ended after the row."""
    desktop.speech.start_here()
    row_start = desktop.speech.mark
    program = desktop.start("falomir", [request.config.getoption("program")])
    desktop.speech.process_under_test = program
    yield desktop
    # A program that ended in the row (a failure of its own) has been let go
    # by Orca already, since the row began.
    if program.poll() is None:
        desktop.speech.start_here()
    else:
        desktop.speech.mark = row_start
    program.stop()
    desktop.started.processes.remove(program)
    # Orca done with the program before the next one starts: a new program's
    # window met while Orca still tracks the old one's is not announced.
    desktop.speech.wait_in_log("children-changed:remove for [desktop frame")
