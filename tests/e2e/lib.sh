# Shared helpers of the end-to-end tests: a private X server and session bus, fixture
# shows packed with the build's zlb, and waiting for the player's window and its exit.
# Each test sources this file first; it re-runs the test inside its own dbus-run-session.

set -euo pipefail

if [ -z "${ZELBA_E2E_IN_SESSION:-}" ]; then
  export ZELBA_E2E_IN_SESSION=1
  exec dbus-run-session -- bash "$0" "$@"
fi

: "${ZELBA_BIN_DIR:?the build folder, set by ctest}"
ZELBA=$ZELBA_BIN_DIR/src/player/zelba
ZLB=$ZELBA_BIN_DIR/src/tools/zlb/zlb
WORK=$(mktemp -d /tmp/zelba-e2e.XXXXXX)
XVFB_PID=""
MONITOR_PID=""
PLAYER_PID=""
export SDL_AUDIODRIVER=dummy
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

cleanup() {
  for pid in $PLAYER_PID $MONITOR_PID $XVFB_PID; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# Says what went wrong, what was on the screen (saved as a PNG that outlives the test),
# which windows were visible and what the programs printed, then ends the test.
fail() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    local shot
    shot="${ZELBA_E2E_SHOTS:-/tmp}/zelba-e2e-$(basename "$0" .sh)-fail.png"
    if import -window root "$shot" 2>/dev/null; then
      echo "--- screen saved to $shot" >&2
    fi
    echo "--- visible windows:" >&2
    local id
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      echo "  $id \"$(xdotool getwindowname "$id" 2>/dev/null)\"" >&2
    done
  fi
  local out
  for out in "$WORK"/*.out; do
    [ -s "$out" ] || continue
    echo "--- $(basename "$out"):" >&2
    tail -20 "$out" >&2
  done
  exit 1
}

# Runs "$@" until it succeeds, for up to $1 seconds (after the description $2); fails
# with the description when the deadline passes: wait_until SECONDS WHAT COMMAND...
wait_until() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$(( $(date +%s%N) / 1000000 + seconds * 1000 ))
  until "$@"; do
    [ "$(( $(date +%s%N) / 1000000 ))" -lt "$deadline" ] || fail "waited ${seconds} s for $what"
    sleep 0.05
  done
}

# The id of a visible window whose title matches the extended regular expression $1,
# waiting up to 20 s; with $2 only windows of that process.
window_titled() {
  local pattern=$1 pid=${2:-} id
  local deadline=$(( $(date +%s%N) / 1000000 + 20000 ))
  while [ "$(( $(date +%s%N) / 1000000 ))" -lt "$deadline" ]; do
    for id in $(xdotool search --all ${pid:+--pid "$pid"} --onlyvisible --name "$pattern" 2>/dev/null); do
      echo "$id"
      return 0
    done
    sleep 0.05
  done
  fail "no window titled \"$pattern\""
}

# With ZELBA_E2E_STEPS set, saves the screen before each step as
# ${ZELBA_E2E_SHOTS:-/tmp}/zelba-e2e-step-N.png and says which window gets what.
step_shot() {
  [ -n "${ZELBA_E2E_STEPS:-}" ] || return 0
  STEP=$(( ${STEP:-0} + 1 ))
  import -window root "${ZELBA_E2E_SHOTS:-/tmp}/zelba-e2e-step-$STEP.png"
  echo "step $STEP: \"$(xdotool getwindowname "$1" 2>/dev/null)\" ${*:2}" >&2
}

# True while no visible window's title matches $1.
no_window_titled() {
  [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]
}

# Starts Xvfb (1024 x 768) on a display it picks itself, so parallel tests never share one.
start_display() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$WORK/display" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 200); do
    if [ -s "$WORK/display" ]; then
      export DISPLAY=":$(tr -d '[:space:]' <"$WORK/display")"
      xdpyinfo >/dev/null 2>&1 && return 0
    fi
    sleep 0.05
  done
  fail "Xvfb did not start"
}

# Records the player's status signals in $WORK/bus.log.
start_bus_monitor() {
  dbus-monitor --session "type='signal',interface='org.halvorsoft.Zelba'" >"$WORK/bus.log" 2>&1 &
  MONITOR_PID=$!
  sleep 0.3
}

# How often the bus monitor saw signal $1.
signal_count() {
  grep -c "member=$1\$" "$WORK/bus.log" || true
}

# Makes a picture of one colour: make_picture FILE WIDTH HEIGHT COLOUR [RIGHT_HALF_COLOUR]
make_picture() {
  if [ -n "${5:-}" ]; then
    convert -size "$(($2 / 2))x$3" "xc:$4" -size "$(($2 / 2))x$3" "xc:$5" +append "BMP3:$1"
  else
    convert -size "$2x$3" "xc:$4" "BMP3:$1"
  fi
}

# Packs a one-sheet show into DIR/ZELBA.ZLB.
# make_show DIR WIDTH HEIGHT AUTOEXIT DELAY_MS PICTURE_COLOUR [SOUND_FILE] [LOOP] [RIGHT_HALF]
make_show() {
  local dir=$1 width=$2 height=$3 autoexit=$4 delay=$5 colour=$6 sound=${7:-} loop=${8:-0}
  mkdir -p "$dir"
  make_picture "$dir/sheet.bmp" 64 48 "$colour" "${9:-}"
  printf '%s\r\n' \
    "[SHOW]" "VERSION=010007" \
    "[WINDOW]" "WIDTH=$width" "HEIGHT=$height" \
    "[BACKGROUND]" "COLOR=#000080" \
    "[SOUND]" "FILE=$sound" \
    "[TERMINATION]" "AUTOEXIT=$autoexit" "LOOP=$loop" \
    "[CONTACT]" "ENABLE=1" "LINE1=Contact line" "INTERNET=www.example.com" "EMAIL=" \
    "[SHEET00]" "IMAGE-FILE=sheet.bmp" "FADE_IN=NONE" "FADE_OUT=NONE" "DELAY=$delay" \
    "FADESPEED=1" >"$dir/ZELBA.INI"
  "$ZLB" add "$dir/ZELBA.ZLB" "$dir/sheet.bmp" "$dir/ZELBA.INI" >/dev/null
  rm "$dir/sheet.bmp" "$dir/ZELBA.INI"
}

# Starts the player on its arguments, in the current folder.
start_player() {
  "$ZELBA" "$@" >"$WORK/player.out" 2>&1 &
  PLAYER_PID=$!
}

# The id of the player's top-level window with the given size, waiting up to 20 s.
wait_for_window() {
  local size=$1 id
  for _ in $(seq 400); do
    for id in $(xdotool search --pid "$PLAYER_PID" 2>/dev/null); do
      if xwininfo -id "$id" 2>/dev/null | grep -q "geometry ${size}+"; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.05
  done
  fail "no window of size $size"
}

# The top-left corner "X Y" of window $1 on the screen.
window_position() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}

# Waits up to $1 seconds for the player to end; sets PLAYER_STATUS.
wait_for_exit() {
  local deadline=$(( $(date +%s%N) / 1000000 + $1 * 1000 ))
  while kill -0 "$PLAYER_PID" 2>/dev/null; do
    [ "$(( $(date +%s%N) / 1000000 ))" -lt "$deadline" ] || return 1
    sleep 0.05
  done
  PLAYER_STATUS=0
  wait "$PLAYER_PID" || PLAYER_STATUS=$?
  PLAYER_PID=""
}

player_running() {
  [ -n "$PLAYER_PID" ] && kill -0 "$PLAYER_PID" 2>/dev/null
}

# The colour of screen pixel X Y as "r,g,b".
pixel() {
  convert "$WORK/screen.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}

screenshot() {
  import -window root "$WORK/screen.png"
}

now_ms() {
  echo $(( $(date +%s%N) / 1000000 ))
}
