#!/bin/sh
# Builds the Windows version (scripts/build-windows.sh) and runs every Windows test under Wine, in
# a Wine prefix of its own made fresh under the build folder and an X server of its own, each test
# with a bounded time.
# Usage: scripts/test-windows.sh [build-dir]   (default: build-windows)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-windows"}
"$root/scripts/build-windows.sh" "$build"
build=$(cd "$build" && pwd)

# The user's locale of every Windows test: Wine takes it from the Unix locale it starts in, which
# glibc must have, so it is compiled here rather than taken from the machine.
"$root/tests/locales/generate.sh" "$build/locales" en_US.UTF-8
export LOCPATH="$build/locales" LANG=en_US.UTF-8
unset LC_ALL LC_NUMERIC LC_MONETARY

export WINEPREFIX="$build/wine-prefix"
"$root/scripts/make-wine-prefix.sh" "$WINEPREFIX"

# The window's tests need a display: the whole run has an X server of its own. A wineserver
# started by the first test would keep ctest's output pipe open, so it is started first, and
# stopped at the end whatever happens.
export WINEDEBUG=-all
cd "$build"
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" sh -c '
    wine cmd /c ver </dev/null >/dev/null 2>&1
    trap "wineserver -k 2>/dev/null || true" EXIT INT TERM
    ctest --output-on-failure --no-tests=error --parallel 2 --timeout 300
'
