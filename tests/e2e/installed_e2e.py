#!/usr/bin/python3
"""The installed program starts, shows its main menu and ends on Esc.

    scripts/x-session -- tests/e2e/installed_e2e.py /usr/bin/falomir
"""

import desktop as d


def main():
    exe = d.program("/usr/bin/falomir")
    with d.running(exe) as proc:
        try:
            window = d.wait_window("Falomir", proc.pid)
            d.wait_active(window, "Falomir")
            x, y, w, h = d.outer_geometry(window)
            d.log(f"installed program's main menu at {x},{y}, {w}x{h}")
            d.key("Escape")
            d.ended(proc, "Esc")
            d.log("Esc ended the installed program with status 0")
        except d.Failure as failure:
            d.fail(str(failure))


if __name__ == "__main__":
    main()
