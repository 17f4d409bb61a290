#!/usr/bin/env bash
# How much of one core and how much memory the running editor takes with live feedback: the
# real program under Xvfb, connected to the simulated synthesizer (which runs in the same
# process), feedback at normal speed (a snapshot every 30 ms), the remote display shown, the
# software renderer, and a patch with a module in every one of its 64 slots pasted in. Samples
# the process's CPU time and resident memory from /proc for the given time and prints the share
# of one core, and the resident memory at the start, at the end and at its peak (sampled every
# 5 s). A measuring aid, not a test; the simulator's own work is part of the process's time.
# It measures the software renderer, then the default one (what a user gets with no stored
# choice: OpenGL on a graphics driver, the software renderer on a software rasteriser), one run
# of the given time each; FEEDBACK_CPU_RENDERERS="software" (or "default") measures one of them.
#
#   scripts/feedback_cpu.sh [seconds (60)] [build folder (build/release)]
#
# Needs the targets morvane_editor and morvane_full_patch built. Without a display it starts
# itself under xvfb-run. A screenshot of the end of the run is written to $FEEDBACK_CPU_SHOTS
# (default: a folder in /tmp, printed), one set for each renderer. Set FEEDBACK_CPU_LOG=1 to keep the simulator's log and
# count the requests sent during the run (writing the log costs a little CPU time itself), and
# FEEDBACK_CPU_TRACE=1 to print every 5 s sample (seconds, resident kB, CPU seconds so far), and
# FEEDBACK_CPU_PERF=FILE to record where the CPU time goes during the run with perf (call graphs;
# `perf report -i FILE.<renderer>`; FEEDBACK_CPU_PERF_OPTIONS="--call-graph dwarf" for whole
# call chains through the framework). FEEDBACK_CPU_SETTINGS="Key=value ..." adds settings (e.g.
# Appearance=2 for the dark appearance).
set -euo pipefail
seconds=${1:-60}
build=$(cd "${2:-build/release}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" "$seconds" "$build"
fi

program=$(find "$build/morvane_editor_artefacts" -type f -name 'Morvane Editor' | head -1)
full_patch=$build/bench/morvane_full_patch
[ -x "$program" ] || { echo "no editor in $build (build morvane_editor)" >&2; exit 2; }
[ -x "$full_patch" ] || { echo "no $full_patch (build morvane_full_patch)" >&2; exit 2; }
artefacts=${FEEDBACK_CPU_SHOTS:-$(mktemp -d /tmp/feedback-cpu.XXXXXX)}
source "$root/tests/app/common.sh"

# One measured run with the given renderer ("software" or "default").
measure() {
    local renderer=$1
    # shellcheck disable=SC2086 # the extra settings are words
    case $renderer in
        software) write_settings FeedbackSpeed=0 FeedbackFreezeWhenInactive=0 ShowPresenter=1 UseSoftwareRenderer=1 ${FEEDBACK_CPU_SETTINGS:-} ;;
        default) write_settings FeedbackSpeed=0 FeedbackFreezeWhenInactive=0 ShowPresenter=1 ${FEEDBACK_CPU_SETTINGS:-} ;;
        *) fail "unknown renderer $renderer" ;;
    esac
    rm -f "$log"

    environment=(MORVANE_SIMULATOR=1)
    [ "${FEEDBACK_CPU_LOG:-0}" = 1 ] && environment+=(MORVANE_SIMULATOR_LOG="$log")
    env "${environment[@]}" "$program" 2>/dev/null &
    pid=$!
    wait_for 30 has_window || fail "no window"
    wait_for 30 connected || fail "not connected"
    sleep 2

    # The full patch goes in through the patch clipboard (Paste Patch, Ctrl+Shift+V), as its text.
    "$full_patch" | base64 -w0 | xclip -selection clipboard 2>/dev/null
    # The pasted patch's name shows in the bank list's first row (under the menu bar), where the
    # factory name was.
    first_row() {
        read -r ox oy < <(origin)
        convert "$1" -crop "110x16+$((ox + 22))+$((oy + 28))" -format '%[fx:mean]' info:
    }
    import -window root "$artefacts/feedback-cpu-$renderer-before.png"
    before=$(first_row "$artefacts/feedback-cpu-$renderer-before.png")
    pasted() {
        xdotool windowfocus --sync "$(window_id)" 2>/dev/null || true
        xdotool key ctrl+shift+v
        sleep 1
        import -window root "$artefacts/feedback-cpu-$renderer-start.png"
        [ "$(first_row "$artefacts/feedback-cpu-$renderer-start.png")" != "$before" ]
    }
    wait_for 10 pasted || fail "the full patch was not pasted"
    sleep 3

    ticks=$(getconf CLK_TCK)
    page_kb=$(($(getconf PAGESIZE) / 1024))
    # utime + stime in clock ticks, and the resident set in kB, of the program.
    cpu_ticks() { awk '{ print $14 + $15 }' < <(sed 's/^.*) //; s/^/x x /' "/proc/$pid/stat"); }
    rss_kb() { awk -v p=$page_kb '{ print $2 * p }' "/proc/$pid/statm"; }
    # Times the program's threads went to sleep and were woken since they started, summed (each
    # timer tick, message and paint wakes one or more of them).
    wakeups() { cat /proc/$pid/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
    # Snapshot requests (0x86, written 62 06) sent so far, when the simulator keeps its log.
    requests() {
        [ -f "$log" ] || { echo -; return; }
        grep -c "editor>synth F0 71 62 06 F7\$" "$log" || true
    }

    perf_pid=
    if [ -n "${FEEDBACK_CPU_PERF:-}" ]; then
        # shellcheck disable=SC2086 # the options are words
        perf record -q ${FEEDBACK_CPU_PERF_OPTIONS:--g} -p $pid -o "$FEEDBACK_CPU_PERF.$renderer" -- sleep "$seconds" 2>/dev/null &
        perf_pid=$!
    fi
    start_ticks=$(cpu_ticks); start_rss=$(rss_kb); start_ns=$(date +%s%N); start_wakeups=$(wakeups)
    start_requests=$(requests)
    # The resident memory every 5 s on the way, for its peak.
    peak_rss=$start_rss
    for ((left = seconds; left > 0; left -= 5)); do
        sleep $((left < 5 ? left : 5))
        kill -0 $pid 2>/dev/null || fail "the program ended during the run"
        rss=$(rss_kb)
        [ "$rss" -le "$peak_rss" ] || peak_rss=$rss
        [ "${FEEDBACK_CPU_TRACE:-0}" = 1 ] && awk -v t=$((seconds - left + (left < 5 ? left : 5))) -v r="$rss" \
            -v c=$(($(cpu_ticks) - start_ticks)) -v hz="$ticks" 'BEGIN { printf "sample %5d s %8d kB %8.2f s\n", t, r, c / hz }'
    done
    end_ticks=$(cpu_ticks); end_rss=$(rss_kb); end_ns=$(date +%s%N); end_wakeups=$(wakeups)
    end_requests=$(requests)
    import -window root "$artefacts/feedback-cpu-$renderer-end.png"
    [ -z "$perf_pid" ] || wait $perf_pid || true
    quit_by_ctrl_w
    pid=

    awk -v t=$((end_ticks - start_ticks)) -v hz="$ticks" -v ns=$((end_ns - start_ns)) \
        -v rs="$start_rss" -v re="$end_rss" -v rp="$peak_rss" -v qs="$start_requests" -v qe="$end_requests" \
        -v renderer="$renderer" -v w=$((end_wakeups - start_wakeups)) 'BEGIN {
        wall = ns / 1e9
        printf "renderer       %s\n", renderer
        printf "measured       %.1f s\n", wall
        printf "CPU            %.2f s, %.2f %% of one core\n", t / hz, 100 * t / hz / wall
        printf "wakeups        %.0f a second (all threads)\n", w / wall
        printf "resident       %d kB at the start, %d kB at the end (%+d kB), %d kB at most\n", rs, re, re - rs, rp
        if (qs != "-") printf "requests       %d snapshot requests, %.1f a second\n", qe - qs, (qe - qs) / wall
    }'
}

for renderer in ${FEEDBACK_CPU_RENDERERS:-software default}; do
    measure "$renderer"
done
echo "screenshots    $artefacts"
