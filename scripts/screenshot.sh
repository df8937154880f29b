#!/bin/sh
# Writes a PNG of one window of the X server that DISPLAY names: the first visible window with the
# given title (an extended regular expression, as xdotool matches titles) or of the given process,
# waited for until it is shown and then given time for its first paint (a second, or --wait's).
# Without a window manager the picture is the window's client area; it carries no metadata, so
# that an unchanged window gives an unchanged file.
# Usage: scripts/screenshot.sh (--title REGEX | --pid PID) [--wait SECONDS] FILE
# Needs (scripts/install-deps.sh): xdotool imagemagick
set -eu
search="" key=""
paint=1
while [ $# -gt 1 ]; do
    case $1 in
    --title) search=--name key=$2 ;;
    --pid) search=--pid key=$2 ;;
    --wait) paint=$2 ;;
    *) break ;;
    esac
    shift 2
done
if [ -z "$search" ] || [ $# -ne 1 ]; then
    echo "usage: scripts/screenshot.sh (--title REGEX | --pid PID) [--wait SECONDS] FILE" >&2
    exit 2
fi
window=$(xdotool search --sync --onlyvisible "$search" "$key" | head -n 1)
sleep "$paint"
import -window "$window" -strip "$1"
