#!/usr/bin/env bash
# The editor end to end: a new project in a new folder through the dialogs, three slides
# with pictures, a text on the first, saved; started again on the archive the slides are
# back; "Test Project" starts the player from the project folder, which then holds the
# archive, the player and the sound, and the archive passes zlb check.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/editor_lib.sh"

PROJECT="$WORK/My Show"
export XDG_CONFIG_HOME=$WORK/config
mkdir -p "$XDG_CONFIG_HOME" "$PROJECT"

# The player of the test run is not our child: cleanup ends it by its PLAYER_PID.
trap 'stop_editor; cleanup' EXIT

# Runs a menu command of window $1 by its access keys: menu_command WINDOW MENU_KEY ITEM_KEY.
menu_command() {
  keys_in "$1" key "alt+$2"
  sleep 0.4
  xdotool key "$3"
}

# Double-clicks the middle of board cell $2 of the main window $1. The board starts below
# the menu bar and the toolbar, whose heights vary with the fonts, so the click aims at the
# middle of the 140 x 105 cell, where a few pixels either way do not matter.
double_click_cell() {
  local origin
  origin=$(window_position "$1")
  xdotool mousemove $(( ${origin% *} + 80 + 150 * $2 )) $(( ${origin#* } + 131 ))
  sleep 0.2
  xdotool click --repeat 2 --delay 80 1
}

editor_running() {
  [ -n "$EDITOR_PID" ] && kill -0 "$EDITOR_PID" 2>/dev/null
}

editor_ended() {
  ! editor_running
}

archive_written_after() {
  [ -s "$PROJECT/ZELBA.ZLB" ] && [ "$PROJECT/ZELBA.ZLB" -nt "$1" ]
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
main=$(window_titled "^Untitled.* - ZelbaMaker$" "$EDITOR_PID")
keys_in "$(window_titled "^ZelbaMaker Start Center$" "$EDITOR_PID")" key Return
# "Create New Project": the folder field has the focus; two Tabs (past its Browse button)
# reach the sound field; Return is OK.
settings=$(window_titled "^Create New Project$" "$EDITOR_PID")
keys_in "$settings" type "$PROJECT"
xdotool key Tab Tab
xdotool type "$WORK/tune.wav"
xdotool key Return
keys_in "$(window_titled "^Notice about Image Size$" "$EDITOR_PID")" key Return
main=$(window_titled "ZELBA\.ZLB.* - ZelbaMaker$" "$EDITOR_PID")

# Three slides through the slide editor and its image dialog, by keys: the slide editor
# opens with OK focused, and Tab goes on to Cancel, Help and round to "Load / Edit Image";
# the image dialog likewise round to "Browse Image...".
cell=0
for picture in red green blue; do
  double_click_cell "$main" "$cell"
  slide=$(window_titled "^Slide Properties$" "$EDITOR_PID")
  keys_in "$slide" key Tab Tab Tab space
  if [ "$cell" = 0 ]; then
    # Before the first picture, a box reminds the author of the picture size.
    keys_in "$(window_titled "^ZelbaMaker$" "$EDITOR_PID")" key Return
  fi
  image=$(window_titled "^Image Properties$" "$EDITOR_PID")
  keys_in "$image" key Tab Tab Tab space
  browse=$(window_titled "^(Open|Select).*" "$EDITOR_PID")
  keys_in "$browse" type "$WORK/$picture.jpg"
  xdotool key Return
  wait_until 10 "the file dialog to close" no_window_titled "^(Open|Select).*"
  keys_in "$image" key Return
  wait_until 10 "the image dialog to close" no_window_titled "^Image Properties$"
  if [ "$cell" = 0 ]; then
    keys_in "$slide" key Tab space   # "Insert Text..."
    text=$(window_titled "^Insert / Edit Text$" "$EDITOR_PID")
    keys_in "$text" key Tab Tab     # x, y, then the text field
    xdotool type "Hello Zelba"
    xdotool key Return
    wait_until 10 "the text dialog to close" no_window_titled "^Insert / Edit Text$"
  fi
  keys_in "$slide" key Return
  wait_until 10 "the slide editor to close" no_window_titled "^Slide Properties$"
  cell=$((cell + 1))
done

# Save through the menu (Project > Save), then Exit: nothing is asked.
touch "$WORK/before-save"
sleep 1.1   # the archive's time stamp must pass the marker's
menu_command "$main" p s
wait_until 10 "the archive to be written by Save" archive_written_after "$WORK/before-save"
menu_command "$main" p e
wait_until 10 "the editor to end on Exit" editor_ended
EDITOR_PID=""

"$ZLB" check "$PROJECT/ZELBA.ZLB" >/dev/null || fail "zlb check rejects the archive"
"$ZLB" info "$PROJECT/ZELBA.ZLB" >"$WORK/info.txt"
grep -q "Hello Zelba" "$WORK/info.txt" || fail "the text is not in the show"
[ "$(grep -c 'picture ".*JPEG, 638 x 466 pixels)' "$WORK/info.txt")" = 3 ] ||
  fail "the show does not hold its three pictures: $(cat "$WORK/info.txt")"

# Started again on the archive: the three thumbnails are back, in their colours.
start_editor "$PROJECT/ZELBA.ZLB"
main=$(window_titled "ZELBA\.ZLB.* - ZelbaMaker$" "$EDITOR_PID")
read -r mx my < <(window_position "$main")
cell_shows() {
  local got r g b
  screenshot
  got=$(pixel $(( mx + 80 + 150 * $1 )) $(( my + 131 )))
  IFS=, read -r r g b <<<"$got"
  case $2 in
    red) [ "$r" -gt 200 ] && [ "$g" -lt 60 ] && [ "$b" -lt 60 ] ;;
    green) [ "$g" -gt 200 ] && [ "$r" -lt 60 ] && [ "$b" -lt 60 ] ;;
    blue) [ "$b" -gt 200 ] && [ "$r" -lt 60 ] && [ "$g" -lt 60 ] ;;
  esac
}
wait_until 10 "cell 0 to show red" cell_shows 0 red
wait_until 10 "cell 1 to show green" cell_shows 1 green
wait_until 10 "cell 2 to show blue" cell_shows 2 blue

# Test Project (Project > Test Project): the player from the project folder plays the archive.
menu_command "$main" p t
player_started() {
  PLAYER_PID=$(pgrep -f -x "$PROJECT/zelba $PROJECT/ZELBA.ZLB" | head -1 || true)
  [ -n "$PLAYER_PID" ]
}
wait_until 10 "Test Project to start the player" player_started
[ "$(readlink "/proc/$PLAYER_PID/cwd")" = "$PROJECT" ] || fail "the player does not run in the project folder"
wait_for_window 640x480 >/dev/null

for file in ZELBA.ZLB zelba tune.wav; do
  [ -e "$PROJECT/$file" ] || fail "the project folder lacks $file"
done
echo "PASS"
