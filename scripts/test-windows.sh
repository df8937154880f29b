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
# What the signing test needs besides the build's own tools: msiextract (to look inside the
# installer) and strace (to see every command's arguments and environment).
"$root/scripts/install-deps.sh" msitools strace

# shellcheck source=scripts/wine-environment.sh
. "$root/scripts/wine-environment.sh"
use_fresh_wine_prefix "$build" wine-prefix

# The signing test builds again, signed with a throwaway certificate and then unsigned, so it runs
# before ctest; it installs the signed installer, which needs a display.
"$root/scripts/with-x-server.sh" "$root/tests/win32/signing_test.sh" "$build"

# The window's tests need a display: the whole run has an X server of its own. A wineserver
# started by the first test would keep ctest's output pipe open, so it is started first, and
# stopped at the end whatever happens.
cd "$build"
"$root/scripts/with-x-server.sh" "$root/scripts/with-wineserver.sh" \
    ctest --output-on-failure --no-tests=error --parallel 2 --timeout 300
