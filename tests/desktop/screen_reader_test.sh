#!/bin/sh
# Runs screen_reader_test.py against the program in a private X server (Xvfb) and a private
# D-Bus session, where the accessibility bus is started on demand as on a desktop. Fails, never
# skips, when a tool is missing or the bus cannot be reached.
# Usage: tests/desktop/screen_reader_test.sh BUILD/window/qt/tarvo
# Needs (scripts/install-deps.sh): xvfb dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3-gi xdotool
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
missing=""
for tool in Xvfb dbus-run-session xdotool /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
    2>/dev/null || missing="$missing gir1.2-atspi-2.0/python3-gi"
if [ -n "$missing" ]; then
    echo "FAIL: the screen reader's test cannot run without:$missing (scripts/install-deps.sh installs them)" >&2
    exit 1
fi

# shellcheck source=tests/desktop/private_x_server.sh
. "$here/private_x_server.sh"
display_file=$(mktemp)
trap 'kill "${x_server:-}" 2>/dev/null || true; rm -f "$display_file"' EXIT
start_private_x_server "$display_file"
# The system's Python, which has the GObject bindings, whatever python3 comes first in PATH.
dbus-run-session -- /usr/bin/python3 "$here/screen_reader_test.py" "$program"
