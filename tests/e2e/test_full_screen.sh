#!/usr/bin/env bash
# Full screen: `zelba --fullscreen` covers the screen with the show area scaled to fill it,
# centred on the background colour, without title strip; the first Escape returns to the
# window of the show's size, the next one ends the show with one "Zelba-Exit".
source "$(dirname "$0")/lib.sh"

start_display
start_bus_monitor

# A 402 x 314 window has a show area of 400 x 300, which fills the 1024 x 768 screen's
# height at 1024 x 768 exactly; a 302 x 314 one (300 x 300) is centred with bars.
make_show "$WORK/wide" 302 314 2 60000 '#00ff00' '' 1 '#ff0000'
cd "$WORK/wide"
start_player --fullscreen --some-other-switch ZELBA.ZLB
win=$(wait_for_window 1024x768)
sleep 2
screenshot
# The area is 768 x 768 at x 128: bars of the background colour left and right.
[ "$(pixel 5 384)" = "0,0,128" ] || fail "the left bar is not the background colour: $(pixel 5 384)"
[ "$(pixel 1018 384)" = "0,0,128" ] || fail "the right bar is not the background colour: $(pixel 1018 384)"
[ "$(pixel 140 2)" = "0,255,0" ] || fail "the show area does not start at the top: $(pixel 140 2)"
[ "$(pixel 500 384)" = "0,255,0" ] || fail "the picture's left half is not scaled to x 128..511: $(pixel 500 384)"
[ "$(pixel 520 384)" = "255,0,0" ] || fail "the picture's right half is not scaled to x 512..895: $(pixel 520 384)"
[ "$(pixel 890 765)" = "255,0,0" ] || fail "the show area does not reach the bottom: $(pixel 890 765)"

xdotool mousemove 500 300
xdotool key Escape
win=$(wait_for_window 302x314)
player_running || fail "the first Escape ended the show"
read -r x y < <(window_position "$win")
sleep 0.5
screenshot
[ "$(pixel $((x + 1)) $((y + 1)))" != "0,255,0" ] || fail "the title strip is missing in the window"
[ "$(pixel $((x + 100)) $((y + 150)))" = "0,255,0" ] || fail "the window does not show the show"

xdotool mousemove $((x + 100)) $((y + 150))
xdotool key Escape
wait_for_exit 10 || fail "the second Escape did not end the show"
[ "$PLAYER_STATUS" = 0 ] || fail "player exit status $PLAYER_STATUS"
sleep 0.3
[ "$(signal_count ZelbaExit)" = 1 ] || fail "ZelbaExit seen $(signal_count ZelbaExit) times"
echo "ok"
