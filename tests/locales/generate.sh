#!/bin/sh
# Compiles the locales the tests read into a folder of their own (used through LOCPATH), so the
# tests never depend on which locales a machine happens to have installed. A locale whose source
# is in this folder (en_ZZ) is compiled from it; the others from the system's sources.
# Usage: generate.sh OUTDIR NAME... (NAME like de_DE.UTF-8)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$1
shift
mkdir -p "$out"
for name in "$@"; do
    [ -f "$out/$name/LC_MONETARY" ] && continue
    source=${name%%.*}
    charmap=${name#*.}
    [ -f "$here/$source" ] && source="$here/$source"
    # localedef exits 1 on mere warnings; the compiled locale is checked below instead.
    localedef --no-archive -c -i "$source" -f "$charmap" "$out/$name" >/dev/null 2>&1 || true
    if [ ! -f "$out/$name/LC_MONETARY" ]; then
        echo "could not compile locale $name (is Debian's 'locales' package installed?)" >&2
        exit 1
    fi
done
