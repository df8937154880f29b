#!/bin/sh
# Takes the README's screenshots of the window as it opens, under Xvfb and in the fonts the
# installed program gets: docs/window.png at scale 1 and docs/window@2x.png at scale 2, as on a
# screen of twice the density; and at scale 1 on two desktops of other themes:
# docs/window-dark.png under GTK's dark Adwaita (Qt's GTK platform theme, GTK_THEME=Adwaita:dark)
# and docs/window-high-contrast.png under a high-contrast KDE colour scheme, white on black
# (Qt's KDE platform theme reading tests/desktop/high-contrast.kdeglobals).
# Usage: scripts/screenshots.sh [build-dir]
# Needs (scripts/install-deps.sh): xvfb xdotool imagemagick qt6-gtk-platformtheme
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel --target tarvo
build=$(cd "$build" && pwd) # fontconfig reads a relative FONTCONFIG_FILE from /etc/fonts
export FONTCONFIG_FILE="$build/fontconfig/fonts.conf"

# shoot SCALE FILE [VARIABLE=value...]: the window's client area, without a window manager's
# frame, on a screen of SCALE times the pixels, with the variables given set for the program.
shoot() {
    scale=$1 file=$2
    shift 2
    # shellcheck disable=SC2016 # the inner script expands its own arguments
    "$root/scripts/with-x-server.sh" --scale "$scale" env "$@" sh -c '
        QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$1 "$2" 2>/dev/null &
        program=$!
        "$3" --title "^TARVO\$" "$4"
        kill "$program"
    ' sh "$scale" "$build/window/qt/tarvo" "$root/scripts/screenshot.sh" "$file"
    echo "$file: $(identify -format '%w x %h' "$file")"
}
shoot 1 "$root/docs/window.png"
shoot 2 "$root/docs/window@2x.png"
shoot 1 "$root/docs/window-dark.png" QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark

# The high-contrast scheme of the desktop themes' test, in a configuration folder of its own.
scheme=$(mktemp -d)
trap 'rm -rf "$scheme"' EXIT
cp "$root/tests/desktop/high-contrast.kdeglobals" "$scheme/kdeglobals"
shoot 1 "$root/docs/window-high-contrast.png" QT_QPA_PLATFORMTHEME=kde \
    KDE_SESSION_VERSION=5 XDG_CONFIG_HOME="$scheme"
