#!/usr/bin/env bash
# Takes the README's screenshots of the real program under the caller's X display (Xvfb under
# ctest): the connection screen and the editor connected to the simulated synthesizer, each
# written to docs/ of the source tree. PNG time stamps are left out, so an unchanged window leaves
# the files unchanged.
#   docs_test.sh <program> <folder for screenshots> <docs folder>
set -euo pipefail
program=$1
artefacts=$2
docs=$3
mkdir -p "$docs"
source "$(dirname "$0")/common.sh"

# Shoots the program's window into docs/$1 once the window has settled.
shoot() {
    sleep 2
    import -window "$(window_id)" +set date:create +set date:modify -define png:exclude-chunks=date,time \
        "$docs/$1"
}
connection_shot() { shoot connection-screen.png; }
editor_shot() { connected && shoot editor.png; }

run docs-connection.png connection_shot MORVANE_SIMULATOR=0
without_feedback
run docs-editor.png editor_shot MORVANE_SIMULATOR=1
for f in connection-screen.png editor.png; do
    [ "$(identify -format '%w' "$docs/$f")" -ge 1000 ] || fail "$f is not a window-sized screenshot"
done
echo "all ok"
