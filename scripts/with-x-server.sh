#!/bin/sh
# Runs a command on an X server of its own, the screen every test, screenshot and benchmark of
# Tarvo draws on: a private Xvfb of 1024 x 768 pixels in 24-bit colour at 96 dpi, on a free display
# that the server picks itself and names once it accepts clients (-displayfd), so that runs side by
# side, the tests' or other programs', never share one. DISPLAY names it for the command; the
# server is stopped when the command ends, and the command's exit status is this script's.
# The server never resets (-noreset): by default it would when its last client leaves, as the
# accessibility bus launcher does after writing its address on the root window, or one test's
# program before the next one's starts, and a program starting just then could not connect.
# Usage: scripts/with-x-server.sh [--scale N | --bench] COMMAND [ARGUMENT...]
#   --scale N  a screen N times as wide and as high, for a window drawn at N times the density
#   --bench    the benchmarks' screen, 1280 x 1024 as the shared start-up tools' own, so that the
#              figures of both are taken on the same screen
# Needs: xvfb.
set -eu
size=1024x768
scale=1
while [ $# -gt 0 ]; do
    case $1 in
    --scale) scale=$2 && shift ;;
    --bench) size=1280x1024 ;;
    *) break ;;
    esac
    shift
done
if [ $# -eq 0 ]; then
    echo "usage: scripts/with-x-server.sh [--scale N | --bench] COMMAND [ARGUMENT...]" >&2
    exit 2
fi
command -v Xvfb >/dev/null 2>&1 || {
    echo "with-x-server.sh: no Xvfb (package xvfb, which scripts/install-deps.sh installs)" >&2
    exit 1
}
screen=$((${size%x*} * scale))x$((${size#*x} * scale))x24

# The server's output goes nowhere: a server left behind by a killed run must not hold the
# caller's output pipe open (ctest would wait for it).
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 "$screen" -dpi 96 -nolisten tcp -noreset \
    3>"$display_file" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    rm -f "$display_file"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
tries=0
while [ ! -s "$display_file" ]; do
    tries=$((tries + 1))
    if ! kill -0 "$server" 2>/dev/null || [ "$tries" -gt 300 ]; then
        echo "with-x-server.sh: Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.1
done
DISPLAY=:$(cat "$display_file")
export DISPLAY
status=0
"$@" || status=$?
exit "$status"
