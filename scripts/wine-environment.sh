# shellcheck shell=sh disable=SC2154 # root is the sourcing script's
# Sourced by the scripts and tests that run the Windows programs under Wine; they set root to the
# repository. Every Wine prefix of theirs is made here, and every wineserver stopped here.

# use_fresh_wine_prefix BUILD NAME makes the prefix BUILD/NAME anew and exports what every run in
# it needs. The user's locale: Wine takes it from the Unix locale it starts in, which glibc must
# have, so en_US is compiled into BUILD/locales rather than taken from the machine; every run of
# one prefix must share it, since Wine rewrites the prefix's regional settings when the Unix
# locale changes. The prefix: 96 dpi, windows without the X server's window manager decorations
# (a bare Xvfb makes every close wait otherwise), and Wine's own fonts with the free faces that
# have the metrics of Arial, Courier New and Times New Roman.
use_fresh_wine_prefix() {
    "$root/tests/locales/generate.sh" "$1/locales" en_US.UTF-8
    export LOCPATH="$1/locales" LANG=en_US.UTF-8 WINEDEBUG=-all
    unset LC_ALL LC_NUMERIC LC_MONETARY
    export WINEPREFIX="$1/$2"
    rm -rf "$WINEPREFIX"
    mkdir -p "$1"
    WINEDLLOVERRIDES="mscoree,mshtml=" wine wineboot -i </dev/null >/dev/null 2>&1
    # Debian's Wine looks for its own fonts in the wrong folder; without them every face falls
    # back to Liberation Sans.
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    set_wine_value 'HKCU\Software\Wine\X11 Driver' Decorated REG_SZ N
    set_wine_value 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N
    set_wine_value 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD 96
    set_wine_value 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
        LogPixels REG_DWORD 96
    set_wine_value 'HKCU\Software\Wine\Fonts\Replacements' Arial REG_SZ 'Liberation Sans'
    set_wine_value 'HKCU\Software\Wine\Fonts\Replacements' 'Courier New' REG_SZ 'Liberation Mono'
    set_wine_value 'HKCU\Software\Wine\Fonts\Replacements' 'Times New Roman' REG_SZ \
        'Liberation Serif'
    wineserver -w
}

# set_wine_value KEY NAME TYPE DATA: one value in the registry of $WINEPREFIX.
set_wine_value() {
    wine reg add "$1" /v "$2" /t "$3" /d "$4" /f </dev/null >/dev/null 2>&1
}

# stop_wineserver ends the wineserver of $WINEPREFIX and every Windows program in it, if any run.
stop_wineserver() {
    wineserver -k 2>/dev/null || true
}
