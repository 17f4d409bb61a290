#!/usr/bin/env bash
# Knobs take the wheel and typed values in the real program, connected to the simulated
# synthesizer: Ctrl+wheel over the velocity envelope's ATTACK knob steps it (one undo step for
# the run), the plain wheel scrolls the column instead, "Enter value..." in the knob's menu opens
# a field over it that sets a typed "1.5 s" and refuses "fast" with a hint. The help line names
# the knob's row. Screenshots light and dark, at the usual size and in a large window, whose
# extra width the columns take.
#   controls_test.sh <program> <folder for screenshots> [part]
# Without a part it runs both parts, each on an Xvfb display of its own.
set -euo pipefail
program=$1
artefacts=$2
part=${3:-all}

if [ "$part" = all ]; then
    for p in "1400x900x24:controls" "2400x1400x24:large"; do
        xvfb-run -a -s "-screen 0 ${p%%:*}" "$0" "$program" "$artefacts" "${p##*:}"
    done
    echo "all ok"
    exit 0
fi

source "$(dirname "$0")/common.sh"

# The velocity envelope's ATTACK knob of its first row (maximum velocity), relative to the
# window's upper-left corner, at the window's first size.
attack=(225 313)

# Values the editor sent for the velocity envelope's (module 1) parameter $1 (hex).
param_edits() { grep -o "editor>synth F0 71 01 $1 [0-9A-F][0-9A-F] F7" "$log" | awk '{print $6}' || true; }
last_attack() { param_edits 00 | tail -1; }

# Right-clicks the knob and picks "Enter value...", the item after "Reset", with the keyboard;
# a screenshot of the open menu goes to $1 when given.
enter_value() {
    at "${attack[@]}"
    xdotool click 3
    wait_for 5 has_menu || fail "no context menu"
    sleep 0.3
    [ -z "${1:-}" ] || import -window root "$1"
    xdotool key Down Return
    wait_for 5 no_menu || fail "the menu stayed open"
    sleep 0.3
}

case "$part" in
controls)
    for name in light dark; do
        settings_in $name
        start_connected

        # Hovered: the help line names the knob's row, the bubble too.
        at "${attack[@]}"; at "${attack[@]}" 1 1
        sleep 0.8
        import -window root "$artefacts/controls-help-$name.png"

        # Ctrl+wheel: three notches up, one run of edits, then Ctrl+Z takes the whole run back.
        [ -z "$(last_attack)" ] || fail "an edit before the wheel"
        xdotool keydown ctrl
        xdotool click --repeat 3 --delay 60 4
        xdotool keyup ctrl
        wait_for 5 eval '[ "$(last_attack)" = 0C ]' || fail "Ctrl+wheel sent $(last_attack), expected 0C"
        sleep 0.8
        # Undo sends the whole patch: one more notch afterwards shows where it went back to (at 0
        # the notch sends 04; had each notch been a step of its own, it would send 0C again).
        xdotool key ctrl+z
        sleep 0.5
        xdotool keydown ctrl; xdotool click 4; xdotool keyup ctrl
        wait_for 5 eval '[ "$(last_attack)" = 04 ]' || fail "Ctrl+Z did not undo the whole wheel run: $(last_attack)"
        sleep 0.8

        # Typed: the field over the knob takes "1.5 s" (byte 0x55 shows "1.501 s", as closely as
        # any) and refuses "fast" with a hint, sending nothing.
        enter_value "$artefacts/controls-menu-$name.png"
        import -window root "$artefacts/controls-entry-$name.png"
        sent=$(param_edits 00 | wc -l)
        xdotool type --delay 30 "fast"
        xdotool key Return
        sleep 0.5
        import -window root "$artefacts/controls-entry-hint-$name.png"
        [ "$(param_edits 00 | wc -l)" = "$sent" ] || fail "a refused text sent $(last_attack)"
        xdotool key Escape
        sleep 0.3
        enter_value
        xdotool key ctrl+a
        xdotool type --delay 30 "1.5 s"
        xdotool key Return
        wait_for 5 eval '[ "$(param_edits 00 | wc -l)" != "$sent" ]' || fail "the typed value sent nothing"
        typed=$(last_attack)
        # The bubble shows what was set.
        at "${attack[@]}" 1 0; at "${attack[@]}"
        sleep 0.8
        import -window root "$artefacts/controls-typed-$name.png"
        [ "$typed" = 55 ] || fail "\"1.5 s\" set $typed, expected 55"

        # The plain wheel scrolls the column: no edit, and the knob has moved away.
        before=$(param_edits 00 | wc -l)
        xdotool click --repeat 3 --delay 60 5
        sleep 0.5
        [ "$(param_edits 00 | wc -l)" = "$before" ] || fail "the plain wheel edited the knob"
        import -window root "$artefacts/controls-scrolled-$name.png"
        quit_by_ctrl_w
    done
    ;;
large)
    for name in light dark; do
        settings_in $name "WindowBounds=0 0 2300 1300"
        start_connected
        shot="$artefacts/controls-large-$name.png"
        import -window root "$shot"
        read -r w h < <(size)
        [ "$w" -ge 2000 ] || fail "the window is only $w wide"
        # The column titles' band reaches the window's right edge: no dead space right of the
        # last column.
        read -r ox oy < <(origin)
        first=$(pixel "$shot" $((ox + 200 + 150)) $((oy + 24 + 80 + 6)))
        last=$(pixel "$shot" $((ox + w - 40)) $((oy + 24 + 80 + 6)))
        [ "$first" = "$last" ] || fail "right of the last column: $last, the column titles' band: $first"
        quit_by_ctrl_w
    done
    ;;
esac
echo "ok: $part"
