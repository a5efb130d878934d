#!/usr/bin/env bash
# A user's run of Flipstone on a real X server with a window manager (Xvfb + openbox), with
# settings, log and files in a temporary folder of its own. Two humans play; the board leaves
# full screen by every road (the game's last move and its finish dialog, another program
# taking the focus, the window manager's close, Esc, the save query, after the open dialog),
# and the game is saved and reopened through the real file dialogs. Fails loudly when the
# program dies or the game on the board is not what it should be.
#   scripts/desktop-run.sh [program]    (default build/bin/flipstone)
set -uo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/bin/flipstone}
size=1600x1200
work=$(mktemp -d /tmp/desktop-run.XXXXXX)
step="starting"
app="" xserver="" wm="" other=""

say() { echo "desktop-run: $*"; }
fail() {
  echo "desktop-run: FAILED while $step: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -display "$DISPLAY" -window root "$work/failure.png" 2>/dev/null &&
    echo "desktop-run: the screen is in $work/failure.png" >&2
  [ -s "$work/program.log" ] && { echo "desktop-run: the program wrote:" >&2; cat "$work/program.log" >&2; }
  keep=1
  exit 1
}
keep=0
cleanup() {
  for pid in $app $other $wm $xserver; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  [ "$keep" = 1 ] || rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb openbox xdotool xprop xmessage import convert; do
  command -v "$tool" > /dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done
[ -x "$program" ] || fail "no program at $program (build first)"

# Polls a condition every 50 ms for at most 15 s.
wait_until() { # DESCRIPTION COMMAND...
  local what=$1 deadline=$((SECONDS + 15)); shift
  until "$@"; do
    alive
    [ $SECONDS -lt $deadline ] || fail "timed out waiting until $what"
    sleep 0.05
  done
}
# The program still runs; a crash is reported with its signal.
alive() {
  [ -z "$app" ] && return 0
  kill -0 "$app" 2>/dev/null && return 0
  wait "$app"
  local status=$?
  app=""
  [ $status -gt 128 ] && fail "Flipstone crashed (signal $((status - 128)), $(kill -l $((status - 128))))"
  fail "Flipstone ended by itself (exit status $status)"
}
# A window of the program that covers the whole screen.
full_screen_shown() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    xdotool getwindowgeometry "$id" 2>/dev/null | grep -q "Geometry: $size" && return 0
  done
  return 1
}
not_full_screen() { ! full_screen_shown; }
window_named() { xdotool search --onlyvisible --name "$1" > /dev/null 2>&1; }
no_window_named() { ! window_named "$1"; }
# Waits for a window with that title and gives back its id. It runs in a subshell: the
# caller ends the run when it fails (died).
find_window() { # TITLE-PATTERN
  local id
  id=$(timeout 15 xdotool search --sync --onlyvisible --name "$1" 2> /dev/null | head -1)
  [ -n "$id" ] || { alive; fail "no window named '$1' appeared"; }
  echo "$id"
}
died() { keep=1; exit 1; }
focused_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# The colour at a square of the main window's board (column 0-7, row 0-7), as "r g b" in 0-255.
# The board stands at a known place in the window at the default square size of 50.
square_colour() { # COLUMN ROW
  local x=$((board_left + 50 * $1 + 25)) y=$((board_top + 50 * $2 + 25))
  import -display "$DISPLAY" -window "$main" "$work/window.png" 2>/dev/null || return 1
  convert "$work/window.png" -crop "1x1+$x+$y" -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]\n' info:
}
# What stands on a square: "black", "white", "empty" (the green felt) or "none" (no board).
square() { # COLUMN ROW
  local r g b
  read -r r g b < <(square_colour "$1" "$2") || { echo none; return; }
  if [ "$r" -lt 70 ] && [ "$g" -lt 70 ] && [ "$b" -lt 70 ]; then echo black
  elif [ "$r" -gt 190 ] && [ "$g" -gt 190 ] && [ "$b" -gt 190 ]; then echo white
  elif [ "$g" -gt $((r + 40)) ] && [ "$g" -gt $((b + 40)) ]; then echo empty
  else echo none; fi
}
expect_square() { # COLUMN ROW WHAT
  local deadline=$((SECONDS + 15)) seen
  until seen=$(square "$1" "$2"); [ "$seen" = "$3" ]; do
    alive
    [ $SECONDS -lt $deadline ] || fail "square $1,$2 shows $seen, not $3"
    sleep 0.05
  done
}
click_square() { # COLUMN ROW
  xdotool mousemove --window "$main" $((board_left + 50 * $1 + 25)) $((board_top + 50 * $2 + 25)) click 1
}
# Types into the file dialog with that title and accepts it.
file_dialog() { # TITLE PATH
  local dialog
  dialog=$(find_window "^$1\$") || died
  wait_until "the file dialog has the focus" focused_is "$dialog"
  xdotool type --delay 5 "$2"
  xdotool key Return
  wait_until "the file dialog closed" no_window_named "^$1\$"
}
enter_full_screen() {
  xdotool windowactivate --sync "$main" key F11
  wait_until "the board covers the screen" full_screen_shown
}
# The board is back in the main window, with the game on it.
expect_board_back() {
  wait_until "the board is back in the main window" not_full_screen
  alive
  [ "$(square 0 0)" = empty ] || fail "the main window shows no board (its corner: $(square 0 0))"
}
start_program() { # [SETTINGS] (without: those the last run wrote)
  mkdir -p "$XDG_CONFIG_HOME/QUELLWICK"
  [ $# -eq 0 ] || printf '[General]\n%s\n' "$1" > "$XDG_CONFIG_HOME/QUELLWICK/Flipstone.conf"
  "$work/bin/flipstone" >> "$work/program.log" 2>&1 &
  app=$!
  main=$(find_window '^Flipstone - ') || died
  wait_until "the main window has the focus" focused_is "$main"
}
# Alt+F4 on the main window; a save query, if one comes, is answered No. The program must end
# by itself, successfully.
close_program() {
  xdotool windowactivate --sync "$main" key alt+F4
  for _ in $(seq 200); do
    kill -0 "$app" 2>/dev/null || break
    window_named '^Game is not saved$' && xdotool key alt+n
    sleep 0.05
  done
  kill -0 "$app" 2>/dev/null && fail "Flipstone did not end after its window was closed"
  wait "$app"
  local status=$?
  app=""
  [ $status -eq 0 ] || fail "Flipstone ended with status $status"
}
play() { # MOVE... (as "D3"), each checked on the board
  local move c r
  for move in "$@"; do
    c=$(($(printf '%d' "'${move:0:1}") - 65)) r=$((${move:1:1} - 1))
    click_square "$c" "$r"
    wait_until "$move is on the board" square_taken "$c" "$r"
  done
}
square_taken() { local on; on=$(square "$1" "$2"); [ "$on" = black ] || [ "$on" = white ]; }

step="starting the X server"
mkdir -p "$work/home" "$work/bin" "$work/games"
# A display of its own: the first free one from :140 on, as the lock files tell.
for display in $(seq 140 199); do
  [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ] && continue
  Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp 2> "$work/xvfb.log" &
  xserver=$!
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    kill -0 "$xserver" 2>/dev/null || break
    sleep 0.05
  done
  [ -e "/tmp/.X11-unix/X$display" ] && kill -0 "$xserver" 2>/dev/null && break
  xserver=""
done
[ -n "$xserver" ] || fail "no X server could be started: $(cat "$work/xvfb.log")"
export DISPLAY=":$display"
# The user's own settings, data and window manager configuration are never touched.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/home/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
openbox --sm-disable > "$work/openbox.log" 2>&1 &
wm=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until "openbox runs" wm_running
# A copy of the program: its game log is written beside it, in the temporary folder.
cp "$program" "$work/bin/flipstone"
say "display $DISPLAY, files in $work"

step="starting a game of two humans"
start_program 'Computer%20Player=0'
# The top left square of the board in the main window at the default layout.
board_left=20 board_top=118
step="checking the new game on the board"
expect_square 3 3 white
expect_square 4 3 black
expect_square 0 0 empty
step="playing a game to its end; the last move full screen"
# The shortest game there is: after F4 neither side can move.
play D3 C3 B3 D2 E1 D6 D7 E3
enter_full_screen
# F4 on the board as it covers the screen.
xdotool mousemove 1014 524 click 1
find_window '^The game is finished$' > /dev/null || died
wait_until "the finish dialog ended full screen" not_full_screen
alive
xdotool key alt+n
wait_until "the finish dialog closed" no_window_named '^The game is finished$'
[ -s "$work/bin/flipstone.log" ] || fail "the finished game was not logged beside the program"
expect_square 5 3 black

step="a new game (the finished one discarded), then D3, C3, C4"
xdotool windowactivate --sync "$main" key ctrl+n
find_window '^Game is not saved$' > /dev/null || died
xdotool key alt+n
expect_square 3 3 white
play D3 C3 C4
# The three moves, as any later check finds them.
game_intact() {
  expect_square 3 2 black
  expect_square 2 2 white
  expect_square 2 3 black
  expect_square 3 3 black
}

step="full screen, then another program takes the focus"
enter_full_screen
xmessage -geometry +200+200 "another program" &
other=$!
otherwindow=$(find_window '^xmessage$') || died
xdotool windowactivate --sync "$otherwindow"
expect_board_back
wait_until "the other program keeps the focus" focused_is "$otherwindow"
kill "$other"; wait "$other" 2>/dev/null; other=""
game_intact

step="full screen, then the window manager's close (Alt+F4) on the board"
enter_full_screen
xdotool key alt+F4
expect_board_back
game_intact

step="full screen, then Esc"
enter_full_screen
xdotool key Escape
expect_board_back
wait_until "the main window has the focus again" focused_is "$main"
game_intact

step="full screen, then Ctrl+N with moves made: the save query"
enter_full_screen
xdotool key ctrl+n
find_window '^Game is not saved$' > /dev/null || died
wait_until "the save query ended full screen" not_full_screen
alive
xdotool key Escape
wait_until "the save query closed" no_window_named '^Game is not saved$'
game_intact

step="saving through the save dialog"
saved="$work/games/three moves.oth"
xdotool windowactivate --sync "$main" key ctrl+s
file_dialog 'Save Game As' "$saved"
[ -s "$saved" ] || fail "no saved game at $saved"
alive

step="a new game, then reopening the saved one through the open dialog"
xdotool windowactivate --sync "$main" key ctrl+n
expect_square 3 2 empty
xdotool key ctrl+o
file_dialog 'Load Game' "$saved"
window_named '^Flipstone$' && fail "opening the saved game reported an error"
game_intact

step="full screen after the open dialog, then Esc"
enter_full_screen
xdotool key Escape
expect_board_back
game_intact

step="closing the program"
close_program
grep -q '^Board%20Square%20Size=50' "$XDG_CONFIG_HOME/QUELLWICK/Flipstone.conf" ||
  fail "the settings were not written on closing"
step="restarting three times with a board larger than the layout's"
# The main window's frame (the window manager's title and border around it), as "x,y".
frame_corner() {
  local x y left top
  x=$(xwininfo -id "$main" 2>/dev/null | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$main" 2>/dev/null | awk '/Absolute upper-left Y/ {print $4}')
  read -r left _ top _ < <(xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //; s/,//gp')
  [ -n "$x" ] && [ -n "$top" ] && echo "$((x - left)),$((y - top))"
}
frame_at() { [ "$(frame_corner)" = "$1" ]; }
start_program 'Computer%20Player=0
Window%20Left=396
Window%20Top=270
Board%20Square%20Size=60'
for round in 1 2 3; do
  wait_until "the frame stands at 396,270 after start $round" frame_at 396,270
  close_program
  grep -q '^Window%20Left=396$' "$XDG_CONFIG_HOME/QUELLWICK/Flipstone.conf" &&
    grep -q '^Window%20Top=270$' "$XDG_CONFIG_HOME/QUELLWICK/Flipstone.conf" ||
    fail "start $round stored another place: $(grep '^Window' "$XDG_CONFIG_HOME/QUELLWICK/Flipstone.conf")"
  [ $round = 3 ] || start_program
done

say "passed: Flipstone survived every way out of full screen, and the game was saved and reopened"
