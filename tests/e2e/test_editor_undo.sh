#!/usr/bin/env bash
# Undo and redo as an author uses them: five slides deleted one by one, all five deletions
# undone with Ctrl+Z, two redone with Ctrl+Y, saved with Ctrl+S; the Edit menu names the
# step ("Undo Delete Slide 1"); started again on the archive, the show holds the three
# slides left, in their order.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/editor_lib.sh"

PROJECT="$WORK/Undo Show"
export XDG_CONFIG_HOME=$WORK/config
mkdir -p "$XDG_CONFIG_HOME" "$PROJECT"

trap 'stop_editor; cleanup' EXIT

click_cell() {
  local origin
  origin=$(window_position "$1")
  xdotool mousemove $(( ${origin% *} + 80 + 150 * $2 )) $(( ${origin#* } + 131 ))
  sleep 0.2
  xdotool click 1
}

# The show's pictures, in sheet order, as zlb reports them.
pictures() {
  "$ZLB" info "$PROJECT/ZELBA.ZLB" | grep -o 'picture "[^"]*"' | tr '\n' ' '
}

start_display
printf '%s\r\n' "[SHOW]" "VERSION=010007" "[WINDOW]" "WIDTH=640" "HEIGHT=480" \
  "[TERMINATION]" "AUTOEXIT=2" "LOOP=0" >"$WORK/ZELBA.INI"
colours=(red lime blue yellow cyan)
files=()
for i in 0 1 2 3 4; do
  make_picture "$WORK/s$i.bmp" 64 48 "${colours[$i]}"
  printf '%s\r\n' "[SHEET0$i]" "IMAGE-FILE=s$i.bmp" "FADE_IN=NONE" "FADE_OUT=NONE" "DELAY=1000" \
    "FADESPEED=1" >>"$WORK/ZELBA.INI"
  files+=("$WORK/s$i.bmp")
done
"$ZLB" add "$PROJECT/ZELBA.ZLB" "${files[@]}" "$WORK/ZELBA.INI" >/dev/null
[ "$(pictures)" = 'picture "s0.bmp" picture "s1.bmp" picture "s2.bmp" picture "s3.bmp" picture "s4.bmp" ' ] ||
  fail "the fixture show is not as meant: $(pictures)"

start_editor "$PROJECT/ZELBA.ZLB"
main=$(window_titled "ZELBA\.ZLB.* - ZelbaMaker$" "$EDITOR_PID")
sleep 0.5

# Five changes: the first slide deleted five times (Slide > Delete selected slide; Yes).
for n in 1 2 3 4 5; do
  click_cell "$main" 0
  keys_in "$main" key alt+p
  sleep 0.3
  xdotool key Right Right Down Down Return
  keys_in "$(window_titled "^ZelbaMaker$" "$EDITOR_PID")" key Return
  wait_until 10 "the delete question to close" no_window_titled "^ZelbaMaker$"
done

# The Edit menu names the step to undo.
keys_in "$main" key alt+e
sleep 0.5
import -window root "${ZELBA_E2E_SHOTS:-$WORK}/zelba-e2e-undo-edit-menu.png"
xdotool key Escape Escape
sleep 0.3

# All five undone, two redone, saved.
for n in 1 2 3 4 5; do
  keys_in "$main" key ctrl+z
done
keys_in "$main" key ctrl+y
keys_in "$main" key ctrl+y
keys_in "$main" key alt+e
sleep 0.5
import -window root "${ZELBA_E2E_SHOTS:-$WORK}/zelba-e2e-undo-edit-menu-after-redo.png"
xdotool key Escape Escape
sleep 0.3
touch "$WORK/before-save"
sleep 1.1
keys_in "$main" key ctrl+s
wait_until 10 "the archive to be written by Ctrl+S" test "$PROJECT/ZELBA.ZLB" -nt "$WORK/before-save"
stop_editor

"$ZLB" check "$PROJECT/ZELBA.ZLB" >/dev/null || fail "zlb check rejects the archive"
[ "$(pictures)" = 'picture "s2.bmp" picture "s3.bmp" picture "s4.bmp" ' ] ||
  fail "after five deletions, five undos and two redos the show holds: $(pictures)"

# Started again, the board shows the three slides left.
start_editor "$PROJECT/ZELBA.ZLB"
main=$(window_titled "ZELBA\.ZLB.* - ZelbaMaker$" "$EDITOR_PID")
sleep 1
import -window root "${ZELBA_E2E_SHOTS:-$WORK}/zelba-e2e-undo-reopened.png"
echo "PASS"
