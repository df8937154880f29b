#!/bin/sh
# The Windows installer under Wine, in a prefix of its own: a silent install puts tarvo.exe in
# Program Files\Tarvo, a Start menu shortcut "Tarvo" and one entry "Tarvo" 1.00 in Add or Remove
# Programs; the installed program opens its window TARVO; a newer build replaces the older one
# instead of installing beside it; uninstalling leaves nothing of Tarvo. Needs a display.
# Usage: installer_test.sh MSI STAGE WORK SOURCE
#   MSI the installer, STAGE the folder of what it packs, WORK a scratch folder, SOURCE the
#   project's root.
set -eu
msi=$1 stage=$2 work=$3 root=$4
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=scripts/wine-environment.sh
. "$root/scripts/wine-environment.sh"
use_fresh_wine_prefix "$work" prefix
trap stop_wineserver EXIT
drive_c="$WINEPREFIX/drive_c"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# The Add or Remove Programs entries named Tarvo, one key a line.
entries() {
    wine reg query "$uninstall" 2>/dev/null | tr -d '\r' | grep '{' | while read -r key; do
        if wine reg query "$key" /v DisplayName 2>/dev/null | tr -d '\r' | grep -q ' Tarvo$'; then
            echo "$key"
        fi
    done
}
value() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v name="$2" '$1 == name { print $3 }'; }
# Windows puts a per-machine shortcut in the Start menu of all users; Wine 8 puts it in the
# installing user's.
shortcuts() {
    find "$drive_c/ProgramData/Microsoft/Windows/Start Menu" "$drive_c/users" -name 'Tarvo.lnk' \
        2>/dev/null || true
}

echo "install"
wine msiexec /i "$msi" /qn || fail "the silent install failed"
[ -f "$drive_c/Program Files/Tarvo/tarvo.exe" ] || fail "no Program Files\\Tarvo\\tarvo.exe"
cmp -s "$drive_c/Program Files/Tarvo/tarvo.exe" "$stage/tarvo.exe" || fail "tarvo.exe differs"
[ "$(shortcuts | wc -l)" -eq 1 ] || fail "no Start menu shortcut Tarvo"
link=$(shortcuts)
strings -a "$link" | grep -qF 'Program Files\Tarvo\tarvo.exe' ||
    fail "the shortcut does not start Program Files\\Tarvo\\tarvo.exe"
key=$(entries)
[ "$(echo "$key" | grep -c .)" -eq 1 ] || fail "not one uninstall entry Tarvo: $key"
[ "$(value "$key" DisplayVersion)" = "1.00" ] || fail "the entry's version is not 1.00"
[ "$(value "$key" Publisher)" = "Tarvo" ] || fail "the entry's publisher is not Tarvo"
product=$(echo "$key" | sed 's/.*\\//')
[ -f "$drive_c/windows/Installer/$product/tarvo.ico" ] || fail "the entry has no icon"
strings -a -el "$link" | grep -qF "Installer\\$product\\tarvo.ico" ||
    fail "the shortcut does not show the program's icon"

echo "start the installed program"
wine 'C:\Program Files\Tarvo\tarvo.exe' &
program=$!
timeout 60 xdotool search --sync --onlyvisible --name '^TARVO$' >/dev/null ||
    fail "the installed program showed no window TARVO"
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true

echo "upgrade to a newer build"
(cd "$stage" && wixl -a x64 -D Version=1.01 -D Program=tarvo.exe -D Icon=tarvo.ico \
    -o "$work/tarvo-1.01.msi" "$root/packaging/windows/tarvo.wxs")
wine msiexec /i "$work/tarvo-1.01.msi" /qn || fail "the newer build did not install"
key=$(entries)
[ "$(echo "$key" | grep -c .)" -eq 1 ] || fail "the newer build installed beside the older: $key"
[ "$(value "$key" DisplayVersion)" = "1.01" ] || fail "the entry's version is not 1.01"
[ "$(shortcuts | wc -l)" -eq 1 ] || fail "not one shortcut after the upgrade"

echo "uninstall"
wine msiexec /x "$work/tarvo-1.01.msi" /qn || fail "the silent uninstall failed"
[ ! -e "$drive_c/Program Files/Tarvo" ] || fail "Program Files\\Tarvo is still there"
[ -z "$(shortcuts)" ] || fail "the shortcut is still there"
[ -z "$(entries)" ] || fail "the uninstall entry is still there"
if wine reg query 'HKLM\Software\Tarvo' >/dev/null 2>&1; then
    fail "HKLM\\Software\\Tarvo is still there"
fi
echo "installer test passed"
