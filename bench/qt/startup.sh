#!/bin/sh
# Start-up of the program against the floor: a bare Qt Widgets window with the same kinds of
# widget in a window of the same size (qt_kinds, from the shared start-up tools). Both run under
# Xvfb in the tools' sandbox, alternately in ABBA order, with measure.sh in A/B mode; each pair
# gives a ratio, so the load of a shared machine falls on both programs alike.
#
#   bench/qt/startup.sh [build dir] [pairs] [rounds]      defaults: build-perf 41 3
#
# Prints, per round, the medians of time to first paint and of peak resident size of both
# programs, the median and range of the per-pair paint ratio, and the difference of the peak
# resident sizes; the tools' full output goes to $OUT (default: a folder under $TMPDIR).
# Both run with the fonts the installed program gets (the build's fontconfig/fonts.conf).
# Environment: STARTUP_TOOLS (default ../shared/tools/startup beside the repository),
# TOOLS_BUILD (where the tools and the floor are built, default $TMPDIR/tarvo-startup-build).
# Needs: xvfb dbus-daemon libx11-dev libxext-dev libxdamage-dev libxres-dev qt6-base-dev cmake.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build-perf}" && pwd)
pairs=${2:-41}
rounds=${3:-3}
tools=${STARTUP_TOOLS:-$(dirname "$root")/shared/tools/startup}
tmp=${TMPDIR:-/tmp}
tools_build=${TOOLS_BUILD:-$tmp/tarvo-startup-build}
out=${OUT:-$tmp/tarvo-startup-$(date +%Y%m%d-%H%M%S)}
program=$build/window/qt/tarvo

[ -x "$program" ] || { echo "no $program: build it first (cmake --build $build)" >&2; exit 1; }
[ -x "$tools/measure.sh" ] || { echo "no start-up tools at $tools (set STARTUP_TOOLS)" >&2; exit 1; }
missing=""
for package in xvfb dbus-daemon libx11-dev libxext-dev libxdamage-dev libxres-dev; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing="$missing $package"
done
[ -z "$missing" ] || { echo "missing packages:$missing (apt-get install$missing)" >&2; exit 1; }

# The tools build the floor with ttfm; build both before the first round.
if [ ! -x "$tools_build/qt_kinds" ]; then
    cmake -S "$tools" -B "$tools_build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$tools_build" -j"$(nproc)" >/dev/null
fi

# The fonts the installed program gets: the system's configuration with the package's snippet,
# as scripts/run.sh gives them to the build's program. The floor runs with the same fonts.
if [ -z "${FONTCONFIG_FILE:-}" ] && [ -f "$build/fontconfig/fonts.conf" ]; then
    export FONTCONFIG_FILE="$build/fontconfig/fonts.conf"
fi

mkdir -p "$out"
round=1
while [ "$round" -le "$rounds" ]; do
    log=$out/round-$round.txt
    BUILD=$tools_build OUT=$out/round-$round \
        "$tools/measure.sh" -n "$pairs" -L floor -M tarvo -- \
        "$tools_build/qt_kinds" -- "$program" >"$log" 2>"$out/round-$round.err" || {
        echo "measure.sh failed; see $out/round-$round.err" >&2
        exit 1
    }
    # RESULT: label n fail map(min med max) paint(min med max) settle(min med max) maxrss(min med
    # max) pss; RATIO: label n map(min med max) paint(min med max) settle(min med max) maxrss(...)
    awk -F'\t' -v round="$round" '
        $1 == "RESULT" { paint[$2] = $9; rss[$2] = $15 }
        $1 == "RATIO"  { ratio = $8; low = $7; high = $9; pairs = $3 }
        END {
            printf "round %d (%d pairs): first paint floor %.1f ms, tarvo %.1f ms; ", round, pairs,
                   paint["floor"], paint["tarvo"]
            printf "paint ratio %.3f [%.3f..%.3f]; ", ratio, low, high
            printf "peak RSS floor %.1f MB, tarvo %.1f MB (%+.1f MB)\n", rss["floor"], rss["tarvo"],
                   rss["tarvo"] - rss["floor"]
        }' "$log"
    round=$((round + 1))
done
echo "full output: $out"
