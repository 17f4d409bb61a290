#!/usr/bin/env bash
# Measures the bank transfers of the real program against the simulated synthesizer (no fault
# rules, so no delay added) from the simulator's log: the time from the synthesizer's answer to
# 0xE0 until the editor's 0xE1 for an import of 200 patches that all differ from the default,
# an export of them, and a reset. Each is reported against the least time the transfer's pacing
# allows. Not a test: it takes about two minutes and its figures depend on the machine.
#   scripts/bank_transfer_timing.sh [build folder, default build/release]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
program="$build/morvane_editor_artefacts/RelWithDebInfo/Morvane Editor"
tool="$build/tools/morvane-patch"
[ -x "$program" ] && [ -x "$tool" ] || { echo "build morvane_editor and morvane-patch in $build first" >&2; exit 2; }
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" "$build"
fi

artefacts=$(mktemp -d)
source tests/app/common.sh
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$HOME" "$artefacts"' EXIT

# 200 random patches in place order.
mkdir "$HOME/patches"
for place in $(seq 1 200); do
    "$tool" random --seed "$place" "$HOME/patches/$(printf %03d "$place").morvane-patch" > /dev/null
done
bank="$HOME/full.morvane-bank"
"$tool" merge "$bank" "$HOME"/patches/*.morvane-patch

ends() { grep -c "editor>synth F0 71 62 61 F7" "$log" || true; }
# Waits up to $2 seconds for the editor's end of transfer number $1 (counted from 1).
wait_for_end() {
    local number=$1
    wait_for "$2" eval '[ "$(ends)" -ge "$number" ]' || fail "transfer $number did not end within $2 s"
}
# Seconds from the answer to 0xE0 to 0xE1 of transfer number $1.
seconds() {
    awk -v n="$1" '
        / synth>editor F0 71 62 60 F7/ && !open { begin = $1; open = 1 }
        / editor>synth F0 71 62 61 F7/ && open { if (++count == n) { printf "%.2f", ($1 - begin) / 1000; exit } open = 0 }
    ' "$log"
}
report() {
    local what=$1 measured=$2 floor=$3 bound=${4:-}
    printf '%-32s %8s s   floor %6s s%s\n' "$what" "$measured" "$floor" "${bound:+   bound $bound s}"
    if [ -n "$bound" ] && awk -v m="$measured" -v b="$bound" 'BEGIN { exit !(m > b) }'; then
        echo "    over the bound" >&2
    fi
}

without_feedback
start_connected PATH="$(own_choosers_path)"

import_bank_file "$bank"
wait_for_end 1 120
xdotool windowfocus --sync "$(window_id)"
xdotool key ctrl+shift+e
wait_for_end 2 120
choose_file "" "Export bank" "$HOME/exported.morvane-bank"
wait_for 10 test -s "$HOME/exported.morvane-bank" || fail "no exported bank file"
"$tool" diff "$bank" "$HOME/exported.morvane-bank" > /dev/null || fail "the exported bank differs from the imported one"
reset_bank
wait_for_end 3 30
quit_by_ctrl_w

report "import of 200 patches" "$(seconds 1)" 56.0 57.1
report "export of 200 patches" "$(seconds 2)" 40.0
report "reset" "$(seconds 3)" 0.65
