#!/usr/bin/env bash
# The real program under conditions from outside: without the ALSA sequencer it says once that
# MIDI devices are unavailable, and nothing more; with the simulated synthesizer's first two
# patch answers dropped it asks again once a second and still gets the patch; a malformed fault
# rule stops it at start with one line naming the rule.
#   link_faults_test.sh <program> <folder for screenshots>
set -euo pipefail
program=$1
artefacts=$2
source "$(dirname "$0")/common.sh"

# No ALSA here: one line in all, however often the connection screen lists the devices.
if [ ! -e /dev/snd/seq ]; then
    MORVANE_SIMULATOR=0 "$program" >/dev/null 2>"$HOME/stderr" &
    pid=$!
    wait_for 30 has_window || { kill $pid; fail "no window"; }
    sleep 3
    kill $pid
    wait $pid || true
    [ "$(program_lines "$HOME/stderr" | wc -l)" = 1 ] || fail "not one line: $(head -5 "$HOME/stderr")"
    grep -q 'MIDI devices are unavailable' "$HOME/stderr" || fail "$(cat "$HOME/stderr")"
fi

# A malformed rule: no window, exit status 2, one line on stderr naming the rule.
status=0
MORVANE_SIMULATOR=1 MORVANE_SIMULATOR_FAULTS='drop:0x82:2,drop:0x9G:1' timeout 30 "$program" \
    >/dev/null 2>"$HOME/stderr" || status=$?
[ "$status" = 2 ] || fail "a malformed rule gave exit status $status"
[ "$(program_lines "$HOME/stderr" | wc -l)" = 1 ] || fail "not one line: $(cat "$HOME/stderr")"
grep -q '"drop:0x9G:1"' "$HOME/stderr" || fail "the line does not name the rule: $(cat "$HOME/stderr")"

# The patch answers dropped twice. The editor is ready once it sends keep-alives (F0 71 F7).
log="$HOME/link.log"
patch_request=' editor>synth F0 71 62 02 F7$'
ready() { grep -q ' editor>synth F0 71 F7$' "$log" 2>/dev/null; }
run patch-repeated.png ready MORVANE_SIMULATOR=1 MORVANE_SIMULATOR_FAULTS=drop:0x82:2 MORVANE_SIMULATOR_LOG="$log"
mapfile -t times < <(grep "$patch_request" "$log" | cut -d' ' -f1)
[ "${#times[@]}" = 3 ] || fail "${#times[@]} patch requests, not the first and two repeats"
for i in 1 2; do
    gap=$((times[i] - times[i - 1]))
    [ "$gap" -ge 900 ] && [ "$gap" -le 1200 ] || fail "repeat $i came after $gap ms, not about a second"
done
# The keep-alives began after the third request: the editor got the patch it answered.
first_ready=$(grep -m1 ' editor>synth F0 71 F7$' "$log" | cut -d' ' -f1)
[ "$first_ready" -gt "${times[2]}" ] || fail "ready before the last patch request"
! grep -q ' note refused' "$log" || fail "the simulator refused: $(grep ' note refused' "$log" | head -3)"
echo "all ok"
