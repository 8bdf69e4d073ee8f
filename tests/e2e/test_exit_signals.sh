#!/usr/bin/env bash
# Ended from outside, the player closes in order: SIGTERM, SIGINT and SIGHUP take the path
# of Escape (a pending tick waited for, the sound stopped, "ZelbaExit" sent, status 0),
# also while its context menu or a message is open. A signal ignored at start (nohup)
# stays ignored.
source "$(dirname "$0")/lib.sh"

start_display
start_bus_monitor

# A running show: ticks pending all the time, a long sound playing.
make_show "$WORK/show" 200 150 0 60000 '#00ff00' 'tone.wav'
sox -n -r 22050 -c 1 -b 16 "$WORK/show/tone.wav" synth 60 sine 440
cd "$WORK/show"

# Starts the player with the signals' default actions (a background job of a script
# would otherwise ignore SIGINT).
start_player_with_default_signals() {
  env --default-signal "$ZELBA" "$@" >"$WORK/player.out" 2>&1 &
  PLAYER_PID=$!
}

exits=0
# Sends `signal` and expects the player to end with status 0 and one more "ZelbaExit";
# `when` names the situation in the failure messages.
expect_orderly_end() {
  local signal=$1 when=$2
  kill -s "$signal" "$PLAYER_PID"
  wait_for_exit 5 || fail "SIG$signal did not end the player $when"
  [ "$PLAYER_STATUS" = 0 ] || fail "$when the player's exit status after SIG$signal is $PLAYER_STATUS"
  exits=$((exits + 1))
  sleep 0.3
  [ "$(signal_count ZelbaExit)" = "$exits" ] || fail "$when ZelbaExit seen $(signal_count ZelbaExit) times in all"
}

for signal in TERM INT HUP; do
  start_player_with_default_signals
  wait_for_window 200x150 >/dev/null
  sleep 1
  expect_orderly_end "$signal" "in a running show"
done

# With the context menu open, which holds back a cancel from the window itself.
start_player_with_default_signals
win=$(wait_for_window 200x150)
read -r x y < <(window_position "$win")
sleep 0.5
xdotool mousemove $((x + 100)) $((y + 80)) click 3
sleep 0.5
expect_orderly_end TERM "with the menu open"

# While the message about a show that cannot be opened waits for its OK.
start_player_with_default_signals "$WORK/missing.zlb"
for _ in $(seq 200); do
  [ "$(xdotool search --pid "$PLAYER_PID" --onlyvisible --name '^zelba$' 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.05
done
sleep 0.3
player_running || fail "the player ended before its message was confirmed"
expect_orderly_end TERM "with the message shown"

# Started under nohup: SIGHUP stays ignored, SIGTERM still ends the show in order.
nohup "$ZELBA" >"$WORK/player.out" 2>&1 &
PLAYER_PID=$!
wait_for_window 200x150 >/dev/null
kill -s HUP "$PLAYER_PID"
sleep 1
player_running || fail "SIGHUP ended a player started under nohup"
expect_orderly_end TERM "under nohup"
echo "ok"
