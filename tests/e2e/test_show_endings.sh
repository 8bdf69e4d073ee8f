#!/usr/bin/env bash
# How a show ends: AUTOEXIT 0 ends by itself after the last sheet, AUTOEXIT 2 stays on its
# last frame until the user closes it (here with Escape), each with one "Zelba-Exit".
source "$(dirname "$0")/lib.sh"

start_display
start_bus_monitor

make_show "$WORK/once" 200 150 0 300 '#00ff00'
cd "$WORK/once"
start_player
wait_for_window 200x150 >/dev/null
wait_for_exit 10 || fail "a show with AUTOEXIT 0 did not end by itself"
[ "$PLAYER_STATUS" = 0 ] || fail "player exit status $PLAYER_STATUS"
sleep 0.3
[ "$(signal_count ZelbaExit)" = 1 ] || fail "ZelbaExit seen $(signal_count ZelbaExit) times after AUTOEXIT 0"

make_show "$WORK/stay" 200 150 2 300 '#00ff00'
start_player "$WORK/stay/ZELBA.ZLB"
win=$(wait_for_window 200x150)
sleep 3
player_running || fail "a show with AUTOEXIT 2 ended by itself"
read -r x y < <(window_position "$win")
screenshot
[ "$(pixel $((x + 100)) $((y + 80)))" = "0,255,0" ] || fail "AUTOEXIT 2 does not keep the last frame"
xdotool mousemove $((x + 100)) $((y + 80))
xdotool key Escape
wait_for_exit 5 || fail "Escape did not close the player"
sleep 0.3
[ "$(signal_count ZelbaExit)" = 2 ] || fail "ZelbaExit seen $(signal_count ZelbaExit) times in all"

# An information dialog open when the show ends is closed first, then the player ends.
make_show "$WORK/dialog" 400 300 0 4000 '#00ff00'
start_player "$WORK/dialog/ZELBA.ZLB"
win=$(wait_for_window 400x300)
read -r x y < <(window_position "$win")
sleep 0.5
xdotool mousemove $((x + 100)) $((y + 100)) click 3
sleep 0.5
# The menu holds Exit, the contact item, a separator, "Zelba-Informationen", a separator
# and "Full screen": Up from no selection reaches the last item, the next Up the one before
# it, whatever the fonts make of the item heights.
xdotool key Up Up Return
window_titled '^Zelba Information$' "$PLAYER_PID" >/dev/null
wait_for_exit 10 || fail "the show did not end while its information dialog was open"
[ "$PLAYER_STATUS" = 0 ] || fail "player exit status $PLAYER_STATUS"
sleep 0.3
[ "$(signal_count ZelbaExit)" = 3 ] || fail "ZelbaExit seen $(signal_count ZelbaExit) times in all"
echo "ok"
