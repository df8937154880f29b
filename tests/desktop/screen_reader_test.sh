#!/bin/sh
# Runs screen_reader_test.py against the program on the X server that DISPLAY names, a private one
# (scripts/with-x-server.sh, as ctest runs it), and in a private D-Bus session, where the
# accessibility bus is started on demand as on a desktop. Fails, never skips, when a tool or the X
# server is missing or the bus cannot be reached.
# Usage: scripts/with-x-server.sh tests/desktop/screen_reader_test.sh BUILD/window/qt/tarvo
# Needs (scripts/install-deps.sh): xvfb dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3-gi xdotool
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
missing=""
for tool in dbus-run-session xdotool /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
    2>/dev/null || missing="$missing gir1.2-atspi-2.0/python3-gi"
if [ -n "$missing" ]; then
    echo "FAIL: the screen reader's test cannot run without:$missing (scripts/install-deps.sh installs them)" >&2
    exit 1
fi
[ -n "${DISPLAY:-}" ] ||
    { echo "FAIL: no X server: run the test under scripts/with-x-server.sh" >&2; exit 1; }

# The system's Python, which has the GObject bindings, whatever python3 comes first in PATH.
# -B: no bytecode of the shared helpers (at_spi_desktop.py) is left in the source tree.
dbus-run-session -- /usr/bin/python3 -B "$here/screen_reader_test.py" "$program"
