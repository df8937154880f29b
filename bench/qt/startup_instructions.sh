#!/bin/bash
# Start-up in instructions, which do not depend on the machine's load: callgrind counts every
# instruction of the program and of the floor (qt_kinds, as bench/qt/startup.sh builds it) from exec
# until the window is painted and the program idle, under Xvfb with a private session bus and the
# fonts the installed program gets (the build's fontconfig/fonts.conf).
#
#   bench/qt/startup_instructions.sh [build dir] [runs]      defaults: build-perf 1
#
# "Idle" is three seconds in a row without CPU time once the window is shown; the program is then
# ended by SIGTERM, on which callgrind writes its counts. Prints the total of each run; the
# callgrind files stay in $OUT (default: a folder under $TMPDIR) for callgrind_annotate.
# Environment: TOOLS_BUILD as for bench/qt/startup.sh.
# Needs: valgrind xvfb xdotool dbus-daemon, and the floor built by bench/qt/startup.sh.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build-perf}" && pwd)
runs=${2:-1}
tmp=${TMPDIR:-/tmp}
floor=${TOOLS_BUILD:-$tmp/tarvo-startup-build}/qt_kinds
out=${OUT:-$tmp/tarvo-startup-instructions-$(date +%Y%m%d-%H%M%S)}
program=$build/window/qt/tarvo

[ -x "$program" ] || { echo "no $program: build it first (cmake --build $build)" >&2; exit 1; }
[ -x "$floor" ] || { echo "no $floor: run bench/qt/startup.sh once to build it" >&2; exit 1; }
if [ -z "${FONTCONFIG_FILE:-}" ] && [ -f "$build/fontconfig/fonts.conf" ]; then
    export FONTCONFIG_FILE="$build/fontconfig/fonts.conf"
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)

# count NAME PROGRAM: one callgrind run; prints NAME and the instructions.
count() {
    # shellcheck disable=SC2016 # the script expands its own variables
    "$root/scripts/with-x-server.sh" --bench bash -c '
        set -eu
        name=$1 program=$2 out=$3
        home=$(mktemp -d "$out/home.XXXXXX")
        mkdir -m 700 "$home/runtime"
        export HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache
        export XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/runtime QT_QPA_PLATFORM=xcb
        dbus-daemon --session --nofork --nopidfile --address="unix:path=$home/runtime/bus" \
            >/dev/null 2>&1 &
        bus=$!
        export DBUS_SESSION_BUS_ADDRESS=unix:path=$home/runtime/bus
        while [ ! -S "$home/runtime/bus" ]; do sleep 0.05; done
        file=$out/callgrind.$name.$(date +%s%N)
        valgrind --tool=callgrind --callgrind-out-file="$file" "$program" >"$file.log" 2>&1 &
        pid=$!
        xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
        last=-1 quiet=0
        while [ "$quiet" -lt 3 ]; do
            sleep 1
            cpu=$(awk "{ print \$14 + \$15 }" "/proc/$pid/stat")
            if [ "$cpu" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0; fi
            last=$cpu
        done
        kill -TERM "$pid"
        wait "$pid" || true
        kill "$bus"
        rm -rf "$home"
        printf "%s\t%s\n" "$name" \
            "$(sed -n "s/^==[0-9]*== Collected : \([0-9]*\)$/\1/p" "$file.log")"
    ' count "$1" "$2" "$out"
}

run=1
while [ "$run" -le "$runs" ]; do
    count floor "$floor"
    count tarvo "$program"
    run=$((run + 1))
done | awk -F'\t' '{ printf "%-6s %8.1f M instructions\n", $1, $2 / 1e6 }'
echo "callgrind files: $out"
