#!/usr/bin/env bash
# How long the real program takes from its start to the first complete paint of the editor, with
# the synthesizer holding a patch that has a module in every slot. The offline synthesizer (in the
# same process) holds it as its first place, which it plays at connection; the program starts
# with the offline ports as its last connection and the settings a user has by default. Each run
# notes the time, starts the program with MORVANE_REPORT_START=1, which prints the wall-clock
# time of that paint, and ends it. Prints each run, then the median, minimum and maximum of the
# runs after the first (which pays for cold caches and is shown apart). A measuring aid, not a
# test: the figures depend on the machine and on what else runs on it.
#
#   scripts/start_time.sh [runs (10)] [build folder (build/release)]
#
# Needs the targets morvane_editor, morvane_full_patch and morvane-patch built. Without a display
# it starts itself under xvfb-run. START_TIME_SETTINGS="Key=value ..." adds settings (e.g.
# UseSoftwareRenderer=0 for OpenGL on a display without a graphics driver). START_TIME_PERF=FILE
# records each run with perf (call graphs) into FILE.<run>, for `perf report -i FILE.<run>`
# (START_TIME_PERF_OPTIONS="--call-graph dwarf" for whole call chains through the framework).
set -euo pipefail
runs=${1:-10}
build=$(cd "${2:-build/release}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" "$runs" "$build"
fi

program=$(find "$build/morvane_editor_artefacts" -type f -name 'Morvane Editor' | head -1)
full_patch=$build/bench/morvane_full_patch
tool=$build/tools/morvane-patch
[ -x "$program" ] || { echo "no editor in $build (build morvane_editor)" >&2; exit 2; }
[ -x "$full_patch" ] || { echo "no $full_patch (build morvane_full_patch)" >&2; exit 2; }
[ -x "$tool" ] || { echo "no $tool (build morvane-patch)" >&2; exit 2; }
artefacts=$(mktemp -d /tmp/start-time.XXXXXX)
source "$root/tests/app/common.sh"
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$HOME" "$artefacts"' EXIT

# The offline bank: the full patch at place 1, the default patch elsewhere.
"$full_patch" > "$HOME/full.morvane-patch"
bank="$HOME/.local/share/Morvane Editor/offline-bank.morvane-bank"
mkdir -p "$(dirname "$bank")"
"$tool" merge "$bank" "1=$HOME/full.morvane-patch" > /dev/null
# shellcheck disable=SC2086 # the extra settings are words
write_settings MIDIInputPort=morvane-offline-in "MIDIInputPortName=Morvane (offline)" \
    MIDIOutputPort=morvane-offline-out "MIDIOutputPortName=Morvane (offline)" ${START_TIME_SETTINGS:-}

# One run: prints the milliseconds from the start to the complete paint.
measure() {
    local out="$HOME/out" began drawn
    # The last run's report must not be read: the program's own redirection may come late.
    rm -f "$out"
    began=$(date +%s.%N)
    local record=()
    # shellcheck disable=SC2086 # the options are words
    [ -z "${START_TIME_PERF:-}" ] || record=(perf record -q ${START_TIME_PERF_OPTIONS:--g} -o "$START_TIME_PERF.$run" --)
    MORVANE_SIMULATOR=0 MORVANE_REPORT_START=1 "${record[@]}" "$program" > "$out" 2>> "$HOME/stderr" &
    pid=$!
    wait_for 30 grep -qs 'editor drawn at' "$out" || fail "no report of the drawn editor"
    read -r drawn cpu < <(awk '/editor drawn at/ { sub(",", "", $6); print $6, $9; exit }' "$out")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    awk -v a="$began" -v b="$drawn" -v c="$cpu" 'BEGIN { printf "%.0f %.0f\n", (b - a) * 1000, c }'
}

times=(); cpus=()
for ((run = 1; run <= runs; run++)); do
    read -r ms cpu < <(measure)
    echo "run $run: $ms ms ($cpu ms of processor time)"
    if [ "$run" = 1 ]; then first=$ms; else times+=("$ms"); cpus+=("$cpu"); fi
done
# The offline synthesizer needs no ALSA; the line about its absence is no fault of the start.
grep -v 'MIDI devices are unavailable' "$HOME/stderr" > "$HOME/stderr.other" || true
[ ! -s "$HOME/stderr.other" ] || { echo "the program printed:" >&2; sort -u "$HOME/stderr.other" >&2; }
summary() {
    sort -n | awk -v what="$1" '
        { t[NR] = $1 }
        END {
            median = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
            printf "%s: median %d ms, min %d ms, max %d ms over %d runs\n", what, median, t[1], t[NR], NR
        }'
}
if [ "${#times[@]}" -gt 0 ]; then
    printf '%s\n' "${times[@]}" | summary "start to drawn editor, every slot filled (first run $first ms)"
    printf '%s\n' "${cpus[@]}" | summary "processor time until then"
    echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
fi
