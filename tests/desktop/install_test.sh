#!/bin/sh
# `cmake --install` into a scratch prefix: the program, its desktop entry, its icon at every size
# the icon theme looks for, its AppStream metadata and its font configuration, each where the
# desktop looks for it; the entry and the metadata pass desktop-file-validate and appstreamcli.
# Usage: tests/desktop/install_test.sh BUILD_DIR WORK_DIR
set -eu
build=$1
work=$2
prefix=$work/prefix
id=io.github.tarvo.Tarvo
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

# What the prefix must hold, nothing missing and nothing more.
cat >"$work/expected" <<EOF
bin/tarvo
etc/fonts/conf.d/35-tarvo-tahoma.conf
share/applications/$id.desktop
share/fontconfig/conf.avail/35-tarvo-tahoma.conf
share/icons/hicolor/128x128/apps/$id.png
share/icons/hicolor/16x16/apps/$id.png
share/icons/hicolor/256x256/apps/$id.png
share/icons/hicolor/32x32/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/64x64/apps/$id.png
share/icons/hicolor/scalable/apps/$id.svg
share/metainfo/$id.metainfo.xml
EOF
(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$work/installed"
diff -u "$work/expected" "$work/installed" || fail "the installed files differ from the list above"

[ -x "$prefix/bin/tarvo" ] || fail "bin/tarvo is not executable"

entry=$prefix/share/applications/$id.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate refuses $entry"
# key=value lines the menu reads, exactly.
for line in "Type=Application" "Name=Tarvo" "Exec=tarvo" "Icon=$id" "Terminal=false" \
    "Categories=Office;Finance;" "StartupWMClass=Tarvo"; do
    grep -qxF "$line" "$entry" || fail "the desktop entry lacks the line $line"
done

metainfo=$prefix/share/metainfo/$id.metainfo.xml
# --no-net: the screenshot's address is not fetched.
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses $metainfo"
for text in "<id>$id</id>" '<name>Tarvo</name>' '<summary>' '<release version="1.00"' \
    "<launchable type=\"desktop-id\">$id.desktop</launchable>" '<binary>tarvo</binary>' \
    '<screenshot type="default">' 'docs/window.png</image>'; do
    grep -qF "$text" "$metainfo" || fail "the metadata lacks $text"
done

# Each bitmap icon is a PNG of its folder's size.
for size in 16 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
    file "$icon" | grep -qF "PNG image data, $size x $size," ||
        fail "$icon is not a $size x $size PNG: $(file -b "$icon")"
done
file "$prefix/share/icons/hicolor/scalable/apps/$id.svg" | grep -qF "SVG" ||
    fail "the scalable icon is not an SVG"

# The link in conf.d names the installed configuration, which fontconfig can read.
link=$prefix/etc/fonts/conf.d/35-tarvo-tahoma.conf
[ "$(readlink "$link")" = "$prefix/share/fontconfig/conf.avail/35-tarvo-tahoma.conf" ] ||
    fail "conf.d's link points to $(readlink "$link")"
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$work/font-cache</cachedir>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <include ignore_missing="no">$link</include>
</fontconfig>
EOF
for pattern in "Tahoma:bold" "MS Sans Serif:bold"; do
    family=$(FONTCONFIG_FILE=$work/fonts.conf fc-match -f '%{family}' "$pattern")
    [ "$family" = "Tahoma" ] || fail "with the installed configuration $pattern gives $family"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "installed and valid: $(wc -l <"$work/installed") files in $prefix"
