#!/bin/sh
# Runs orca_test.py: the program (program_with_pictures) read by Debian's screen reader Orca, on
# the X server that DISPLAY names, a private one (scripts/with-x-server.sh, as ctest runs it), with
# the window manager openbox, in a private D-Bus session whose accessibility bus runs. Orca, openbox
# and the pictures live in a scratch folder, removed at the end unless the test failed (its Orca
# log is then kept and named). Fails, never skips, when a tool or the X server is missing.
# Usage: scripts/with-x-server.sh tests/desktop/orca_test.sh \
#            BUILD/tests/desktop/program_with_pictures
# Needs (scripts/install-deps.sh): orca openbox xdotool x11-utils imagemagick dbus-daemon dbus-bin
# at-spi2-core gir1.2-atspi-2.0 python3-gi
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
missing=""
for tool in orca openbox xdotool xprop convert; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
    2>/dev/null || missing="$missing gir1.2-atspi-2.0/python3-gi"
if [ -n "$missing" ]; then
    echo "FAIL: the Orca test cannot run without:$missing" \
        "(scripts/install-deps.sh installs them)" >&2
    exit 1
fi
[ -n "${DISPLAY:-}" ] ||
    { echo "FAIL: no X server: run the test under scripts/with-x-server.sh" >&2; exit 1; }

scratch=$(mktemp -d)
status=0
# The system's Python, which has the GObject bindings and Orca, whatever python3 comes first in
# PATH; -B: no bytecode of the shared helpers (at_spi_desktop.py) is left in the source tree.
"$here/with_accessibility_bus.sh" /usr/bin/python3 -B "$here/orca_test.py" "$program" "$scratch" ||
    status=$?
if [ "$status" -eq 0 ]; then
    rm -rf "$scratch"
else
    echo "Orca's log and the scratch folder are kept: $scratch" >&2
fi
exit "$status"
