#!/usr/bin/env bash
# A child set to "un contacteur" with a step of 0.5 s places a piece with Space alone: the
# highlight steps by itself over the tray's pieces, stops after three silent rounds, and each
# press is timed from the press that started it again (a press on a stopped highlight starts it
# on the first item). The piece is taken from the first tray place, its row and then its cell
# are selected, and it lies in its own cell.
source "$(dirname "$0")/window_lib.sh"

StepMs=500
make_test_store
printf '\xef\xbb\xbfpr\xc3\xa9nom;image;acc\xc3\xa8s;d\xc3\xa9lai\r\nLina;;un contacteur;0,5\r\n' > "$TEST_STORE/eleves.csv"
start_tivane "$1" "$TEST_STORE"
wait_for_welcome
xdotool mousemove $JOUER_BUTTON click 1
wait_until 10 '[ "$(visible_windows)" -eq 2 ]' || fail "\"Qui joue ?\" did not open"
xdotool mousemove $(newest_window_point 90 100) click 1
wait_for_pixel "$work/shot.png" $(thumbnail_point 0 6 6) "${COLOURS[0]}" 20
play_first_puzzle

# The highlight steps by itself: within a second a tray place is framed, and another one next.
wait_until 5 'shot "$work/shot.png"; [ "$(frame_pixels "$work/shot.png")" -gt 0 ]' || fail "no highlight after the deal"
echo "ok: the highlight shows after the deal"
held=$(pixel "$work/shot.png" ${TRAY_SLOTS[0]})
k=-1
for i in 0 1 2 3; do [ "${COLOURS[$i]}" = "$held" ] && k=$i; done
[ $k -ge 0 ] || fail "the first tray place holds no piece ($held)"

# wait_for_stop: two screenshots 0.7 s apart show no frame (three rounds went by silently).
wait_for_stop() {
    local deadline=$((SECONDS + 30))
    while [ $SECONDS -lt $deadline ]; do
        shot "$work/a.png"; sleep 0.7; shot "$work/b.png"
        [ "$(frame_pixels "$work/a.png")" -eq 0 ] && [ "$(frame_pixels "$work/b.png")" -eq 0 ] && return 0
    done
    fail "the highlight never stopped"
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# press_at START_MS OFFSET_MS: Space at OFFSET_MS after START_MS.
press_at() {
    local wait=$(($1 + $2 - $(now_ms)))
    [ $wait -le 0 ] || sleep "$(printf '%d.%03d' $((wait / 1000)) $((wait % 1000)))"
    xdotool key space
}
# restart: Space on the stopped highlight starts it on the first item; its time.
restart() { wait_for_stop; xdotool key space; now_ms; }

# The piece in the first tray place: the first item, 150 ms after the restart.
t0=$(restart)
press_at "$t0" 150
sleep 0.3
shot "$work/shot.png"
# With a piece in hand the choice "remettre" is drawn above the board: white inside a black edge.
expect_pixel "$work/shot.png" 766 168 ffffff "the choice \"remettre\" beside the board"
echo "ok: the first piece is taken"

# Its row: row r is framed from r steps after the restart; then its cell, counted from the row's
# press (the cells' first round is shown at once, the press comes in the second round).
r=$((k / 2)) c=$((k % 2))
t0=$(restart)
press_at "$t0" $((StepMs * r + 150))
t1=$(now_ms)
sleep 0.15
shot "$work/shot.png"
expect_pixel "$work/shot.png" ${BOARD_CELLS[$((2 * r))]} "$held" "the held piece carried to the first cell of row $r"
press_at "$t1" $((StepMs * (2 + c) + 150))
sleep 0.5
shot "$work/shot.png"
expect_pixel "$work/shot.png" ${BOARD_CELLS[$k]} "$held" "piece $k put down in its own cell"
expect_pixel "$work/shot.png" 766 168 008000 "no choice once the hand is empty"
# The highlight goes back to the pieces left in the tray.
wait_until 5 'shot "$work/shot.png"; [ "$(frame_pixels "$work/shot.png")" -gt 0 ]' || fail "no highlight after the put-down"
echo "ok: one switch placed piece $k in its cell"
