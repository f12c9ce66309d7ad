"""A pytest plugin for the end-to-end suite: what the tests read back from
the program's result lines over AT-SPI, written to a file, so the runs of two
builds of the program can be compared line by line.

    PYTHONPATH=scripts python3 -m pytest tests/e2e -p e2e_read_back \\
        --read-back FILE ...

FILE gets one line per result line read, "window | line | text", with the
last text read from it (a test waiting for a text reads until it is there),
sorted. A run that reads no result line fails.
"""

import pytest


def pytest_addoption(parser):
    parser.addoption("--read-back", metavar="FILE", default=None,
                     help="write the result lines the tests read to FILE")


def pytest_configure(config):
    path = config.getoption("read_back")
    if path is None:
        return
    # The suite's own module, on its path once its conftest.py is loaded.
    import windows

    read = {}
    result = windows.Program.result

    def reading(self, title, line):
        text = result(self, title, line)
        read[(title, line)] = text
        return text

    windows.Program.result = reading
    config.stash[READ] = (path, read)


READ = pytest.StashKey()


def pytest_sessionfinish(session, exitstatus):
    if READ not in session.config.stash:
        return
    path, read = session.config.stash[READ]
    with open(path, "w") as out:
        for (title, line), text in sorted(read.items()):
            out.write(f"{title} | {line} | {text}\n")
    if not read:
        print(f"\nread-back: the tests read no result line, so {path} is empty")
        if session.exitstatus == 0:
            session.exitstatus = pytest.ExitCode.TESTS_FAILED
