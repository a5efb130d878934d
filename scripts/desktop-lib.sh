# Shared by the desktop runs (scripts/desktop-flipstone.sh, scripts/desktop-hopstone.sh): a real
# X server with a window manager (Xvfb + openbox) on a display of its own, settings, log and files
# in a temporary folder, and the helpers that drive a program and read what its windows show.
# The sourcing script sets `title` (the program's title and settings name), `program` (its path)
# and the board's layout values `square_size`, `margin_left`, `margin_bottom`, `margin_right`
# and `margin_top` (pixels), defines expect_board_back (the board is back in the main window
# after full screen), then calls start_desktop.
source "$(dirname "${BASH_SOURCE[0]}")/xserver-lib.sh"
size=1600x1200
screen_width=${size%x*} screen_height=${size#*x}
work=$(mktemp -d /tmp/desktop-run.XXXXXX)
step="starting"
app="" xserver="" wm="" other="" load="" main=""
# DESKTOP_KEEP=1 keeps the folder (screenshots, settings, log) after a run that passed.
keep=${DESKTOP_KEEP:-0}

say() { echo "desktop-run: $*"; }
fail() {
  echo "desktop-run: FAILED while $step: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -display "$DISPLAY" -window root "$work/failure.png" 2>/dev/null &&
    echo "desktop-run: the screen is in $work/failure.png" >&2
  [ -s "$work/program.log" ] && { echo "desktop-run: the program wrote:" >&2; cat "$work/program.log" >&2; }
  keep=1
  exit 1
}
cleanup() {
  for pid in $load $app $other $wm $xserver; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  [ "$keep" = 1 ] || rm -rf "$work"
}
trap cleanup EXIT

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
  [ $status -gt 128 ] && fail "$title crashed (signal $((status - 128)), $(kill -l $((status - 128))))"
  fail "$title ended by itself (exit status $status)"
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

# Where the squares of the main window's board stand, read from the window as it is now: the
# board fills the bottom of the window above its margin and the side panels' one extra pixel,
# so menu bar, tool bar and fonts do not move it on the page.
read_board_place() {
  local WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$main" | grep -E '^(WIDTH|HEIGHT)=')"
  board_left=$margin_left
  board_top=$((HEIGHT - 1 - margin_bottom - 8 * square_size))
  [ "$board_top" -gt 0 ] || fail "the main window (${WIDTH}x$HEIGHT) is too small for the board"
}
# The colours at points of an image or of the main window, one "r g b" line (0-255) a point.
image_colours() { # IMAGE X Y [X Y...]
  local image=$1 format=""; shift
  while [ $# -ge 2 ]; do
    format+="%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]\n"
    shift 2
  done
  convert "$image" -format "$format" info:
}
window_colours() { # X Y [X Y...]
  import -display "$DISPLAY" -window "$main" "$work/window.png" 2>/dev/null || return 1
  image_colours "$work/window.png" "$@"
}
square_centre() { # COLUMN ROW: the point "x y" in the main window
  echo "$((board_left + square_size * $1 + square_size / 2)) $((board_top + square_size * $2 + square_size / 2))"
}
click_square() { # COLUMN ROW
  local x y
  read -r x y < <(square_centre "$1" "$2")
  xdotool mousemove --window "$main" "$x" "$y" click 1
}
# Full screen the board takes the largest square that fits the screen within its margins and
# stands in the middle of it.
click_full_screen_square() { # COLUMN ROW
  local across=$(((screen_width - margin_left - margin_right) / 8))
  local down=$(((screen_height - margin_top - margin_bottom) / 8))
  local s=$((across < down ? across : down))
  local left=$(((screen_width - 8 * s - margin_left - margin_right) / 2 + margin_left))
  local top=$(((screen_height - 8 * s - margin_top - margin_bottom) / 2 + margin_top))
  xdotool mousemove $((left + s * $1 + s / 2)) $((top + s * $2 + s / 2)) click 1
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
# Four ways out of full screen that keep the game: another program takes the focus, the window
# manager's close on the board, Esc, and the save query of Ctrl+N, cancelled. After each the
# board must be back in the main window (the program's expect_board_back) and CHECK must find
# the game as it was.
full_screen_roads() { # CHECK
  local otherwindow
  step="full screen, then another program takes the focus"
  enter_full_screen
  xmessage -geometry +200+200 "another program" &
  other=$!
  otherwindow=$(find_window '^xmessage$') || died
  xdotool windowactivate --sync "$otherwindow"
  expect_board_back
  wait_until "the other program keeps the focus" focused_is "$otherwindow"
  kill "$other"; wait "$other" 2>/dev/null; other=""
  "$1"

  step="full screen, then the window manager's close (Alt+F4) on the board"
  enter_full_screen
  xdotool key alt+F4
  expect_board_back
  "$1"

  step="full screen, then Esc"
  enter_full_screen
  xdotool key Escape
  expect_board_back
  wait_until "the main window has the focus again" focused_is "$main"
  "$1"

  step="full screen, then Ctrl+N with the game changed: the save query, cancelled"
  enter_full_screen
  xdotool key ctrl+n
  find_window '^Game is not saved$' > /dev/null || died
  wait_until "the save query ended full screen" not_full_screen
  alive
  xdotool key Escape
  wait_until "the save query closed" no_window_named '^Game is not saved$'
  "$1"
}

settings_file() { echo "$XDG_CONFIG_HOME/QUELLWICK/$title.conf"; }
# Starts the program; SETTINGS, when given, replace the stored ones first.
start_program() { # [SETTINGS]
  if [ $# -gt 0 ]; then
    mkdir -p "$XDG_CONFIG_HOME/QUELLWICK"
    printf '[General]\n%s\n' "$1" > "$(settings_file)"
  fi
  "$work/bin/$binary" >> "$work/program.log" 2>&1 &
  app=$!
  main=$(find_window "^$title - ") || died
  wait_until "the main window has the focus" focused_is "$main"
  read_board_place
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
  kill -0 "$app" 2>/dev/null && fail "$title did not end after its window was closed"
  wait "$app"
  local status=$?
  app=""
  [ $status -eq 0 ] || fail "$title ended with status $status"
}
# The top left corner of the main window's frame (the window manager's title and border
# around it), as the window manager placed it: "x y".
frame_position() {
  local x y left top
  x=$(xwininfo -id "$main" 2>/dev/null | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$main" 2>/dev/null | awk '/Absolute upper-left Y/ {print $4}')
  read -r left _ top _ < <(xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //; s/,//gp')
  [ -n "$x" ] && [ -n "$top" ] && echo "$((x - left)) $((y - top))"
}
# Drags the main window by its title bar, as a user moves it, by DX, DY pixels; the window
# manager follows the pointer from one motion event to the next.
drag_window() { # DX DY
  local x y
  read -r x y < <(frame_position)
  x=$((x + 150)) y=$((y + 8))
  xdotool mousemove "$x" "$y" sleep 0.1 mousedown 1 sleep 0.1 \
    mousemove $((x + $1 / 2)) $((y + $2 / 2)) sleep 0.1 \
    mousemove $((x + $1)) $((y + $2)) sleep 0.1 mouseup 1
}
at_frame_position() { [ "$(frame_position)" = "$1" ]; }
# Every processor busy, as on a machine that builds while the program starts and closes.
start_load() {
  for _ in $(seq "$(nproc)"); do
    yes > /dev/null &
    load="$load $!"
  done
}
stop_load() {
  [ -n "$load" ] && kill $load 2>/dev/null
  wait $load 2>/dev/null
  load=""
}
# Starts and closes the program three times on a busy machine: each time the window manager
# must put the frame at PLACE, and the program must store that place again when it closes.
three_starts() { # PLACE ("x y")
  local start deadline standing
  start_load
  for start in 1 2 3; do
    step="start $start of three on a busy machine: the window comes back at $1"
    start_program
    # Where the frame stands once the program shows the window; a late move is given a moment.
    deadline=$((SECONDS + 3))
    until standing=$(frame_position); [ "$standing" = "$1" ] || [ $SECONDS -ge $deadline ]; do
      sleep 0.05
    done
    [ "$standing" = "$1" ] || fail "the window's frame stands at $standing, not at $1"
    close_program
    grep -qx "Window%20Left=${1% *}" "$(settings_file)" && grep -qx "Window%20Top=${1#* }" "$(settings_file)" ||
      fail "closing stored another place: $(grep '^Window' "$(settings_file)" | tr '\n' ' ')"
  done
  stop_load
}

start_desktop() {
  for tool in Xvfb openbox xdotool xprop xwininfo xmessage import convert; do
    command -v "$tool" > /dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
  done
  [ -x "$program" ] || fail "no program at $program (build first)"
  step="starting the X server"
  mkdir -p "$work/home" "$work/bin" "$work/games"
  start_xserver "$work" "$size" || fail "no X server could be started: $(cat "$work/xvfb.log")"
  # The user's own settings, data and window manager configuration are never touched.
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
  export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/home/runtime"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  openbox --sm-disable > "$work/openbox.log" 2>&1 &
  wm=$!
  wait_until "openbox runs" wm_running
  # A copy of the program: its game log is written beside it, in the temporary folder.
  binary=$(basename "$program")
  cp "$program" "$work/bin/$binary"
  say "$title on display $DISPLAY, files in $work"
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
