#!/usr/bin/env bash
# Packs a build with CPack into a Debian package in a temporary folder and lists the package's
# files and dependencies without installing it.
#   package_test.sh <build folder>
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" > "$out/cpack.log" 2>&1 \
    || { cat "$out/cpack.log"; fail "cpack"; }
deb=$(ls "$out"/morvane-editor_*.deb)
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/morvane-editor ./usr/bin/morvane-synth-sim ./usr/bin/morvane-patch \
         ./usr/share/applications/org.morvane.Editor.desktop \
         ./usr/share/metainfo/org.morvane.Editor.metainfo.xml \
         ./usr/share/icons/hicolor/48x48/apps/org.morvane.Editor.png \
         ./usr/share/icons/hicolor/128x128/apps/org.morvane.Editor.png \
         ./usr/share/icons/hicolor/256x256/apps/org.morvane.Editor.png \
         ./usr/share/icons/hicolor/scalable/apps/org.morvane.Editor.svg \
         ./usr/share/doc/morvane-editor/copyright ./usr/share/doc/morvane-editor/changelog.gz; do
    grep -qx -- "$f" <<< "$files" || fail "package lacks $f"
done
# Nothing of the build or the tests slips in.
grep -v -e '^\./usr/bin/' -e '^\./usr/share/' -e '/$' <<< "$files" && fail "files outside /usr/bin and /usr/share"

[ "$(dpkg-deb -f "$deb" Package)" = morvane-editor ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libasound2 libc6 libstdc++6; do
    grep -q "$lib" <<< "$depends" || fail "dependencies lack $lib: $depends"
done
if command -v lintian > /dev/null; then
    lintian --tag-display-limit 0 --fail-on error "$deb" > "$out/lintian.log" 2>&1 \
        || { cat "$out/lintian.log"; fail "lintian reports errors"; }
fi
echo "package ok"
