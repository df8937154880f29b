# shellcheck shell=sh
# Sourced by the scripts that run the Windows programs under Wine; they set root to the
# repository. use_fresh_wine_prefix BUILD NAME makes the prefix BUILD/NAME anew
# (make-wine-prefix.sh) and exports what every run in it needs. The user's locale: Wine takes it
# from the Unix locale it starts in, which glibc must have, so en_US is compiled into BUILD/locales
# rather than taken from the machine; every run of one prefix must share it, since Wine rewrites
# the prefix's regional settings when the Unix locale changes.
use_fresh_wine_prefix() {
    "$root/tests/locales/generate.sh" "$1/locales" en_US.UTF-8
    export LOCPATH="$1/locales" LANG=en_US.UTF-8 WINEDEBUG=-all
    unset LC_ALL LC_NUMERIC LC_MONETARY
    export WINEPREFIX="$1/$2"
    "$root/scripts/make-wine-prefix.sh" "$WINEPREFIX"
}
