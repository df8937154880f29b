#!/bin/sh
# Makes a fresh Wine prefix for the Windows tests: 96 dpi, windows without the X server's window
# manager decorations (a bare Xvfb makes every close wait otherwise), and Wine's own fonts with
# the free faces that have the metrics of Arial, Courier New and Times New Roman.
# Usage: scripts/make-wine-prefix.sh PREFIX   (the folder is removed and made again)
set -eu
prefix=$1
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine wineboot -i </dev/null >/dev/null 2>&1

# Debian's Wine looks for its own fonts in the wrong folder; without them every face falls back
# to Liberation Sans.
cp /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"

reg() { wine reg add "$1" /v "$2" /t "$3" /d "$4" /f </dev/null >/dev/null 2>&1; }
reg 'HKCU\Software\Wine\X11 Driver' Decorated REG_SZ N
reg 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N
reg 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD 96
reg 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' LogPixels REG_DWORD 96
reg 'HKCU\Software\Wine\Fonts\Replacements' Arial REG_SZ 'Liberation Sans'
reg 'HKCU\Software\Wine\Fonts\Replacements' 'Courier New' REG_SZ 'Liberation Mono'
reg 'HKCU\Software\Wine\Fonts\Replacements' 'Times New Roman' REG_SZ 'Liberation Serif'
wineserver -w
