#!/usr/bin/env bash
# The player's window: outer size and centring, title strip, border, the picture, status
# messages on the bus, dragging by the strip, and closing with the close button.
source "$(dirname "$0")/lib.sh"

start_display
start_bus_monitor
make_show "$WORK/show" 400 300 2 500 '#ff0000' '' 0 '#0000ff'
cd "$WORK/show"
start_player ZELBA.ZLB

win=$(wait_for_window 400x300)
read -r x y < <(window_position "$win")
[ "$x $y" = "312 234" ] || fail "window at $x $y, not centred at 312 234"

sleep 1.5
screenshot
# Title strip: rows 0-11 of the client area, inside the one-pixel border.
greys=(252 248 232 216 200 182 166 150 128 100 50 0)
for row in "${!greys[@]}"; do
  g=${greys[$row]}
  got=$(pixel $((x + 1 + 100)) $((y + 1 + row)))
  [ "$got" = "$g,$g,$g" ] || fail "strip row $row is $got, expected grey $g"
done
[ "$(pixel "$x" $((y + 150)))" = "0,0,0" ] || fail "no black border on the left"
# The picture (left half red, right half blue) is stretched over the 398 x 286 show area.
[ "$(pixel $((x + 1 + 190)) $((y + 150)))" = "255,0,0" ] || fail "left of the show area's middle is $(pixel $((x + 191)) $((y + 150))), not red"
[ "$(pixel $((x + 1 + 208)) $((y + 150)))" = "0,0,255" ] || fail "right of the show area's middle is $(pixel $((x + 209)) $((y + 150))), not blue"
[ "$(pixel $((x + 1 + 397)) $((y + 1 + 297)))" = "0,0,255" ] || fail "the picture does not reach the bottom-right corner"
[ "$(pixel $((x + 1 + 2)) $((y + 1 + 12)))" = "255,0,0" ] || fail "the picture does not start right below the strip"

[ "$(signal_count ZelbaStarting)" = 1 ] || fail "ZelbaStarting seen $(signal_count ZelbaStarting) times"

# A status request, as a signal to every player and as a method call: two answers.
dbus-send --session --type=signal /org/halvorsoft/Zelba org.halvorsoft.Zelba.ZelbaStatus
gdbus call --session --dest org.halvorsoft.Zelba --object-path /org/halvorsoft/Zelba \
  --method org.halvorsoft.Zelba.ZelbaStatus >/dev/null
sleep 0.5
[ "$(signal_count ZelbaRunning)" = 2 ] || fail "ZelbaRunning seen $(signal_count ZelbaRunning) times"

# Enter does nothing.
xdotool mousemove $((x + 200)) $((y + 150))
xdotool key Return
sleep 0.5
player_running || fail "Enter closed the player"

# Dragging by the strip moves the window with the mouse.
xdotool mousemove $((x + 100)) $((y + 6)) mousedown 1
xdotool mousemove $((x + 130)) $((y - 4))
sleep 0.2
xdotool mouseup 1
sleep 0.3
read -r x2 y2 < <(window_position "$win")
[ "$x2 $y2" = "$((x + 30)) $((y - 10))" ] || fail "dragged window at $x2 $y2, expected $((x + 30)) $((y - 10))"

# A press below the strip does not drag.
xdotool mousemove $((x2 + 100)) $((y2 + 1 + 13)) mousedown 1 mousemove $((x2 + 150)) $((y2 + 60)) mouseup 1
sleep 0.3
read -r x3 y3 < <(window_position "$win")
[ "$x3 $y3" = "$x2 $y2" ] || fail "a press below the strip moved the window"

# The close button: 16 x 12 at (width - 30, 0) of the client area.
xdotool mousemove $((x2 + 1 + 400 - 30 + 8)) $((y2 + 1 + 6)) click 1
wait_for_exit 5 || fail "the close button did not end the player"
[ "$PLAYER_STATUS" = 0 ] || fail "player exit status $PLAYER_STATUS"
sleep 0.3
[ "$(signal_count ZelbaExit)" = 1 ] || fail "ZelbaExit seen $(signal_count ZelbaExit) times"
echo "ok"
