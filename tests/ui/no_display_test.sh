#!/usr/bin/env bash
# Without a display the program says so in one line, with a way to get
# one, and fails at once instead of waiting.
set -u
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$1" 2>&1)
code=$?
if [ "$code" -eq 0 ] || [ "$code" -eq 124 ]; then
    echo "exit status $code: $out"
    exit 1
fi
if [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ] || ! grep -q 'xvfb-run' <<<"$out"; then
    echo "expected one line naming xvfb-run, got: $out"
    exit 1
fi
