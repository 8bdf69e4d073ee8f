#!/usr/bin/env bash
# AUTOEXIT 1: the show ends when its background sound is over, not before; a sound file
# that is missing keeps the show open until the user closes it.
source "$(dirname "$0")/lib.sh"

start_display
start_bus_monitor

make_show "$WORK/sound" 200 150 1 200 '#0000ff' 'tone.wav'
sox -n -r 22050 -c 1 -b 16 "$WORK/sound/tone.wav" synth 2 sine 440
# Started from another folder: the sound is found beside the archive.
cd "$WORK"
started=$(now_ms)
start_player "$WORK/sound/ZELBA.ZLB"
wait_for_window 200x150 >/dev/null
wait_for_exit 30 || fail "the show did not end after its sound"
elapsed=$(( $(now_ms) - started ))
[ "$elapsed" -ge 1900 ] || fail "the show ended after $elapsed ms, before its 2-second sound was over"
sleep 0.3
[ "$(signal_count ZelbaExit)" = 1 ] || fail "ZelbaExit seen $(signal_count ZelbaExit) times"

make_show "$WORK/nosound" 200 150 1 200 '#0000ff' 'missing.wav'
start_player "$WORK/nosound/ZELBA.ZLB"
win=$(wait_for_window 200x150)
sleep 3
player_running || fail "a show whose sound cannot play ended by itself"
read -r x y < <(window_position "$win")
xdotool mousemove $((x + 1 + 200 - 30 + 8)) $((y + 1 + 6)) click 1
wait_for_exit 5 || fail "the close button did not end the player"
echo "ok"
