#!/bin/sh
# The Debian package as the README builds it (cpack -G DEB): its name, its dependencies found by
# dpkg-shlibdeps, its files, a binary without a run path of its own; then installed by dpkg into
# a scratch root and removed again, leaving nothing behind.
# Usage: tests/desktop/package_test.sh BUILD_DIR WORK_DIR
set -eu
build=$1
work=$2
id=io.github.tarvo.Tarvo
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
}
deb=$work/out/tarvo_1.00_$(dpkg --print-architecture).deb
[ -f "$deb" ] || {
    ls "$work/out"
    echo "FAIL: no $deb, the name the README gives"
    exit 1
}

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tarvo ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.00 ] || fail "Version: $(field Version)"
depends=$(field Depends)
echo "Depends: $depends"
# The package names of a relationship field, one a line, without their versions.
names() { echo "$1" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//'; }
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-image-formats-plugins; do
    names "$depends" | grep -qxF "$library" || fail "Depends lacks $library"
done
names "$depends" | grep -q -- "-dev$" && fail "Depends names a development package"
recommends=$(field Recommends)
for font in fonts-liberation fonts-urw-base35 fonts-wine; do
    names "$recommends" | grep -qxF "$font" || fail "Recommends lacks $font"
done

# The package's files, nothing missing and nothing more: no headers, no static library.
cat >"$work/expected" <<EOF
./etc/fonts/conf.d/35-tarvo-tahoma.conf -> /usr/share/fontconfig/conf.avail/35-tarvo-tahoma.conf
./usr/bin/tarvo
./usr/share/applications/$id.desktop
./usr/share/fontconfig/conf.avail/35-tarvo-tahoma.conf
./usr/share/icons/hicolor/128x128/apps/$id.png
./usr/share/icons/hicolor/16x16/apps/$id.png
./usr/share/icons/hicolor/256x256/apps/$id.png
./usr/share/icons/hicolor/32x32/apps/$id.png
./usr/share/icons/hicolor/48x48/apps/$id.png
./usr/share/icons/hicolor/64x64/apps/$id.png
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/metainfo/$id.metainfo.xml
EOF
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' |
    LC_ALL=C sort >"$work/contents"
diff -u "$work/expected" "$work/contents" || fail "the package's files differ from the list above"

# Extracted, the binary is stripped and has no run path: an empty entry in one would make the
# dynamic loader look for Qt in whatever folder the program is started from.
dpkg-deb --extract "$deb" "$work/extracted"
binary=$work/extracted/usr/bin/tarvo
readelf --dynamic "$binary" | grep -E "RPATH|RUNPATH" && fail "the binary carries a run path"
file "$binary" | grep -q ", stripped" || fail "the binary is not stripped"
desktop-file-validate "$work/extracted/usr/share/applications/$id.desktop" ||
    fail "desktop-file-validate refuses the packaged entry"
appstreamcli validate --no-net "$work/extracted/usr/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli refuses the packaged metadata"

# Installed by dpkg into a scratch root with a database and a log of its own (the libraries it
# depends on are not in that root, hence --force-depends), listed, and purged.
root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers" "$root/var/log"
: >"$admin/status"
: >"$admin/available"
dpkg_root() {
    dpkg --root="$root" --log="$root/var/log/dpkg.log" --force-depends --force-not-root "$@"
}
dpkg_root --install "$deb" >"$work/dpkg.log" 2>&1 || {
    cat "$work/dpkg.log"
    fail "dpkg cannot install the package into $root"
}
dpkg_root --status tarvo | grep -qx "Status: install ok installed" || fail "dpkg did not install tarvo"
[ -x "$root/usr/bin/tarvo" ] || fail "no /usr/bin/tarvo in the scratch root"
target=$(readlink "$root/etc/fonts/conf.d/35-tarvo-tahoma.conf")
[ -f "$root$target" ] || fail "the font configuration's link, to $target, leads nowhere in the root"
dpkg_root --purge tarvo >>"$work/dpkg.log" 2>&1 || fail "dpkg cannot remove the package"
left=$(cd "$root" && find . ! -type d ! -path "./var/lib/dpkg/*" ! -path "./var/log/*")
[ -z "$left" ] || fail "removing the package left: $left"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "package $(basename "$deb"): files, dependencies, installation and removal as expected"
