#!/bin/sh
# Takes the README's screenshots of the window as it opens, under Xvfb and in the fonts the
# installed program gets: docs/window.png at scale 1 and docs/window@2x.png at scale 2, as on a
# screen of twice the density. Usage: scripts/screenshots.sh [build-dir]
# Needs (scripts/install-deps.sh): xvfb xauth xdotool imagemagick
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel --target tarvo
build=$(cd "$build" && pwd) # fontconfig reads a relative FONTCONFIG_FILE from /etc/fonts
export FONTCONFIG_FILE="$build/fontconfig/fonts.conf"

# shoot SCALE SCREEN FILE: the window's client area, without a window manager's frame.
shoot() {
    xvfb-run -a -s "-screen 0 ${2}x24" sh -c '
        QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$1 "$2" &
        program=$!
        window=$(xdotool search --sync --onlyvisible --name "^TARVO\$" | head -n 1)
        sleep 1  # the first paint
        import -window "$window" -strip "$3"
        kill "$program"
    ' sh "$1" "$build/window/tarvo" "$3"
    echo "$3: $(identify -format '%w x %h' "$3")"
}
shoot 1 1024x768 "$root/docs/window.png"
shoot 2 2048x1536 "$root/docs/window@2x.png"
