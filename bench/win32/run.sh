#!/bin/sh
# The Windows program's performance under Wine, the stand-in for Windows: start-up against a bare
# Win32 program with the same kinds of control (A/B pairs with the shared start-up tools), clicks
# against WIC alone and bare list boxes (bench/win32/click_bench.cpp), and what makes up the
# stripped tarvo.exe. Every comparison is a ratio taken side by side in one run.
#
#   bench/win32/run.sh [build-dir] [start-up pairs] [click pairs]    defaults: build-windows 41 21
#
# Needs what scripts/build-windows.sh installs, imagemagick for the photograph, and for the
# start-up tools xvfb dbus-daemon libx11-dev libxext-dev libxdamage-dev libxres-dev.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-"$root/build-windows"}
startup_pairs=${2:-41}
click_pairs=${3:-21}
tools=${STARTUP_TOOLS:-$(dirname "$root")/shared/tools/startup}
tmp=${TMPDIR:-/tmp}
"$root/scripts/build-windows.sh" "$build"
"$root/scripts/install-deps.sh" imagemagick dbus-daemon libx11-dev libxext-dev libxdamage-dev \
    libxres-dev
build=$(cd "$build" && pwd)

# shellcheck source=scripts/wine-environment.sh
. "$root/scripts/wine-environment.sh"
use_fresh_wine_prefix "$build" bench-prefix

# The programs as they ship: stripped, the floor too.
stage="$build/bench-programs"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/tarvo.exe" "$build/window/win32/tarvo.exe"
x86_64-w64-mingw32-strip -o "$stage/floor.exe" "$build/bench/win32/startup_floor.exe"

echo "== what makes up tarvo.exe"
python3 "$here/exe_size.py" "$build/window/win32/tarvo.map" "$stage/tarvo.exe"

echo "== start-up: $startup_pairs pairs, floor first in ABBA order"
"$tools/measure.sh" -x -n "$startup_pairs" -L floor -M tarvo -- \
    wine "$stage/floor.exe" -- wine "$stage/tarvo.exe" 2>/dev/null | grep -E '^(RESULT|RATIO)'

# A camera original of 24 megapixels: a sky-to-ground gradient with grain on every pixel.
photograph="$tmp/tarvo-bench-6000x4000.jpg"
[ -f "$photograph" ] || convert -size 6000x4000 gradient:'#8ab8e6'-'#4a7a3a' -attenuate 0.4 \
    +noise Gaussian -quality 90 "$photograph"
echo "== clicks: $click_pairs pairs"
# The photograph as the Windows program names it: on drive Z:, the Unix root.
windows_photograph=Z:$(echo "$photograph" | sed 's|/|\\|g')
"$root/scripts/with-x-server.sh" --bench "$root/scripts/with-wineserver.sh" \
    wine "$build/bench/win32/click_bench.exe" "$windows_photograph" "$click_pairs"
