#!/bin/sh
# Drives the real program from outside its process, as a person and a screen reader would: under
# Xvfb, keys and clicks through xdotool, controls read through the AT-SPI accessibility bus. Prints
# what it saw; with the six pictures in the program's folder it also measures memory per click.
# Not part of the test run (it needs an X server, a D-Bus session and timing of a live desktop).
# Usage: tests/qt/outside/drive_window.sh BUILD/window/qt/tarvo [CLICKS]
# Needs: xvfb xdotool dbus at-spi2-core gir1.2-atspi-2.0 python3-gi
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
program=$(realpath "$1")
clicks=${2:-30}
for tool in Xvfb xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || {
        echo "missing $tool: apt-get install xvfb xdotool dbus at-spi2-core gir1.2-atspi-2.0 python3-gi" >&2
        exit 1
    }
done
# shellcheck disable=SC2016 # the inner script expands its own arguments
exec "$root/scripts/with-x-server.sh" dbus-run-session -- sh -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    sleep 1
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" 2>/dev/null &
    pid=$!
    /usr/bin/python3 "$2" "$pid" "$3"
    status=$?
    kill "$pid"
    exit $status
' sh "$program" "$here/drive_window.py" "$clicks"
