#!/usr/bin/env bash
# The editor end to end: a new project in a new folder through the dialogs, three slides
# with pictures, a text on the first, saved; started again on the archive the slides are
# back; "Test Project" starts the player from the project folder, which then holds the
# archive, the player and the sound, and the archive passes zlb check.
source "$(dirname "$0")/lib.sh"

EDITOR=$ZELBA_BIN_DIR/src/editor/zelbamaker
EDITOR_PID=""
PROJECT="$WORK/My Show"
export XDG_CONFIG_HOME=$WORK/config
mkdir -p "$XDG_CONFIG_HOME" "$PROJECT"

stop_editor() {
  if [ -n "$EDITOR_PID" ]; then
    kill "$EDITOR_PID" 2>/dev/null || true
    wait "$EDITOR_PID" 2>/dev/null || true
    EDITOR_PID=""
  fi
}
# The player of the test run is not our child: cleanup ends it by its PLAYER_PID.
trap 'stop_editor; cleanup' EXIT

start_editor() {
  "$EDITOR" "$@" >"$WORK/editor.out" 2>&1 &
  EDITOR_PID=$!
}

# The id of the editor's visible window titled exactly $1, waiting up to 20 s.
editor_window() {
  local id
  for _ in $(seq 400); do
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
      echo "$id"
      return 0
    done
    sleep 0.05
  done
  screenshot
  cp "$WORK/screen.png" /tmp/zelba-e2e-editor-fail.png 2>/dev/null || true
  fail "no editor window \"$1\" (screen saved to /tmp/zelba-e2e-editor-fail.png)"
}

# Clicks (double-clicks with a third argument "2") at X Y inside window $1.
click_in() {
  local id=$1 x=$2 y=$3 repeat=${4:-1} origin
  origin=$(window_position "$id")
  xdotool mousemove $(( ${origin% *} + x )) $(( ${origin#* } + y ))
  sleep 0.1
  xdotool click --repeat "$repeat" --delay 80 1
  sleep 0.4
}

# Presses keys with the pointer over window $1 (keyboard focus follows the pointer).
keys_in() {
  local id=$1
  shift
  xdotool mousemove --window "$id" 5 5
  sleep 0.1
  xdotool "$@"
  sleep 0.4
}

start_display
make_picture "$WORK/red.bmp" 638 466 red
make_picture "$WORK/green.bmp" 638 466 lime
make_picture "$WORK/blue.bmp" 638 466 blue
convert "$WORK/red.bmp" "$WORK/red.jpg"
convert "$WORK/green.bmp" "$WORK/green.jpg"
convert "$WORK/blue.bmp" "$WORK/blue.jpg"
sox -n -r 22050 -c 1 -b 16 "$WORK/tune.wav" synth 2 sine 440

# A fresh start shows the window, then the Start Center; its default button makes a project.
start_editor
main=$(editor_window "Untitled - ZelbaMaker")
keys_in "$(editor_window "ZelbaMaker Start Center")" key Return
settings=$(editor_window "Create New Project")
keys_in "$settings" type "$PROJECT"
click_in "$settings" 214 90
xdotool type "$WORK/tune.wav"
click_in "$settings" 303 414
keys_in "$(editor_window "Notice about Image Size")" key Return
main=$(editor_window "ZELBA.ZLB - ZelbaMaker")

# Three slides through the slide editor and its image dialog.
cell=0
for picture in red green blue; do
  click_in "$main" $(( 80 + 150 * cell )) 131 2
  slide=$(editor_window "Slide Properties")
  click_in "$slide" 72 40
  if [ "$cell" = 0 ]; then
    keys_in "$slide" key Return   # the picture size message of the first slide
  fi
  image=$(editor_window "Image Properties")
  click_in "$image" 63 316
  sleep 0.5
  xdotool type "$WORK/$picture.jpg"
  xdotool key Return
  sleep 0.5
  click_in "$image" 403 391
  if [ "$cell" = 0 ]; then
    click_in "$slide" 72 100
    text=$(editor_window "Insert / Edit Text")
    click_in "$text" 261 114
    xdotool type "Hello Zelba"
    click_in "$text" 306 417
  fi
  click_in "$slide" 72 409
  cell=$((cell + 1))
done

# Save through the menu, then Exit: nothing is asked.
click_in "$main" 30 9
click_in "$main" 48 74
[ -s "$PROJECT/ZELBA.ZLB" ] || fail "no archive written"
click_in "$main" 30 9
click_in "$main" 45 167
wait_for_editor_exit() {
  for _ in $(seq 200); do
    kill -0 "$EDITOR_PID" 2>/dev/null || { EDITOR_PID=""; return 0; }
    sleep 0.05
  done
  fail "the editor did not end on Exit"
}
wait_for_editor_exit

"$ZLB" check "$PROJECT/ZELBA.ZLB" >/dev/null || fail "zlb check rejects the archive"
"$ZLB" info "$PROJECT/ZELBA.ZLB" >"$WORK/info.txt"
grep -q "Hello Zelba" "$WORK/info.txt" || fail "the text is not in the show"

# Started again on the archive: the three thumbnails are back, in their colours.
start_editor "$PROJECT/ZELBA.ZLB"
main=$(editor_window "ZELBA.ZLB - ZelbaMaker")
sleep 0.5
screenshot
read -r mx my < <(window_position "$main")
expect_colour() {
  local got
  got=$(pixel $(( mx + 80 + 150 * $1 )) $(( my + 131 )))
  IFS=, read -r r g b <<<"$got"
  case $2 in
    red) [ "$r" -gt 200 ] && [ "$g" -lt 60 ] && [ "$b" -lt 60 ] ;;
    green) [ "$g" -gt 200 ] && [ "$r" -lt 60 ] && [ "$b" -lt 60 ] ;;
    blue) [ "$b" -gt 200 ] && [ "$r" -lt 60 ] && [ "$g" -lt 60 ] ;;
  esac || fail "cell $1 shows $got, not $2"
}
expect_colour 0 red
expect_colour 1 green
expect_colour 2 blue

# Test Project: the player from the project folder plays the archive.
click_in "$main" 234 45
for _ in $(seq 200); do
  PLAYER_PID=$(pgrep -f -x "$PROJECT/zelba $PROJECT/ZELBA.ZLB" | head -1 || true)
  [ -n "$PLAYER_PID" ] && break
  sleep 0.05
done
[ -n "$PLAYER_PID" ] || fail "Test Project started no player"
[ "$(readlink "/proc/$PLAYER_PID/cwd")" = "$PROJECT" ] || fail "the player does not run in the project folder"
wait_for_window 640x480 >/dev/null

for file in ZELBA.ZLB zelba tune.wav; do
  [ -e "$PROJECT/$file" ] || fail "the project folder lacks $file"
done
echo "PASS"
