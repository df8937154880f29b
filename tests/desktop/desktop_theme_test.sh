#!/bin/sh
# The real program under the desktop's themes, as Qt's platform themes give them, on the X server
# that DISPLAY names, a private one (scripts/with-x-server.sh, as ctest runs it): on the default
# desktop, on GTK's dark Adwaita (Qt's GTK platform theme) and under a high-contrast KDE colour
# scheme, white on black (Qt's KDE platform theme, reading high-contrast.kdeglobals). On the dark
# desktop the window must look exactly as on the default one, but for the calendar's two arrows,
# which come from the desktop's icon theme; under high contrast the window's own colours must give
# way to the scheme's. Fails, never skips, when a tool, the X server or the GTK platform theme is
# missing.
# Usage: scripts/with-x-server.sh tests/desktop/desktop_theme_test.sh BUILD/window/qt/tarvo
# Needs (scripts/install-deps.sh): xvfb xdotool imagemagick qt6-gtk-platformtheme
set -eu
here=$(cd "$(dirname "$0")" && pwd)
screenshot=$here/../../scripts/screenshot.sh
program=$(realpath "$1")
missing=""
for tool in xdotool import compare convert; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
[ -n "$(find /usr/lib -path '*/qt6/plugins/platformthemes/libqgtk3.so' 2>/dev/null)" ] ||
    missing="$missing qt6-gtk-platformtheme"
if [ -n "$missing" ]; then
    echo "FAIL: the desktop themes' test cannot run without:$missing (scripts/install-deps.sh installs them)" >&2
    exit 1
fi
[ -n "${DISPLAY:-}" ] ||
    { echo "FAIL: no X server: run the test under scripts/with-x-server.sh" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shoot FILE [VARIABLE=value...]: the window as it opens, with the variables given set for the
# program; no window manager, so the picture is the window's client area, 571 x 477.
shoot() {
    file=$1
    shift
    env "$@" QT_QPA_PLATFORM=xcb "$program" 2>/dev/null &
    pid=$!
    "$screenshot" --pid "$pid" "$file"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

mkdir -p "$work/config"
cp "$here/high-contrast.kdeglobals" "$work/config/kdeglobals"
shoot "$work/default.png"
shoot "$work/dark.png" QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
shoot "$work/high-contrast.png" QT_QPA_PLATFORMTHEME=kde KDE_SESSION_VERSION=5 \
    XDG_CONFIG_HOME="$work/config"

failed=0
# The calendar's arrow buttons, left and right of its title.
arrows="rectangle 312,304 340,328 rectangle 525,304 553,328"
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
without_arrows() { convert "$1" -fill black -draw "$arrows" "$2"; }
without_arrows "$work/default.png" "$work/default-rest.png"
without_arrows "$work/dark.png" "$work/dark-rest.png"
# That the arrows differ shows the GTK platform theme in effect: its icon theme is Adwaita's.
if [ "$(differing "$work/default.png" "$work/dark.png")" = 0 ]; then
    echo "FAIL: the GTK platform theme did not load: the dark desktop changed nothing" >&2
    failed=1
fi
count=$(differing "$work/default-rest.png" "$work/dark-rest.png")
if [ "$count" != 0 ]; then
    echo "FAIL: on the dark desktop $count pixels differ from the default desktop's window" >&2
    failed=1
fi

# Under high contrast: the scheme's black where the window's own colours were, and its cyan
# selection.
while read -r x y expected what; do
    actual=$(convert "$work/high-contrast.png" -format "%[pixel:p{$x,$y}]" info:)
    if [ "$actual" != "$expected" ]; then
        echo "FAIL: under high contrast $what at $x,$y is $actual, not $expected" >&2
        failed=1
    fi
done <<'POINTS'
560 470 srgb(0,0,0) the window's background
363 243 srgb(0,0,0) Text1's box, blue of its own
300 440 srgb(0,0,0) the results list
140 252 srgb(0,0,0) Command1's face, cyan of its own
450 306 srgb(26,235,255) the calendar's title bar
350 368 srgb(26,235,255) the calendar's selected date
POINTS

if [ "$failed" != 0 ]; then
    mkdir -p "${TMPDIR:-/tmp}/tarvo-desktop-themes"
    cp "$work"/*.png "${TMPDIR:-/tmp}/tarvo-desktop-themes/"
    echo "the screenshots are in ${TMPDIR:-/tmp}/tarvo-desktop-themes" >&2
    exit 1
fi
echo "the window keeps its look on the dark desktop and takes the high-contrast scheme's colours"
