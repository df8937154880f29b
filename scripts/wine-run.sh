#!/bin/sh
# Runs a Windows program under Wine in the prefix that $WINEPREFIX names (scripts/test-windows.sh
# makes one under the build folder); ctest runs every Windows test through this. Wine's own
# diagnostics are off: the program's output is the test's output.
set -eu
if [ -z "${WINEPREFIX:-}" ]; then
    echo "wine-run.sh: set WINEPREFIX to a prefix made by scripts/test-windows.sh" >&2
    exit 2
fi
export WINEDEBUG=-all
exec wine "$@"
