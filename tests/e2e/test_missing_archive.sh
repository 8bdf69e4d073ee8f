#!/usr/bin/env bash
# A show that cannot be opened: the edition's message with the archive path, then the
# orderly exit with "Zelba-Exit". Also an archive without a show description, and a named
# pipe whose writer stays silent, which must not hang the player.
source "$(dirname "$0")/lib.sh"

start_display
start_bus_monitor

edition=$(sed -n 's/^ZELBA_EDITION:STRING=//p' "$ZELBA_BIN_DIR/CMakeCache.txt")

# Waits for the message box, checks its caption and presses OK. The message's text is
# also written to standard error, where it is compared.
read_message_and_confirm() {
  local id="" candidate
  for _ in $(seq 200); do
    for candidate in $(xdotool search --pid "$PLAYER_PID" --onlyvisible --name '^zelba$' 2>/dev/null); do
      # The player's own window is 637 x 475 until a show is loaded; the box is smaller.
      if ! xwininfo -id "$candidate" | grep -q 'geometry 637x475'; then
        id=$candidate
      fi
    done
    [ -n "$id" ] && break
    sleep 0.05
  done
  [ -n "$id" ] || fail "no message box"
  sleep 0.3
  read -r mx my < <(window_position "$id")
  xwininfo -id "$id" | grep -q '"zelba"' || fail "the message's caption is not the program's title"
  screenshot
  [ "$(pixel $((mx + 5)) $((my + 5)))" != "255,255,255" ] || fail "the message box is not drawn"
  # OK is the box's default button: Return, with the pointer on the box for the focus.
  xdotool mousemove --window "$id" 10 10
  sleep 0.2
  xdotool key Return
}

cd "$WORK"
start_player "$WORK/nowhere/ZELBA.ZLB"
read_message_and_confirm
if [ "$edition" = G ]; then
  expected="Fehler

Die Datei $WORK/nowhere/ZELBA.ZLB kann nicht geöffnet werden"
else
  expected="ERROR

Cannot open show file:
$WORK/nowhere/ZELBA.ZLB"
fi
wait_for_exit 5 || fail "the player did not end after the message"
message=$(grep -v -e '^QStandardPaths' -e '^dbus' "$WORK/player.out")
[ "$message" = "$expected" ] || fail "message was: $message"
[ "$PLAYER_STATUS" = 0 ] || fail "player exit status $PLAYER_STATUS"
sleep 0.3
[ "$(signal_count ZelbaExit)" = 1 ] || fail "ZelbaExit seen $(signal_count ZelbaExit) times"

# Without an argument the working folder's ZELBA.ZLB is used; here it is no archive.
mkdir "$WORK/bad" && cd "$WORK/bad"
echo "not an archive" >ZELBA.ZLB
start_player -someswitch
read_message_and_confirm
wait_for_exit 5 || fail "the player did not end after the second message"
grep -qF "$WORK/bad/ZELBA.ZLB" "$WORK/player.out" || fail "message does not name $WORK/bad/ZELBA.ZLB: $(cat "$WORK/player.out")"

# A named pipe is no show file: the message says so at once, even while a writer keeps
# the pipe open without writing.
mkfifo "$WORK/pipe.zlb"
exec 4<>"$WORK/pipe.zlb"  # this shell holds the pipe open as a writer
start_player "$WORK/pipe.zlb"
read_message_and_confirm
wait_for_exit 5 || fail "the player did not end after the message about the pipe"
exec 4>&-
[ "$PLAYER_STATUS" = 0 ] || fail "player exit status $PLAYER_STATUS"
if [ "$edition" = G ]; then
  reason="Sie ist keine reguläre Datei."
else
  reason="It is not a regular file."
fi
grep -qF "$WORK/pipe.zlb" "$WORK/player.out" || fail "message does not name the pipe: $(cat "$WORK/player.out")"
[ "$(grep -v -e '^QStandardPaths' -e '^dbus' "$WORK/player.out" | tail -1)" = "$reason" ] ||
  fail "message does not end with the reason: $(cat "$WORK/player.out")"
sleep 0.3
[ "$(signal_count ZelbaExit)" = 3 ] || fail "ZelbaExit seen $(signal_count ZelbaExit) times in all"
echo "ok"
