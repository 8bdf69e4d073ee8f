# Helpers of the editor's end-to-end tests, sourced after lib.sh: starting and stopping
# the editor, and keys pressed in one of its windows.

EDITOR=$ZELBA_BIN_DIR/src/editor/zelbamaker
EDITOR_PID=""

stop_editor() {
  if [ -n "$EDITOR_PID" ]; then
    kill "$EDITOR_PID" 2>/dev/null || true
    wait "$EDITOR_PID" 2>/dev/null || true
    EDITOR_PID=""
  fi
}

start_editor() {
  "$EDITOR" "$@" >"$WORK/editor.out" 2>&1 &
  EDITOR_PID=$!
}

# Presses keys in window $1. Without a window manager nothing gives a window the focus
# when another closes, so the window is given the input focus (and the pointer) first.
keys_in() {
  local id=$1
  shift
  xdotool windowfocus "$id" 2>/dev/null || true
  step_shot "$id" "$@"
  xdotool mousemove --window "$id" 5 5
  sleep 0.2
  xdotool "$@"
}
