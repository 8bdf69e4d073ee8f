#!/usr/bin/env bash
# How soon the editor answers after it starts on an archive, and its peak memory while the
# slide board's thumbnails are decoded, under Xvfb.
#
#   bench/board_open_bench.sh ZELBAMAKER ARCHIVE [SCREENSHOT_DIR]
#
# Prints, in seconds from the start: when the main window was mapped, and when it answered
# F1 by showing the help window (the round trip through its event loop); then when the
# editor fell idle (no CPU used for a second: every thumbnail decoded) and its peak
# resident memory (VmHWM) until then. With SCREENSHOT_DIR, the screen is taken when the
# window answered (answered.png), two seconds later (later.png) and when idle (idle.png);
# the help window covers the right part of the board in them.
set -euo pipefail

editor=${1:?zelbamaker program}
archive=${2:?archive}
shots=${3:-}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
display=:$((100 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
editor_pid=
cleanup() {
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
# The editor's settings go to a fresh home, so no earlier run's state matters.
export HOME=$work XDG_CONFIG_HOME=$work/config
unset QT_QPA_PLATFORM
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }'; }
windows() { xdotool search --onlyvisible --pid "$editor_pid" 2>/dev/null | wc -l; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$editor_pid/stat"; }
shot() { [ -n "$shots" ] && mkdir -p "$shots" && import -window root "$shots/$1" || true; }

start=$(now)
"$editor" "$archive" >/dev/null 2>&1 &
editor_pid=$!

until [ "$(windows)" -ge 1 ]; do sleep 0.01; done
mapped=$(since "$start")
window=$(xdotool search --onlyvisible --pid "$editor_pid" | head -1)
xdotool windowfocus --sync "$window" key F1
until [ "$(windows)" -ge 2 ]; do sleep 0.01; done
answered=$(since "$start")
# The help window stays: unmapped from outside, it left the main window's later repaints
# off the screenshots.
shot answered.png
sleep 2
shot later.png

# Idle: no CPU used over a whole second.
last=-1
while true; do
  ticks=$(cpu_ticks)
  [ "$ticks" = "$last" ] && break
  last=$ticks
  sleep 1
done
idle=$(since "$start")
shot idle.png
peak=$(awk '/VmHWM/ { printf "%d", $2 / 1024 }' "/proc/$editor_pid/status")
printf '%s: window mapped %s s, answered F1 %s s, idle %s s, peak %d MB\n' \
  "$(basename "$(dirname "$archive")")/$(basename "$archive")" "$mapped" "$answered" "$idle" "$peak"
