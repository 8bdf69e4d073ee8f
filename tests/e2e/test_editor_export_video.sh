#!/usr/bin/env bash
# Project > Export Video... as an author uses it, on the demo show (its slides held
# longer) with a WAV sound beside it: the save dialog offers the project's name; the first export is cancelled in its
# progress window and leaves no file; the second, named .webm, runs to the end, is told
# in a message, and ffprobe reads VP9 picture and Opus sound of the show's size, one
# frame per 40 ms.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/editor_lib.sh"

PROJECT="$WORK/Rhein Reise"
SHOTS=${ZELBA_E2E_SHOTS:-$WORK}
export XDG_CONFIG_HOME=$WORK/config
mkdir -p "$XDG_CONFIG_HOME" "$PROJECT" "$WORK/demo"

trap 'stop_editor; cleanup' EXIT

# The id of a visible window titled "Export Video" other than $1, waiting up to 20 s.
other_export_window() {
  local deadline=$(( $(date +%s) + 20 )) id
  while [ "$(date +%s)" -lt "$deadline" ]; do
    for id in $(xdotool search --all --pid "$EDITOR_PID" --onlyvisible --name "^Export Video$" 2>/dev/null); do
      if [ "$id" != "$1" ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.05
  done
  fail "no progress window came up"
}

# Files in the project folder, hidden ones included, but for the editor's lock.
project_files() {
  ls -A "$PROJECT" | grep -v '^\.ZELBA\.ZLB\.lock$' | tr '\n' ' '
}

# Opens Project > Export Video..., answers the save dialog with name $1 (empty: the one
# offered) and echoes the progress window's id.
start_export() {
  keys_in "$main" key alt+p
  sleep 0.3
  xdotool key v
  local save
  save=$(window_titled "^Export Video$" "$EDITOR_PID")
  sleep 0.5
  if [ -n "$1" ]; then
    keys_in "$save" key ctrl+a
    xdotool type --delay 20 "$1"
  else
    import -window root "$SHOTS/zelba-e2e-export-save-dialog.png"
  fi
  keys_in "$save" key Return
  other_export_window "$save"
}

start_display
"$ZLB" extract "$ZELBA_BIN_DIR/demo/ZELBA.ZLB" -C "$WORK/demo" >/dev/null
# Each slide held for 12 s: long enough a video to cancel on a fast machine.
sed -i -e 's/^FILE=\(\r\?\)$/FILE=tone.wav\1/' -e 's/^DELAY=[0-9]*/DELAY=12000/' "$WORK/demo/ZELBA.INI"
grep -q "^FILE=tone.wav" "$WORK/demo/ZELBA.INI" || fail "the demo's description names no sound to set"
ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=90" -ar 22050 "$PROJECT/tone.wav"
(cd "$WORK/demo" && "$ZLB" add "$PROJECT/ZELBA.ZLB" dawn.jpg rhine.bmp Brücke.gif finale.jpg ZELBA.INI >/dev/null)

start_editor "$PROJECT/ZELBA.ZLB"
main=$(window_titled "ZELBA\.ZLB.* - ZelbaMaker$" "$EDITOR_PID")
sleep 0.5

# Cancelled: Escape in the progress window; nothing is left behind.
progress=$(start_export "")
import -window root "$SHOTS/zelba-e2e-export-progress.png"
keys_in "$progress" key Escape
wait_until 20 "the cancelled export's window to close" no_window_titled "^Export Video$"
sleep 0.5
[ "$(project_files)" = "ZELBA.ZLB tone.wav " ] || fail "a cancelled export left: $(project_files)"

# To the end, as WebM.
progress=$(start_export "Rhein Reise.webm")
sleep 2
import -window root "$SHOTS/zelba-e2e-export-progress-webm.png"
wait_until 100 "the export to end" no_window_titled "^Export Video$"
done_box=$(window_titled "^ZelbaMaker$" "$EDITOR_PID")
sleep 0.3
import -window root "$SHOTS/zelba-e2e-export-done.png"
keys_in "$done_box" key Return
wait_until 10 "the message to close" no_window_titled "^ZelbaMaker$"
[ "$(project_files)" = "Rhein Reise.webm ZELBA.ZLB tone.wav " ] || fail "after the export the folder holds: $(project_files)"

video="$PROJECT/Rhein Reise.webm"
streams=$(ffprobe -v error -show_entries stream=codec_type,codec_name,width,height -of compact=nokey=0 "$video")
grep -q "codec_name=vp9|codec_type=video|width=638|height=466" <<<"$streams" || fail "no 638 x 466 VP9 picture: $streams"
grep -q "codec_name=opus|codec_type=audio" <<<"$streams" || fail "no Opus sound: $streams"
duration=$(ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 "$video")
frames=$(ffprobe -v error -count_packets -select_streams v:0 -show_entries stream=nb_read_packets -of default=nw=1:nk=1 "$video")
awk -v d="$duration" -v f="$frames" 'BEGIN { exit !(f > 1000 && d * 25 - f < 1.01 && f - d * 25 < 1.01) }' ||
  fail "$frames frames in $duration s"
echo "PASS"
