#!/usr/bin/env bash
# The teacher's lock on the real window: with reglages.ini keeping the code 1234, QUITTER leaves
# Tivane running with "Code de l'enseignant" shown; a wrong code typed changes nothing, 1234 and
# Entrée typed on the keyboard end it with status 0.
source "$(dirname "$0")/window_lib.sh"

STORE=$(mktemp -d)
CLEANUP+=("$STORE")
# Salt 00112233445566778899aabbccddeeff, digest: SHA-256 of the salt followed by 1234.
printf '[verrou]\r\ncode=00112233445566778899aabbccddeeff:%s\r\n' \
    "$(printf '%s' 00112233445566778899aabbccddeeff1234 | sha256sum | cut -c1-64)" > "$STORE/reglages.ini"

start_tivane "$1" "$STORE"
wait_for_welcome

# The code dialog, 312 x 472, centred: its ground left of the message line.
CODE_DIALOG_GROUND="366 250"
expect_pixel "$work/shot.png" $CODE_DIALOG_GROUND 008000 "the board before QUITTER"

xdotool mousemove $QUITTER_BUTTON click 1
wait_for_pixel "$work/shot.png" $CODE_DIALOG_GROUND c0c0c0 10
sleep 1
kill -0 "$TIVANE_PID" 2>/dev/null || fail "QUITTER ended Tivane without the code"
[ "$(visible_windows)" -ge 2 ] || fail "no code dialog over the main screen"
echo "ok: QUITTER asks for the code"

xdotool type --delay 100 9999
xdotool key Return
sleep 1
kill -0 "$TIVANE_PID" 2>/dev/null || fail "a wrong code ended Tivane"
shot "$work/shot.png"
expect_pixel "$work/shot.png" $CODE_DIALOG_GROUND c0c0c0 "the code dialog after a wrong code"
echo "ok: a wrong code leaves Tivane running"

xdotool type --delay 100 1234
xdotool key Return
wait_exit 20
[ "$TIVANE_STATUS" -eq 0 ] || fail "Tivane ended with status $TIVANE_STATUS"
echo "ok: the code 1234 and Entrée ended Tivane with status 0"
