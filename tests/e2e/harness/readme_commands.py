#!/usr/bin/python3
"""Runs the README's commands for the end-to-end tests as the README gives
them, each in the source tree, one after another; fails on the first that
fails, with its output.

    tests/e2e/harness/readme_commands.py README.md

The commands are the lines of the shell block that follows the line that
starts with MARKER; a "# ..." after a command is its comment.
"""

import re
import subprocess
import sys

MARKER = "To run it by hand"


def commands(readme):
    text = open(readme, encoding="utf-8").read()
    at = text.find(MARKER)
    block = re.search(r"```sh\n(.*?)```", text[at:], re.DOTALL) if at >= 0 else None
    if block is None:
        sys.exit(f"readme_commands: no shell block after {MARKER!r} in {readme}")
    found = [re.sub(r"\s+#\s.*$", "", line).strip() for line in block.group(1).splitlines()]
    return [line for line in found if line]


def main():
    for command in commands(sys.argv[1]):
        print(f"$ {command}", flush=True)
        ran = subprocess.run(command, shell=True, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True)
        tail = ran.stdout.strip().splitlines()[-1:] or ["(no output)"]
        print(f"  status {ran.returncode}: {tail[0]}", flush=True)
        if ran.returncode != 0:
            print(ran.stdout)
            sys.exit(1)


if __name__ == "__main__":
    main()
