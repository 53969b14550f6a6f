#!/usr/bin/env bash
# A class of one child: JOUER asks "Qui joue ?", the child's tile opens the chooser, a 2 x 2
# puzzle played to the win leaves its line in carnet.csv; after the win the chooser comes back
# without asking, a Ctrl + right click on its empty part opens the teacher's menu, and
# "Carnet de suivi…" shows the line (exported from the view to a file).
source "$(dirname "$0")/window_lib.sh"

make_test_store
printf '\xef\xbb\xbfpr\xc3\xa9nom;image\r\nLina;\r\n' > "$TEST_STORE/eleves.csv"
start_tivane "$1" "$TEST_STORE"
wait_for_welcome

# "Qui joue ?": Lina's tile, then the guest's; the chooser is not open yet.
xdotool mousemove $JOUER_BUTTON click 1
wait_until 10 '[ "$(visible_windows)" -eq 2 ]' || fail "\"Qui joue ?\" did not open"
shot "$work/shot.png"
[ "$(pixel "$work/shot.png" $(thumbnail_point 0 6 6))" != "${COLOURS[0]}" ] || fail "the chooser opened before the question"
echo "ok: \"Qui joue ?\" is asked first"
xdotool mousemove $(newest_window_point 90 100) click 1
wait_for_pixel "$work/shot.png" $(thumbnail_point 0 6 6) "${COLOURS[0]}" 20
echo "ok: the child's tile opens the chooser"

play_first_puzzle
solve_first_puzzle
wait_for_pixel "$work/shot.png" 376 452 00bf00 20
echo "ok: the win dialog is shown"

record_line() { tail -n 1 "$TEST_STORE/carnet.csv" | tr -d '\r' | cut -d ';' -f 2-; }
wait_until 10 '[ -f "$TEST_STORE/carnet.csv" ]' || fail "no carnet.csv after the win"
[ "$(record_line)" = "Lina;0;Quatre couleurs;2;2;non;0;réussi;4;$(record_line | cut -d ';' -f 10)" ] ||
    fail "carnet.csv's line is: $(record_line)"
[ "$(head -c 3 "$TEST_STORE/carnet.csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "carnet.csv has no byte-order mark"
echo "ok: the win is in carnet.csv: $(record_line)"

# Back to the chooser, for the same child: no question.
xdotool mousemove $WIN_BACK_TO_GAME click 1
wait_for_pixel "$work/shot.png" $(thumbnail_point 0 6 6) "${COLOURS[0]}" 20
[ "$(visible_windows)" -eq 2 ] || fail "more than the chooser is open after the win"
echo "ok: the chooser came back without asking"

# The teacher's menu on the chooser's empty part: Importer, Élèves…, Carnet de suivi… are the
# only entries the keys reach.
before=$(visible_windows)
xdotool mousemove 600 500 keydown ctrl click 3 keyup ctrl
wait_until 5 '[ "$(visible_windows)" -gt "$before" ]' || fail "the menu did not open on the empty part"
sleep 0.5
xdotool key Down Down Down Return
wait_until 10 '[ "$(visible_windows)" -eq 3 ]' || fail "\"Carnet de suivi…\" did not open"
echo "ok: \"Carnet de suivi…\" opened from the empty part's menu"

# Exporter…: the lines shown, into a file.
sleep 1
xdotool mousemove $(newest_window_point 76 506) click 1
sleep 1
xdotool key ctrl+a
xdotool type --delay 20 "$work/vu.csv"
xdotool key Return
wait_until 10 '[ -s "$work/vu.csv" ]' || fail "the view exported nothing"
grep -q "Lina;0;Quatre couleurs;2;2;non;0;réussi;4;" "$work/vu.csv" || fail "the view does not show the game: $(cat "$work/vu.csv")"
echo "ok: the record's view shows the game"
