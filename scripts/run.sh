#!/bin/sh
# Builds Tarvo and starts it. Usage: scripts/run.sh [build-dir]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel --target tarvo
# An absolute path: fontconfig would look for a relative FONTCONFIG_FILE in /etc/fonts.
build=$(cd "$build" && pwd)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Tarvo is a desktop program and needs a display: no DISPLAY or WAYLAND_DISPLAY is set." >&2
    echo "Built $build/window/qt/tarvo; start it on a desktop, or on an X server of its own:" >&2
    echo "  $root/scripts/with-x-server.sh $root/scripts/run.sh $build" >&2
    exit 1
fi
# The window's fonts as the installed program gets them: the system's fontconfig set-up with the
# package's snippet added (packaging/build_fonts.conf.in).
export FONTCONFIG_FILE="$build/fontconfig/fonts.conf"
exec "$build/window/qt/tarvo"
