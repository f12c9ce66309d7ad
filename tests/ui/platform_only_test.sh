#!/usr/bin/env bash
# With no X server and no Wayland compositor, a Qt platform named in
# QT_QPA_PLATFORM is a display: the program starts on it instead of saying
# there is none. It has started when the platform's plugin is mapped into the
# process (only the application object loads it, after the display check);
# the wait ends on that, or on the program's exit.
#
#   platform_only_test.sh PROGRAM
set -u
program=$1
failures=0
for platform in offscreen vnc:port=0; do
    plugin=libq${platform%%:*}.so
    log=$(mktemp)
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" \
        DBUS_SESSION_BUS_ADDRESS=disabled: "$program" >"$log" 2>&1 &
    pid=$!
    started=0
    while kill -0 "$pid" 2>/dev/null; do
        if grep -q "/$plugin\$" "/proc/$pid/maps" 2>/dev/null; then
            started=1
            break
        fi
        sleep 0.05
    done
    if [ "$started" -eq 1 ]; then
        kill "$pid"
        wait "$pid" 2>/dev/null
        echo "QT_QPA_PLATFORM=$platform: started, $plugin loaded"
    else
        wait "$pid"
        echo "QT_QPA_PLATFORM=$platform: exited with status $? before loading $plugin: $(cat "$log")"
        failures=$((failures + 1))
    fi
    rm -f "$log"
done
[ "$failures" -eq 0 ]
