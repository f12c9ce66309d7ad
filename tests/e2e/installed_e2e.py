#!/usr/bin/python3
"""The installed program starts, shows its main menu and ends on Esc.

    scripts/x-session -- tests/e2e/installed_e2e.py /usr/bin/falomir

The suite runs the same check on the program it built (test_installed.py).
"""

import os
import sys

import desktop as d


def starts_and_ends(exe):
    """EXE shows its main menu, active, and ends with status 0 on Esc."""
    with d.running(exe) as proc:
        window = d.wait_window("Falomir", proc.pid, watch=[proc])
        d.wait_active(window, "Falomir")
        x, y, w, h = d.outer_geometry(window)
        d.log(f"main menu at {x},{y}, {w}x{h}")
        d.key("Escape")
        d.ended(proc, "Esc")
        d.log("Esc ended the program with status 0")


def main():
    exe = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "/usr/bin/falomir")
    try:
        starts_and_ends(exe)
    except d.Failure as failure:
        d.fail(str(failure))


if __name__ == "__main__":
    main()
