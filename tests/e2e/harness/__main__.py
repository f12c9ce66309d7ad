"""Runs one command on a private desktop and tears it down again.

    python3 -m harness [--atspi] [--wm openbox|xfwm4] [--size WxH]
                       [--timeout SECONDS] [--] COMMAND...

COMMAND sees DISPLAY, FALOMIR_X_SIZE, FALOMIR_WM and, with a session bus,
DBUS_SESSION_BUS_ADDRESS; with --atspi the accessibility bus is up and Qt is
told to use it. The exit status is COMMAND's; 124 when it was ended after
--timeout seconds (default 120), 2 when the desktop could not start, and
128 plus the signal's number when this command was itself ended.
"""

import argparse
import shutil
import signal
import subprocess
import sys

import harness


class Interrupted(Exception):
    def __init__(self, number):
        super().__init__(number)
        self.status = 128 + number


def _raise(number, _frame):
    # Once: the tear-down that follows is not interrupted again.
    for each in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(each, signal.SIG_IGN)
    raise Interrupted(number)


def parse(argv):
    parser = argparse.ArgumentParser(prog="x-session", description=__doc__.split("\n\n")[0])
    parser.add_argument("--atspi", action="store_true",
                        help="start the accessibility bus and have Qt use it")
    parser.add_argument("--wm", default="openbox", choices=sorted(harness.WINDOW_MANAGERS))
    parser.add_argument("--size", default="1024x768", help="the screen, WIDTHxHEIGHT")
    parser.add_argument("--timeout", type=float, default=120.0,
                        help="seconds COMMAND may run (default 120)")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args(argv)
    if options.command[:1] == ["--"]:
        options.command = options.command[1:]
    if not options.command:
        parser.error("a COMMAND to run is missing")
    try:
        width, height = (int(n) for n in options.size.split("x"))
    except ValueError:
        parser.error(f"--size {options.size}: WIDTHxHEIGHT expected")
    options.size = (width, height)
    bus = ("dbus-daemon", "dbus-send") if options.atspi or options.wm == "xfwm4" else ()
    for tool in ("Xvfb", options.wm, "xprop", *bus):
        if shutil.which(tool) is None:
            parser.error(f"{tool} is missing; run scripts/install-deps")
    return options


def main(argv):
    options = parse(argv)
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, _raise)
    try:
        with harness.desktop(options.wm, options.size, options.atspi,
                             prefix="x-session.") as started:
            command = started.launch("command", options.command, log=harness.INHERIT,
                                     stdin=None)
            try:
                return command.wait(timeout=options.timeout)
            except subprocess.TimeoutExpired:
                print(f"x-session: {' '.join(options.command)!r} did not finish within "
                      f"{options.timeout:g}s", file=sys.stderr)
                return 124
    except harness.Failure as failure:
        print(f"x-session: {failure}", file=sys.stderr)
        return 2
    except Interrupted as interrupted:
        return interrupted.status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
