#!/usr/bin/env bash
# Every action answers, in the real program, light and dark: a first start without MIDI (no ALSA
# sequencer here) pre-selects the offline pair and connects with one click on CONNECT; the title
# and the status bar say "Offline"; Autofill says what it added; Import Bank asks "Replace all
# 200 patches of the Morvane with ...?", Escape sends nothing, Return starts the import, whose
# progress window's "Stop" ends it cleanly with a box saying which places were replaced. The
# offline bank file is then whole: the imported patch in its first places, the old one after.
# Export Bank then suggests a dated name.
#   answers_test.sh <program> <morvane-patch> <folder for screenshots>
set -euo pipefail
program=$1
tool=$2
artefacts=$3
source "$(dirname "$0")/common.sh"

make_bank_to_import
bank="$HOME/.local/share/Morvane Editor/offline-bank.morvane-bank"

offline_title() { title | grep -q ' (Offline)$'; }
# The centre of the window's content, below the menu bar, where the connection screen's box is
# centred.
menu_bar=24
centre() { read -r w h < <(size); echo $((w / 2)) $((menu_bar + (h - menu_bar) / 2)); }

for appearance in light dark; do
    rm -rf "$HOME/.config" "$HOME/.local"
    mkdir -p "$(dirname "$bank")"
    "$tool" merge "$bank" "$HOME/old.syx"
    # No port remembered: a first start. Paced as over MIDI, so that the import is still running
    # when "Stop" is clicked.
    write_settings FeedbackSpeed=2 "Appearance=$([ $appearance = light ] && echo 1 || echo 2)"
    # (Not launch(): a dark screen never counts as painted there.)
    env MORVANE_SIMULATOR=0 MORVANE_TEST_PACED_OFFLINE=1 PATH="$(own_choosers_path)" "$program" 2>/dev/null &
    pid=$!
    wait_for 30 has_window || fail "no window"
    sleep 2
    import -window root "$artefacts/answers-first-start-$appearance.png"
    connected && fail "a first start connected without being asked"

    # One click on CONNECT (bottom right of the 440 x 290 box).
    read -r cx cy < <(centre)
    at $((cx + 220 - 48)) $((cy + 145 - 12))
    xdotool click 1
    wait_for 30 offline_title || fail "not connected offline with one click: the title reads \"$(title)\""
    wait_for 10 connected || fail "the connection was not remembered"
    sleep 1
    import -window root "$artefacts/answers-offline-$appearance.png"

    # Autofill answers in the help line.
    xdotool windowfocus --sync "$(window_id)"
    xdotool key ctrl+shift+l
    sleep 0.5
    import -window root "$artefacts/answers-autofill-message-$appearance.png"

    # Import Bank asks; Escape sends nothing: the offline bank file is not rewritten.
    before=$(md5sum < "$bank")
    choose_file ctrl+shift+i "Import bank" "$HOME/new.morvane-bank"
    answer_box "Replace the bank?" Escape "$artefacts/answers-import-question-$appearance.png"
    sleep 2
    [ "$(md5sum < "$bank")" = "$before" ] || fail "Cancel changed the offline bank"

    # Return imports; "Stop" in the progress window ends the import cleanly.
    import_bank_file "$HOME/new.morvane-bank"
    sleep 3
    import -window root "$artefacts/answers-progress-stop-$appearance.png"
    # The progress window is centred over the view area, right of the 194-pixel bank list and
    # above the 24-pixel status bar; its "Stop" sits 44 pixels below its centre.
    read -r w h < <(size)
    at $((194 + (w - 194) / 2)) $((menu_bar + (h - menu_bar - 24) / 2 + 44))
    xdotool click 1
    answer_box "Bank import stopped" Return "$artefacts/answers-import-stopped-$appearance.png"
    sleep 1
    import -window root "$artefacts/answers-after-stop-$appearance.png"
    kill -0 "$pid" || fail "the program ended"
    offline_title || fail "no longer connected after the stop: \"$(title)\""

    expect_stopped_import "$bank"
    echo "ok ($appearance): $written places imported before the stop, the rest untouched"

    # Export Bank suggests a dated name in the folder of the last file chosen (screenshot); the
    # chooser is cancelled.
    xdotool windowfocus --sync "$(window_id)"
    xdotool key ctrl+shift+e
    wait_for 60 shown "Export bank" || fail "no chooser after the export"
    sleep 1
    import -window root "$artefacts/answers-export-name-$appearance.png"
    answer_box "Export bank" Escape
    quit_by_ctrl_w
done

echo "all ok"
