#!/usr/bin/python3
"""Runs commands of the README as the README gives them, from the source
tree that holds it, one after another; fails on the first that fails, with
its output.

    tests/e2e/harness/readme_commands.py tests README.md
    tests/e2e/harness/readme_commands.py install README.md [--built TREE]

Each block is the shell block that follows the line starting with its
marker; a "# ..." after a command is its comment.

tests: the commands for the end-to-end tests, each run as it stands.

install: each line installs a build tree, `cmake --install build/NAME
--prefix DIR`. The tree is first built as `make` builds it, with the
configure and build presets NAME (a preset's tree is build/NAME), unless it
is the TREE given with --built: the tree this check runs from, built
already. The line then installs into a new folder of its own in place of
DIR, never the user's, and packaging/check-installed checks what it put
there.
"""

import argparse
import os
import shlex
import subprocess
import sys
import tempfile

MARKERS = {"tests": "To run it by hand", "install": "To install the same files without a package"}


def block(readme, marker):
    """The commands of the shell block after MARKER in README."""
    with open(readme, encoding="utf-8") as source:
        text = source.read()
    at = text.find(marker)
    start = text.find("```sh\n", at) if at >= 0 else -1
    end = text.find("```", start + 6) if start >= 0 else -1
    if end < 0:
        sys.exit(f"readme_commands: no shell block after {marker!r} in {readme}")
    found = [line.split(" # ", 1)[0].strip() for line in text[start + 6:end].splitlines()]
    commands = [line for line in found if line]
    if not commands:
        sys.exit(f"readme_commands: the shell block after {marker!r} in {readme} is empty")
    return commands


def run(command, shell=False):
    """Runs COMMAND (a list, or a shell line), saying what it ran and how it
    ended; exits with its output when it fails."""
    shown = command if shell else shlex.join(command)
    print(f"$ {shown}", flush=True)
    try:
        ran = subprocess.run(command, shell=shell, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True)
    except OSError as error:
        sys.exit(f"readme_commands: {shown}: {error}")
    tail = ran.stdout.strip().splitlines()[-1:] or ["(no output)"]
    print(f"  status {ran.returncode}: {tail[0]}", flush=True)
    if ran.returncode != 0:
        print(ran.stdout)
        sys.exit(1)


def install_line(line, prefix):
    """The tree LINE installs, and LINE with PREFIX in place of its own."""
    words = shlex.split(line)
    if words[:2] != ["cmake", "--install"] or len(words) < 3:
        sys.exit(f"readme_commands: not a `cmake --install TREE` line: {line}")
    if "--prefix" not in words[:-1]:
        sys.exit(f"readme_commands: {line}: no --prefix, so it would install into /usr/local")
    at = words.index("--prefix") + 1
    return words[2], words[:at] + [prefix] + words[at + 1:]


def install(readme, built):
    checker = os.path.join("packaging", "check-installed")
    with tempfile.TemporaryDirectory(prefix="falomir-readme-install.") as folder:
        for number, line in enumerate(block(readme, MARKERS["install"])):
            tree, command = install_line(line, os.path.join(folder, str(number)))
            if os.path.normpath(tree) != os.path.normpath(built or ""):
                preset = os.path.basename(os.path.normpath(tree))
                if os.path.normpath(tree) != os.path.join("build", preset):
                    sys.exit(f"readme_commands: {line}: {tree} is no preset's tree (build/NAME)")
                run(["cmake", "--preset", preset])
                run(["cmake", "--build", "--preset", preset])
            run(command)
            run([checker, command[command.index("--prefix") + 1]])


def main(argv=None):
    parser = argparse.ArgumentParser(description="Runs the README's commands.")
    parser.add_argument("block", choices=sorted(MARKERS))
    parser.add_argument("readme")
    parser.add_argument("--built", help="the tree this check runs from, built already")
    args = parser.parse_args(argv)
    # The README's commands are given from the source tree.
    os.chdir(os.path.dirname(os.path.abspath(args.readme)))
    readme = os.path.basename(args.readme)
    if args.block == "tests":
        for command in block(readme, MARKERS["tests"]):
            run(command, shell=True)
    else:
        install(readme, args.built)


if __name__ == "__main__":
    main()
