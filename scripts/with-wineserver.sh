#!/bin/sh
# Runs a command with the wineserver of the prefix $WINEPREFIX started before it and stopped after
# it, whatever happens, with the Windows programs still running in it. A wineserver started by
# the command's first Windows program would outlive the command and keep its output pipe open
# (ctest's run would never end), and its programs' windows on the screen.
# Usage: scripts/with-wineserver.sh COMMAND [ARGUMENT...]   (WINEPREFIX set, by
# use_fresh_wine_prefix of scripts/wine-environment.sh; under an X server for windows)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/wine-environment.sh
. "$root/scripts/wine-environment.sh"
if [ -z "${WINEPREFIX:-}" ]; then
    echo "with-wineserver.sh: set WINEPREFIX to a prefix made by use_fresh_wine_prefix" >&2
    exit 2
fi
wine cmd /c ver </dev/null >/dev/null 2>&1
trap stop_wineserver EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
"$@"
