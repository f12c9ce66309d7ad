"""readme_commands.py on a README of its own, in a source folder of its own
whose cmake and packaging/check-installed only note what they were asked:
what it runs and in which order, where an install line installs, and that
every fault fails the check."""

import os
import pathlib
import subprocess
import sys
import textwrap

import pytest

SCRIPT = pathlib.Path(__file__).resolve().parent / "readme_commands.py"
INSTALL = "To install the same files without a package"
TESTS = "To run it by hand"

# Notes each call; `cmake --install` makes PREFIX/installed, fails when
# FAKE_FAIL names its first argument. check-installed passes only on a
# prefix that cmake installed into.
FAKE_CMAKE = """\
#!/bin/sh
echo "cmake $*" >> "$FAKE_LOG"
[ "$1" = "$FAKE_FAIL" ] && { echo "cmake: $1 failed as asked"; exit 1; }
if [ "$1" = --install ]; then
    while [ $# -gt 0 ]; do
        [ "$1" = --prefix ] && { mkdir -p "$2" && : > "$2/installed"; }
        shift
    done
fi
exit 0
"""
FAKE_CHECK = """\
#!/bin/sh
echo "check-installed $*" >> "$FAKE_LOG"
[ -f "$1/installed" ] || { echo "check-installed: nothing in $1"; exit 1; }
"""


def executable(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    path.chmod(0o755)


@pytest.fixture
def source(tmp_path):
    """A source folder with fake tools; returns run(README block) -> the
    check's completed process, with the calls it made in .calls."""
    root = tmp_path / "source"
    executable(tmp_path / "bin" / "cmake", FAKE_CMAKE)
    executable(root / "packaging" / "check-installed", FAKE_CHECK)
    home = tmp_path / "home"
    home.mkdir()

    def run(which, readme, *, path=None, fail=""):
        (root / "README.md").write_text(textwrap.dedent(readme))
        log = tmp_path / "calls"
        log.write_text("")
        env = dict(os.environ, HOME=str(home), FAKE_LOG=str(log), FAKE_FAIL=fail,
                   PATH=path if path is not None else f"{tmp_path / 'bin'}:{os.defpath}")
        ran = subprocess.run([sys.executable, str(SCRIPT), which, str(root / "README.md"),
                              "--built", "build/dev"],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                             env=env, cwd=tmp_path)
        ran.calls = log.read_text().splitlines()
        ran.home = home
        return ran
    return run


BOTH_TREES = f"""\
    {INSTALL}, from either tree:

    ```sh
    cmake --install build/run --prefix ~/.local   # after make run
    cmake --install build/dev --prefix ~/.local   # after make build
    ```
    """


def test_a_tree_is_built_by_its_presets_and_installed_into_a_new_folder(source):
    ran = source("install", BOTH_TREES)
    assert ran.returncode == 0, ran.stdout
    # build/run first built as make run builds it; build/dev, the tree the
    # check runs from, is not built again.
    assert [call.split(" --prefix")[0] for call in ran.calls] == [
        "cmake --preset run", "cmake --build --preset run",
        "cmake --install build/run", f"check-installed {ran.calls[2].split()[-1]}",
        "cmake --install build/dev", f"check-installed {ran.calls[4].split()[-1]}"]
    prefixes = [call.split()[-1] for call in ran.calls if call.startswith("cmake --install")]
    # Each line into a folder of its own, and never the user's ~/.local.
    assert len(set(prefixes)) == 2
    assert not (ran.home / ".local").exists()
    assert all(not prefix.startswith(str(ran.home)) for prefix in prefixes)
    assert all(not os.path.exists(prefix) for prefix in prefixes), "left behind"


@pytest.mark.parametrize("fail, stops_after", [
    ("--preset", "cmake --preset run"),                # the tree cannot be configured
    ("--build", "cmake --build --preset run"),         # nor built
    ("--install", "cmake --install build/run --prefix"),  # nor installed
])
def test_a_failing_step_fails_the_check_with_its_output(source, fail, stops_after):
    ran = source("install", BOTH_TREES, fail=fail)
    assert ran.returncode != 0
    assert f"cmake: {fail} failed as asked" in ran.stdout
    assert ran.calls[-1].startswith(stops_after), ran.calls


def test_an_install_that_misses_files_fails_the_check(source, tmp_path):
    # A cmake that installs nothing: check-installed finds the prefix empty.
    executable(tmp_path / "bin" / "cmake", '#!/bin/sh\necho "cmake $*" >> "$FAKE_LOG"\n')
    ran = source("install", BOTH_TREES)
    assert ran.returncode != 0
    assert "check-installed: nothing in" in ran.stdout


@pytest.mark.parametrize("missing", ["bin/cmake", "source/packaging/check-installed"])
def test_a_missing_tool_fails_the_check(source, tmp_path, missing):
    (tmp_path / missing).unlink()
    # Without the fake cmake, a PATH without the real one either.
    ran = source("install", BOTH_TREES,
                 path=str(tmp_path / "bin") if missing == "bin/cmake" else None)
    assert ran.returncode != 0
    assert f"No such file or directory: '{missing.split('/', 1)[1]}'" in ran.stdout, ran.stdout


@pytest.mark.parametrize("readme, says", [
    ("No such section here.\n", "no shell block"),
    (f"{INSTALL}:\n\n```sh\n```\n", "is empty"),
    (f"{INSTALL}:\n\n```sh\ncmake --install build/run\n```\n", "no --prefix"),
    (f"{INSTALL}:\n\n```sh\nmake install\n```\n", "not a `cmake --install TREE` line"),
    (f"{INSTALL}:\n\n```sh\ncmake --install /opt/tree --prefix ~/.local\n```\n",
     "no preset's tree"),
])
def test_a_readme_the_check_cannot_run_fails_it(source, readme, says):
    ran = source("install", readme)
    assert ran.returncode != 0
    assert says in ran.stdout
    assert not any(call.startswith("cmake --install") for call in ran.calls)


def test_the_tests_block_runs_in_order_from_the_readme_folder_until_one_fails(source):
    ran = source("tests", f"""\
        {TESTS}:

        ```sh
        echo first >> "$FAKE_LOG"; test -f README.md   # from the source folder
        false                                          # fails
        echo never >> "$FAKE_LOG"
        ```
        """)
    assert ran.returncode != 0
    assert ran.calls == ["first"]
    assert "$ false" in ran.stdout and "status 1" in ran.stdout
