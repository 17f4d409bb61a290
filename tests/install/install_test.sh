#!/usr/bin/env bash
# Installs a build under a temporary prefix and checks the desktop files: the programs, the menu
# entry, icons of the right sizes, the AppStream metadata and the licence. The entry and the
# metadata are validated where desktop-file-validate and appstreamcli are installed.
#   install_test.sh <build folder>
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$prefix.log" 2>&1 || { cat "$prefix.log"; fail "install"; }
rm -f "$prefix.log"

for f in bin/morvane-editor bin/morvane-synth-sim bin/morvane-patch; do
    [ -x "$prefix/$f" ] || fail "$f not installed as a program"
done
for f in share/applications/org.morvane.Editor.desktop share/metainfo/org.morvane.Editor.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.morvane.Editor.svg share/doc/morvane-editor/copyright \
         share/doc/morvane-editor/README.md; do
    [ -s "$prefix/$f" ] || fail "$f not installed"
done

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 48 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/org.morvane.Editor.png
    [ -s "$png" ] || fail "no ${size} px icon"
    read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4, $7*256+$8}')
    [ "$w $h" = "$size $size" ] || fail "${size} px icon is ${w}x${h}"
done

grep -qx 'Categories=AudioVideo;Audio;Midi;' "$prefix/share/applications/org.morvane.Editor.desktop" \
    || fail "menu categories"
grep -q '<release version="[0-9]' "$prefix/share/metainfo/org.morvane.Editor.metainfo.xml" \
    || fail "metadata without the version"

if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$prefix/share/applications/org.morvane.Editor.desktop"
fi
if command -v appstreamcli > /dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/org.morvane.Editor.metainfo.xml"
fi
"$prefix/bin/morvane-patch" --help | grep -q '^Usage: morvane-patch' || fail "morvane-patch does not run"
echo "install ok"
