#!/usr/bin/env bash
# CREER on a 1024 x 768 screen, three pictures at once: their folder typed into the open dialog,
# then their three quoted names. The form grows a strip with the set, by name; ENREGISTRER makes the
# three puzzles in that order, each from the centred square of its picture and named after its file.
source "$(dirname "$0")/window_lib.sh"

# Three pictures whose centred square is all one colour, the rest another.
mkdir "$work/sortie"
convert -size 100x300 xc:'#000000' -size 300x300 xc:'#ff0000' -size 100x300 xc:'#000000' +append \
    "$work/sortie/le_lapin.png"
convert -size 300x100 xc:'#000000' -size 300x300 xc:'#00ff00' -size 300x100 xc:'#000000' -append \
    "$work/sortie/la tortue.png"
convert -size 250x250 xc:'#0000ff' "$work/sortie/ciel.png"

make_test_store
start_tivane "$1" "$TEST_STORE"
wait_for_welcome

xdotool mousemove $CREER_BUTTON click 1
wait_for_pixel "$work/shot.png" 640 250 ffffff 20
xdotool mousemove $OPEN_PICTURE_BUTTON click 1
sleep 1
# The folder first, then the three names in one go, as Qt's dialog takes several files.
xdotool type --delay 20 "$work/sortie"
xdotool key Return
sleep 1
xdotool type --delay 20 '"ciel.png" "le_lapin.png" "la tortue.png"'
xdotool key Return

# The form grows to 648 x 584, centred at (188, 92): the strip LImages runs under the preview,
# the first picture (the blue sky) fills the preview at (461, 109).
wait_for_pixel "$work/shot.png" 560 200 0000ff 20
echo "ok: the set shows, the first picture in the preview"
# The strip's third thumbnail: the rabbit's red square in true colours, its sides in negative.
expect_pixel "$work/shot.png" 475 590 ff0000 "the rabbit's zone in the strip"
expect_pixel "$work/shot.png" 433 590 ffffff "the rabbit's side in negative"
# ENREGISTRER, now at (552, 500); the end message is answered with Return.
xdotool mousemove 552 500 click 1
wait_until 30 '[ -f "$TEST_STORE/puz4.tvn" ]' || fail "the set was not saved"
sleep 1
xdotool key Return
wait_until 20 '! xdotool search --onlyvisible --name "^TIVANE\$" >/dev/null 2>&1' || true

name_of() { head -n 1 "$TEST_STORE/puz$1.tvn" | tr -d '\r'; }
[ "$(name_of 2)" = "ciel" ] || fail "puz2 is named '$(name_of 2)'"
[ "$(name_of 3)" = "la tortue" ] || fail "puz3 is named '$(name_of 3)'"
[ "$(name_of 4)" = "le lapin" ] || fail "puz4 is named '$(name_of 4)'"
for n in 2 3 4; do
    [ "$(stat -c %s "$TEST_STORE/image$n.bmp")" -eq 388854 ] || fail "image$n.bmp is not 360 x 360"
    [ "$(stat -c %s "$TEST_STORE/vignette$n.bmp")" -eq 30054 ] || fail "vignette$n.bmp is not 100 x 100"
done
# Each picture is its centred square: one colour edge to edge.
[ "$(pixel "$TEST_STORE/image2.bmp" 2 2)" = 0000ff ] || fail "image2.bmp is not the sky"
[ "$(pixel "$TEST_STORE/image3.bmp" 180 2)" = 00ff00 ] || fail "image3.bmp is not the tortoise's centred square"
[ "$(pixel "$TEST_STORE/image3.bmp" 180 357)" = 00ff00 ] || fail "image3.bmp is not the tortoise's centred square"
[ "$(pixel "$TEST_STORE/image4.bmp" 2 180)" = ff0000 ] || fail "image4.bmp is not the rabbit's centred square"
[ "$(pixel "$TEST_STORE/image4.bmp" 357 180)" = ff0000 ] || fail "image4.bmp is not the rabbit's centred square"
[ ! -f "$TEST_STORE/puz5.tvn" ] || fail "more puzzles than pictures"
echo "ok: three puzzles saved in order, named after their files, from their centred squares"

# The form closed after the message; JOUER lists the new thumbnails.
xdotool mousemove $JOUER_BUTTON click 1
wait_for_pixel "$work/shot.png" $(thumbnail_point 2 5 50) 0000ff 20
expect_pixel "$work/shot.png" $(thumbnail_point 3 5 50) 00ff00 "the tortoise's thumbnail"
expect_pixel "$work/shot.png" $(thumbnail_point 4 5 50) ff0000 "the rabbit's thumbnail"
echo "ok: the chooser lists the set"
