#!/bin/sh
# Builds Tarvo and starts it. Usage: scripts/run.sh [build-dir]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel --target tarvo
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Tarvo is a desktop program and needs a display: no DISPLAY or WAYLAND_DISPLAY is set." >&2
    echo "Built $build/window/qt/tarvo; start it on a desktop, or under Xvfb with" >&2
    echo "  xvfb-run -s '-screen 0 1024x768x24' $build/window/qt/tarvo" >&2
    exit 1
fi
# The window's fonts as the installed program gets them: the system's fontconfig set-up with the
# package's snippet added (packaging/build_fonts.conf.in). An absolute path: fontconfig would
# look for a relative one in /etc/fonts.
export FONTCONFIG_FILE="$(cd "$build" && pwd)/fontconfig/fonts.conf"
exec "$build/window/qt/tarvo"
