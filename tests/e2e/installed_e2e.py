#!/usr/bin/python3
"""The installed program starts, shows its main menu and ends on Esc.

    scripts/x-session -- tests/e2e/installed_e2e.py /usr/bin/falomir
"""

import subprocess

import desktop as d


def main():
    exe = d.program("/usr/bin/falomir")
    proc = subprocess.Popen([exe])
    try:
        window = d.wait_window("Falomir", proc.pid)
        d.wait_active(window, "Falomir")
        x, y, w, h = d.outer_geometry(window)
        d.log(f"installed program's main menu at {x},{y}, {w}x{h}")
        d.key("Escape")
        status = proc.wait(timeout=d.TIMEOUT)
        if status != 0:
            d.fail(f"the installed program ended with status {status}")
        d.log("Esc ended the installed program with status 0")
    except subprocess.TimeoutExpired:
        d.fail("the installed program did not end on Esc")
    except d.Failure as failure:
        d.fail(str(failure))
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()


if __name__ == "__main__":
    main()
