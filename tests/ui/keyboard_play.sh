#!/usr/bin/env bash
# A 2 x 2 puzzle solved with the keyboard alone: the first arrow shows the play cursor on the
# first tray place, the arrows move it (from the tray's right column to the board and back),
# Space takes the piece under it and puts it down in the cell; the mouse never moves. Space
# closes the win message, and the chooser comes back.
source "$(dirname "$0")/window_lib.sh"

make_test_store
start_tivane "$1" "$TEST_STORE"
wait_for_welcome
open_first_puzzle
# The pointer rests where the chooser was: nothing shows until a key is pressed.
sleep 0.5
shot "$work/shot.png"
n=$(frame_pixels "$work/shot.png"); [ "$n" -eq 0 ] || fail "a frame shows before any key ($n pixels)"

declare -A place_of  # a colour's tray place, as "col row"
for p in 0 1 2 3; do
    place_of[$(pixel "$work/shot.png" ${TRAY_SLOTS[$p]})]="$((p % 2)) $((p / 2))"
done

xdotool key Right
sleep 0.3
shot "$work/shot.png"
framed $(tray_corner 0 0) "$work/shot.png" || fail "the first arrow did not frame the first tray place"
echo "ok: the first arrow shows the cursor on the first tray place"

# The cursor as this script moved it: area (tray, board), column, row.
area=tray col=0 row=0
# move_to AREA COL ROW: arrow keys, one at a time, as a child presses them.
move_to() {
    while [ "$area $col $row" != "$1 $2 $3" ]; do
        if [ "$area" != "$1" ]; then
            if [ "$area" = tray ]; then
                if [ $col -lt 1 ]; then xdotool key Right; col=1; else xdotool key Right; area=board col=0; fi
            else
                if [ $col -gt 0 ]; then xdotool key Left; col=0; else xdotool key Left; area=tray col=1; fi
            fi
        elif [ $row -ne $3 ]; then
            if [ $row -lt $3 ]; then xdotool key Down; row=$((row + 1)); else xdotool key Up; row=$((row - 1)); fi
        elif [ $col -lt $2 ]; then xdotool key Right; col=$((col + 1))
        else xdotool key Left; col=$((col - 1)); fi
        sleep 0.1
    done
}

for k in 0 1 2 3; do
    from="${place_of[${COLOURS[$k]}]:-}"
    [ -n "$from" ] || fail "piece $k is not in the tray"
    move_to tray $from
    xdotool key space
    sleep 0.2
    move_to board $((k % 2)) $((k / 2))
    sleep 0.2
    shot "$work/shot.png"
    framed $(cell_corner $((k % 2)) $((k / 2))) "$work/shot.png" || fail "cell $k is not framed"
    # The held piece is drawn at the cursor.
    expect_pixel "$work/shot.png" ${BOARD_CELLS[$k]} "${COLOURS[$k]}" "piece $k carried to its cell"
    [ $k -eq 3 ] && xdotool key Return || xdotool key space
    sleep 0.2
done

# The win dialog, then Space closes it and the chooser opens again.
wait_for_pixel "$work/shot.png" 376 452 00bf00 20
echo "ok: the puzzle is solved with the keyboard"
xdotool key space
wait_for_pixel "$work/shot.png" $(thumbnail_point 0 6 6) "${COLOURS[0]}" 20
echo "ok: Space closed the win message and the chooser is back"
