#!/bin/sh
# Takes the README's screenshot of the Windows program as it opens, under Wine and Xvfb in the
# test prefix's fonts and 96 dpi: docs/window-windows.png, caption and frame as Wine draws them.
# Usage: scripts/screenshots-windows.sh [build-dir]   (default: build-windows)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-windows"}
"$root/scripts/build-windows.sh" "$build"
"$root/scripts/install-deps.sh" xdotool imagemagick
build=$(cd "$build" && pwd)
# shellcheck source=scripts/wine-environment.sh
. "$root/scripts/wine-environment.sh"
use_fresh_wine_prefix "$build" screenshot-prefix
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" sh -c '
    wine "$1" &
    window=$(xdotool search --sync --onlyvisible --name "^TARVO\$" | head -n 1)
    sleep 2  # the first paint
    import -window "$window" -strip "$2"
    wineserver -k
' sh "$build/window/win32/tarvo.exe" "$root/docs/window-windows.png"
echo "docs/window-windows.png: $(identify -format '%w x %h' "$root/docs/window-windows.png")"
