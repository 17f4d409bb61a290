#!/usr/bin/env bash
# Packs a build with CPack into the Debian package and checks it without installing it: its files,
# lintian with no error and no warning, a package in Depends for every library the editor opens
# (also those the framework opens itself at run time, which dpkg-shlibdeps cannot see), and a
# manual page for every program. The package is left in the output folder.
#   package_test.sh <build folder> <output folder>
set -euo pipefail
build=$1
out=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg lintian strings; do
    command -v "$tool" > /dev/null || fail "$tool is missing (./scripts/deps installs it)"
done

rm -rf "$out"
mkdir -p "$out"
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

lintian --tag-display-limit 0 --fail-on error,warning "$deb" > "$out/lintian.log" 2>&1 \
    || { cat "$out/lintian.log"; fail "lintian reports errors or warnings"; }

root=$out/root
dpkg-deb -x "$deb" "$root"

# Every versioned library name inside the editor, linked or opened by name, belongs to a package
# that Depends names: one name per line, without versions and architectures.
depends=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/(.*//; s/:.*//; s/ //g')
sonames=$(strings "$root/usr/bin/morvane-editor" | grep -oE '^lib[A-Za-z0-9_+-]+\.so\.[0-9]+$' | sort -u)
for soname in $sonames; do
    owners=$(dpkg -S "*/$soname" 2> /dev/null | sed 's/: \/.*//' | tr ',' '\n' | sed 's/:.*//; s/ //g' | sort -u) \
        || true
    [ -n "$owners" ] || fail "the editor opens $soname, which no installed package provides"
    named=no
    for owner in $owners; do
        ! grep -qxF "$owner" <<< "$depends" || named=yes
    done
    [ $named = yes ] || fail "the editor opens $soname, but Depends names none of its packages:" $owners
done
# The check above sees the X libraries the framework opens itself: their names are in the editor.
for soname in libXext.so.6 libXcursor.so.1 libXinerama.so.1 libXrandr.so.2 libXss.so.1; do
    grep -qxF "$soname" <<< "$sonames" || fail "the editor no longer names $soname"
done

for program in "$root"/usr/bin/*; do
    [ -s "$root/usr/share/man/man1/$(basename "$program").1.gz" ] || fail "$(basename "$program") has no manual page"
done
# The tool's page is made from its --help: every command the tool lists is in it.
commands=$("$root/usr/bin/morvane-patch" --help | sed -n '/^Commands:/,/^$/p' | grep -oE '^  [a-z]+' | tr -d ' ')
[ -n "$commands" ] || fail "morvane-patch --help lists no commands"
page=$(zcat "$root/usr/share/man/man1/morvane-patch.1.gz")
for command in $commands; do
    grep -q "^$command " <<< "$page" || fail "the manual page of morvane-patch lacks its command $command"
done

echo "package ok: $deb"
