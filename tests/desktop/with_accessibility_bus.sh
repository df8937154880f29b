#!/bin/sh
# Runs a command in a private D-Bus session whose accessibility bus is running, as on a desktop
# where a screen reader has started it: Qt's bridge, which looks for that bus as a program starts,
# then finds it. Fails, never skips, when a tool is missing or the bus cannot be started.
# Usage: tests/desktop/with_accessibility_bus.sh COMMAND [ARGUMENT...]
# Needs (scripts/install-deps.sh): dbus-daemon dbus-bin at-spi2-core
set -eu
missing=""
for tool in dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
if [ -n "$missing" ]; then
    echo "FAIL: no accessibility bus without:$missing (scripts/install-deps.sh installs them)" >&2
    exit 1
fi
# The session bus starts the accessibility bus when first asked for its address.
exec dbus-run-session -- sh -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null ||
        { echo "FAIL: the accessibility bus did not start (at-spi2-core installed?)" >&2; exit 1; }
    exec "$@"' with_accessibility_bus "$@"
