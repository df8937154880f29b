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
# shellcheck disable=SC2016 # the inner script expands its own arguments
"$root/scripts/with-x-server.sh" "$root/scripts/with-wineserver.sh" sh -c '
    wine "$1" &
    "$2" --title "^TARVO\$" --wait 2 "$3"
' sh "$build/window/win32/tarvo.exe" "$root/scripts/screenshot.sh" "$root/docs/window-windows.png"
echo "docs/window-windows.png: $(identify -format '%w x %h' "$root/docs/window-windows.png")"
