#!/usr/bin/env bash
# The real program's look on X displays of several sizes, with and without OpenGL:
#   look_test.sh <program> <folder for screenshots> [part]
# Without a part it runs every part, each on an Xvfb display of its own.
set -euo pipefail
program=$1
artefacts=$2
part=${3:-all}

if [ "$part" = all ]; then
    for p in "1400x900x24:appearance" "1400x900x24 -extension GLX:noglx" "2600x1600x24:zoom150" \
             "1400x900x24:zoom100"; do
        xvfb-run -a -s "-screen 0 ${p%%:*}" "$0" "$program" "$artefacts" "${p##*:}"
    done
    echo "all ok"
    exit 0
fi

source "$(dirname "$0")/common.sh"
# The dark window on the black root covers too little light for the shared check: any drawing counts.
painted() { import -window root "$1" && [ "$(convert "$1" -format '%[fx:mean>0.1]' info:)" = 1 ]; }

# Starts each run from these settings (key=value pairs).
settings_with() {
    mkdir -p "$(dirname "$settings")"
    { echo '<?xml version="1.0" encoding="UTF-8"?>'; echo '<PROPERTIES>'
      for pair in "$@"; do echo "  <VALUE name=\"${pair%%=*}\" val=\"${pair#*=}\"/>"; done
      echo '</PROPERTIES>'; } > "$settings"
}

expect_pixel() {
    local got; got=$(pixel "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "$(basename "$1") at $2,$3: $got, expected $4 ($5)"
}

# The window's size, kept while the program runs (a condition for `run`).
size_file="$HOME/size"
record_size() { size | tr ' ' x > "$size_file"; }

# The window is centred on the screen: its menu bar is the top 24 rows.
screen_w=$(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1]}')
screen_h=$(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[2]}')

case "$part" in
appearance)
    # Light and dark on the connection screen and in the editor: light drawn through OpenGL (the
    # user's choice: the display has no graphics driver), dark by the software renderer the display
    # gets without a choice. The 1250 x 714 window sits at (75, 93); its menu bar is rows 93..116.
    for mode in light:1:FFFFFF:444444:0 dark:2:3A3A3A:000000:; do
        IFS=: read -r name value background bar renderer <<< "$mode"
        settings_with "Appearance=$value" ${renderer:+UseSoftwareRenderer=$renderer}
        run "look-connection-$name.png" always MORVANE_SIMULATOR=0
        expect_pixel "$artefacts/look-connection-$name.png" 90 790 "$background" "$name background"
        expect_pixel "$artefacts/look-connection-$name.png" 1300 104 "$bar" "$name grey menu bar"
        settings_with "Appearance=$value" ${renderer:+UseSoftwareRenderer=$renderer}
        run "look-editor-$name.png" connected MORVANE_SIMULATOR=1
        # The simulator's current patch is red: the bar takes the red row's bar colour.
        expect_pixel "$artefacts/look-editor-$name.png" 1300 104 440200 "$name red menu bar"
        # An alert box: its icon sits inside it, left of the text, not at its corner.
        settings_with "Appearance=$value" FeedbackSpeed=2
        start_connected
        reset_bank "$artefacts/look-alert-$name.png"
        quit_by_ctrl_w
        expect_pixel "$artefacts/look-alert-$name.png" 508 358 DF6461 "$name alert's top left corner"
        echo "ok: $artefacts/look-alert-$name.png"
    done
    ;;
noglx)
    # OpenGL asked for, the display has no GLX: the program starts, draws and quits.
    ! xdpyinfo | grep -q GLX || fail "the display offers GLX"
    settings_with "UseSoftwareRenderer=0"
    run look-noglx.png connected MORVANE_SIMULATOR=1
    expect_pixel "$artefacts/look-noglx.png" 1300 104 440200 "menu bar without GLX"
    grep -q 'name="UseSoftwareRenderer" val="0"' "$settings" || fail "the renderer setting changed"
    ;;
zoom150)
    settings_with "Zoom=150"
    run look-zoom150.png record_size MORVANE_SIMULATOR=1
    [ "$(cat "$size_file")" = 1875x1071 ] || fail "window at 150 %: $(cat "$size_file")"
    ;;
zoom100)
    # 125 % and more would not fit the smallest window: the stored 200 falls back to 100 and stays stored.
    settings_with "Zoom=200"
    run look-zoom100.png record_size MORVANE_SIMULATOR=1
    [ "$(cat "$size_file")" = 1250x714 ] || fail "window at 100 %: $(cat "$size_file")"
    grep -q 'name="Zoom" val="200"' "$settings" || fail "the stored zoom changed"
    ;;
esac
echo "ok: $part on ${screen_w}x${screen_h}"
