#!/bin/sh
# Installs the Debian packages that building, running and testing Tarvo need, and any further
# packages named as arguments (fuzz/run.sh adds clang). Runs apt-get only when something is
# missing; uses sudo only when not root.
set -eu
# Build, tests and screenshots (Qt's TIFF reader; Qt's GTK platform theme for the dark desktop's); the checks of the
# installed desktop files and of the Debian package (dpkg-shlibdeps and file for cpack); the free
# fonts with the metrics of the window's Arial, Courier and Tahoma, and fontconfig to find them; a
# private accessibility bus, its Python client and keys typed from outside, for the screen
# reader's tests, and the screen reader Orca with the window manager openbox for the one that
# hears what Orca says.
packages="cmake g++ ninja-build pkg-config qt6-base-dev qt6-image-formats-plugins libgl-dev libgtest-dev libgmock-dev
  googletest libbenchmark-dev locales xvfb xauth x11-utils imagemagick libjpeg-turbo-progs
  fonts-dejavu-core qt6-gtk-platformtheme
  desktop-file-utils appstream dpkg-dev file
  fontconfig fonts-liberation fonts-urw-base35 fonts-wine
  dbus-daemon dbus-bin at-spi2-core gir1.2-atspi-2.0 python3-gi xdotool orca openbox
  $*"
missing=""
for package in $packages; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing="$missing $package"
done
[ -z "$missing" ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing:$missing"
$sudo apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
