#!/usr/bin/env bash
# The bank list and the status bar in the real program, connected to the simulated synthesizer,
# light and dark: a click on a place of the list switches the synthesizer to it; hovering a
# column's shortcut button draws it hovered and names it in the status bar's help line, which
# empties again when the mouse leaves; hovering the load box shows its help. Screenshots of the
# editor with list and status bar, and of the hovered button.
#   bank_test.sh <program> <folder for screenshots>
set -euo pipefail
program=$1
artefacts=$2
source "$(dirname "$0")/common.sh"

# The shortcut button of the second oscillator, at the top of the oscillators' column, in the
# window at its first size.
button=(587 137)
# Crops the screenshot $1 to the area $2 (WxH+X+Y in the window) into the file $3.
crop() {
    local ox oy geometry=$2
    read -r ox oy < <(origin)
    local size=${geometry%%+*} rest=${geometry#*+}
    convert "$1" -crop "$size+$((ox + ${rest%%+*}))+$((oy + ${rest#*+}))" +repage "$3"
}
same_image() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }
# The left part of the status bar, where the help line is.
help_area() { read -r w h < <(size); echo "500x16+4+$((h - 20))"; }

for name in light dark; do
    settings_in $name
    start_connected

    # Place 5 (row 4): the editor asks the synthesizer to switch to it.
    at 100 "$(row_y 4)"
    xdotool click 1
    wait_for 5 eval '[ "$(selects 04)" -ge 1 ]' || { grep -o "editor>synth F0 71 62 03 .. F7" "$log" >&2 || true; fail "no switch to place 5"; }

    # The mouse away from every control: an empty help line, the button drawn plain.
    at 100 "$(row_y 10)"
    sleep 0.5
    import -window root "$HOME/before.png"
    crop "$HOME/before.png" "$(help_area)" "$HOME/help-before.png"
    crop "$HOME/before.png" "30x12+$((button[0] - 15))+$((button[1] - 6))" "$HOME/button-before.png"

    # Hovered: drawn hovered, named in the help line.
    at "${button[@]}"; at "${button[@]}" 1 1
    sleep 0.5
    shot="$artefacts/bank-button-help-$name.png"
    import -window root "$shot"
    crop "$shot" "$(help_area)" "$HOME/help-hovered.png"
    crop "$shot" "30x12+$((button[0] - 15))+$((button[1] - 6))" "$HOME/button-hovered.png"
    same_image "$HOME/button-before.png" "$HOME/button-hovered.png" && fail "the hovered button is drawn as before ($name)"
    same_image "$HOME/help-before.png" "$HOME/help-hovered.png" && fail "no help line over the button ($name)"

    # Left: the help line is empty again.
    at 100 "$(row_y 10)"
    sleep 0.5
    import -window root "$HOME/after.png"
    crop "$HOME/after.png" "$(help_area)" "$HOME/help-after.png"
    same_image "$HOME/help-before.png" "$HOME/help-after.png" || fail "the help line stays after the mouse left the button ($name)"

    # Hovering the load box shows its help in the status bar.
    read -r w h < <(size)
    at $((w - 2 - 21)) $((h - 12))
    sleep 0.5
    import -window root "$artefacts/bank-list-status-bar-$name.png"
    quit_by_ctrl_w
done
echo "all ok"
