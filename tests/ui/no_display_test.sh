#!/usr/bin/env bash
# Without a display the program says so in one line, with what its user can
# do (a desktop session, or Qt's VNC platform; not the source tree's make
# run), and fails at once instead of waiting.
set -u
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$1" 2>&1)
code=$?
if [ "$code" -ne 2 ]; then
    echo "expected exit status 2, got $code: $out"
    exit 1
fi
if [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ] || ! grep -q 'QT_QPA_PLATFORM=vnc falomir' <<<"$out"; then
    echo "expected one line naming QT_QPA_PLATFORM=vnc falomir, got: $out"
    exit 1
fi
if grep -q 'make' <<<"$out"; then
    echo "an installed program's message names the source tree's make: $out"
    exit 1
fi
