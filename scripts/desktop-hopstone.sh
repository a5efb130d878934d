#!/usr/bin/env bash
# A user's run of Hopstone on a real X server with a window manager (Xvfb + openbox), with
# settings, log and files in a temporary folder of its own. Two humans play from a position made
# on the setup bar; White's triple capture glides hop by hop (checked frame by frame on the
# screen), is taken back and played again; the board leaves full screen by every road (the
# game's last move and its finish dialog, another program taking the focus, the window manager's
# close, Esc, the save query, the save and open dialogs and after them); the game is saved and
# reopened through the real file dialogs; and the window comes back where the user left it, three
# starts in a row on a busy machine. Fails loudly when the program dies or the screen is not what
# it should be.
#   scripts/desktop-hopstone.sh [program]    (default build/bin/hopstone)
set -uo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/bin/hopstone}
title=Hopstone
# The board's layout: squares of 60 pixels inside a margin of 1.
square_size=60 margin_left=1 margin_right=1 margin_top=1 margin_bottom=1
source scripts/desktop-lib.sh

is_red() { [ "$1" -gt 140 ] && [ "$2" -lt 110 ] && [ "$3" -lt 110 ]; }
is_white() { [ "$1" -gt 200 ] && [ "$2" -gt 185 ] && [ "$3" -gt 160 ]; }
is_crown() { [ "$1" -gt 200 ] && [ "$2" -gt 150 ] && [ "$3" -lt 120 ]; }
is_felt() { [ "$2" -gt $(($1 + 30)) ] && [ "$2" -gt $(($3 + 20)) ]; }
# What a piece's body and crown colours (below and above its middle) show: "red", "red-king",
# "white", "white-king", "empty" (the green of a dark square) or "none".
piece_named() { # R G B (body) R G B (crown)
  local kind=""
  if is_red "$1" "$2" "$3"; then kind=red
  elif is_white "$1" "$2" "$3"; then kind=white
  elif is_felt "$1" "$2" "$3"; then echo empty; return
  else echo none; return; fi
  is_crown "$4" "$5" "$6" && kind+=-king
  echo "$kind"
}
# Two points of a square: its body below the middle, and the crown a king has above it.
square_points() { # COLUMN ROW
  local x y
  read -r x y < <(square_centre "$1" "$2")
  echo "$x $((y + 5)) $x $((y - 5))"
}
# Waits until each square given shows its piece, reading them all from one screenshot at a time.
expect_squares() { # WHAT COLUMN,ROW... [-- WHAT COLUMN,ROW...]...
  local what="" places=() wants=() points="" arg i deadline=$((SECONDS + 15)) colours seen wrong
  for arg in -- "$@"; do
    if [ "$arg" = -- ]; then what=""
    elif [ -z "$what" ]; then what=$arg
    else places+=("$arg") wants+=("$what") points+=" $(square_points "${arg%,*}" "${arg#*,}")"; fi
  done
  while :; do
    alive
    wrong=""
    if mapfile -t colours < <(window_colours $points) && [ ${#colours[@]} -eq $((2 * ${#places[@]})) ]; then
      for ((i = 0; i < ${#places[@]}; i++)); do
        seen=$(piece_named ${colours[2 * i]} ${colours[2 * i + 1]})
        [ "$seen" = "${wants[i]}" ] || { wrong="square ${places[i]} shows $seen, not ${wants[i]}"; break; }
      done
    else
      wrong="no screenshot of the main window"
    fi
    [ -z "$wrong" ] && return 0
    [ $SECONDS -lt $deadline ] || fail "$wrong"
    sleep 0.05
  done
}

# The position made on the setup bar: White's man on 29 can take Red's three men on 25, 17 and
# 9 in one turn, hopping to 22, 13 and 6 (columns and rows from the top left).
capture_path=(0,7 2,5 0,3 2,1)
jumped=(1,6 1,4 1,2)
before_capture() { expect_squares white 0,7 -- red 1,6 1,4 1,2 -- empty 2,5 0,3 2,1; }
after_capture() { expect_squares white 2,1 -- empty 0,7 1,6 1,4 1,2 2,5 0,3; }

# The white man's bright middle, where the window shows it now: "WxH+X+Y COUNT" (the box
# of the pixels whose every channel is above 80 %, in board pixels, and how many they are).
bright_box() { # IMAGE
  convert "$1" -crop "$((8 * square_size))x$((8 * square_size))+$board_left+$board_top" +repage \
    -separate -evaluate-sequence min -threshold 80% -format '%@ %[fx:int(mean*w*h)]' info:
}
# Measures the resting white man on a square: where its bright middle sits in the square,
# how big it is and how many pixels it has.
measure_resting_man() { # COLUMN ROW
  local box
  import -display "$DISPLAY" -window "$main" "$work/window.png" || fail "no screenshot"
  read -r box rest_count < <(bright_box "$work/window.png")
  [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no white man on the board ($box)"
  rest_w=${BASH_REMATCH[1]} rest_h=${BASH_REMATCH[2]}
  rest_dx=$((BASH_REMATCH[3] - square_size * $1)) rest_dy=$((BASH_REMATCH[4] - square_size * $2))
  [ "$rest_count" -gt 50 ] && [ "$rest_dx" -ge 0 ] && [ "$rest_dx" -lt "$square_size" ] &&
    [ "$rest_dy" -ge 0 ] && [ "$rest_dy" -lt "$square_size" ] ||
    fail "the white man is not on square $1,$2 (its middle: $box, $rest_count pixels)"
}
# Where a frame's box puts the top left corner of the man's square: "X Y", board pixels.
man_place() { # BOX
  [[ $1 =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  echo "$((BASH_REMATCH[3] - rest_dx)) $((BASH_REMATCH[4] - rest_dy))"
}
# The box is one man's bright middle: there, and neither bigger nor doubled.
shown_once() { # BOX COUNT
  [[ $1 =~ ^([0-9]+)x([0-9]+)\+ ]] && [ "$2" -ge $((rest_count * 3 / 4)) ] &&
    [ "$2" -le $((rest_count * 5 / 4)) ] && [ "${BASH_REMATCH[1]}" -le $((rest_w + 2)) ] &&
    [ "${BASH_REMATCH[2]}" -le $((rest_h + 2)) ]
}
corner_x() { echo $((square_size * ${1%,*})); }
corner_y() { echo $((square_size * ${1#*,})); }
# The man's square corner X, Y is within TOLERANCE of that square's.
near() { # COLUMN,ROW X Y TOLERANCE
  local dx=$(($2 - $(corner_x "$1"))) dy=$(($3 - $(corner_y "$1")))
  [ ${dx#-} -le "$4" ] && [ ${dy#-} -le "$4" ]
}
# The man's square corner X, Y lies on the diagonal hop from one square to the other.
on_hop() { # FROM TO X Y
  local fx fy tx ty ux uy len tol=4
  fx=$(corner_x "$1") fy=$(corner_y "$1") tx=$(corner_x "$2") ty=$(corner_y "$2")
  len=$((tx - fx)) len=${len#-}
  ux=$((($3 - fx) * (tx > fx ? 1 : -1))) uy=$((($4 - fy) * (ty > fy ? 1 : -1)))
  [ $ux -ge -$tol ] && [ $ux -le $((len + tol)) ] && [ $((ux - uy)) -le $tol ] && [ $((uy - ux)) -le $tol ]
}
# Takes screenshots while the white man glides along the squares given (the move just asked
# for) until it stands on the last one, then checks every frame: the man is on the board once
# (one bright middle of its size, not doubled, not gone; the squares of the path show it at
# most once, and its source is empty once it has left), it is on the path and never goes back,
# and on every hop some frame shows it between the squares: it glides hop by hop. With "play"
# the capture is a move being played, and each jumped man is gone once its hop is over while
# the later ones still stand; a step through the history shows the board as it was under the
# glide, so there the jumped men are not looked at.
watch_glide() { # play|history SQUARE...
  local kind=$1; shift
  local path=("$@") hop_count=$(($# - 1)) dir="$work/glide-$glide_no" n=0 box count x y boxes=()
  local deadline=$((SECONDS + 15))
  glide_no=$((glide_no + 1))
  mkdir -p "$dir"
  # Up to the first frame with the man at the end: a dialog may open over the board after it.
  while :; do
    alive
    [ $SECONDS -lt $deadline ] || fail "the man did not reach ${path[-1]} (the glide: $dir)"
    import -display "$DISPLAY" -window "$main" "$dir/$n.png" || fail "no screenshot"
    read -r box count < <(bright_box "$dir/$n.png")
    boxes+=("$box $count")
    n=$((n + 1))
    shown_once "$box" "$count" || break
    read -r x y < <(man_place "$box")
    near "${path[-1]}" "$x" "$y" 1 && break
  done
  local hop=0 i j k at mid between=() points shown colours on
  points=$(for j in "${path[@]}" "${jumped[@]}"; do square_points "${j%,*}" "${j#*,}"; done)
  for ((i = 0; i < n; i++)); do
    read -r box count <<< "${boxes[i]}"
    at="frame $i of the glide ($dir/$i.png)"
    shown_once "$box" "$count" ||
      fail "$at: the man is not shown once on the board ($box, $count bright pixels; at rest ${rest_w}x$rest_h, $rest_count)"
    read -r x y < <(man_place "$box")
    # The first hop from the last one on that holds the man: it only goes forward.
    for ((k = hop; k < hop_count; k++)); do on_hop "${path[k]}" "${path[k + 1]}" "$x" "$y" && break; done
    [ $k -lt $hop_count ] || fail "$at: the man at $x,$y is off its path ${path[*]} after hop $((hop + 1))"
    hop=$k
    mid=1
    for j in "${path[@]}"; do near "$j" "$x" "$y" 3 && mid=0; done
    [ $mid = 1 ] && between[hop]=1
    # What the squares of the path and the jumped ones show in this frame.
    mapfile -t colours < <(image_colours "$dir/$i.png" $points)
    shown=()
    for ((j = 0; j < ${#colours[@]}; j += 2)); do shown+=("$(piece_named ${colours[j]} ${colours[j + 1]})"); done
    on=0
    for ((j = 0; j <= hop_count; j++)); do [ "${shown[j]}" = white ] && on=$((on + 1)); done
    [ $on -le 1 ] || fail "$at: $on squares of the path show the man"
    ! near "${path[0]}" "$x" "$y" "$square_size" && [ "${shown[0]}" = white ] &&
      fail "$at: the man is still on its source ${path[0]} while it glides at $x,$y"
    if [ "$kind" = play ] && [ $mid = 1 ]; then
      for ((j = 0; j < ${#jumped[@]}; j++)); do
        on=${shown[hop_count + 1 + j]}
        [ $j -lt $hop ] && [ "$on" != empty ] &&
          fail "$at: on hop $((hop + 1)) the man jumped on hop $((j + 1)) at ${jumped[j]} still shows ($on)"
        [ $j -gt $hop ] && [ "$on" != red ] &&
          fail "$at: on hop $((hop + 1)) the man to be jumped on hop $((j + 1)) at ${jumped[j]} is gone ($on)"
      done
    fi
  done
  for ((k = 0; k < hop_count; k++)); do
    [ "${between[k]:-}" = 1 ] ||
      fail "no frame showed the man between ${path[k]} and ${path[k + 1]}: it did not glide hop by hop ($dir)"
  done
}
glide_no=0

# The board is back in the main window, with the game on it.
expect_board_back() {
  wait_until "the board is back in the main window" not_full_screen
  expect_squares empty 0,3
}
# Opens the menu bar's first menu ("Game", at the window's left edge) by a click on its title
# and goes on by the keyboard: Right opens the next menu (or a sub-menu) with its first entry
# chosen, Down chooses the next entry (the first one in a menu opened by the click).
popup_shown() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -qvx "$main"; }
menus() { # KEY...
  xdotool windowactivate --sync "$main" mousemove --window "$main" 15 10 click 1
  wait_until "the Game menu opened" popup_shown
  xdotool key --delay 100 "$@"
}
window_size() { xdotool getwindowgeometry "$main" | awk '/Geometry:/ {print $2}'; }
window_size_is_not() { [ "$(window_size)" != "$1" ]; }
# A button of the setup bar, by its place: the bar stands right of the board at the top of the
# panel below the tool bar; its buttons are 46 high with the style's 1 pixel between them and 8
# more at a separator, each picture at the button's left.
click_setup_button() { # INDEX SEPARATORS-ABOVE
  local bar_left=$((board_left + 8 * square_size + margin_right + 1)) bar_top=$((board_top - 1 - 37))
  xdotool mousemove --window "$main" $((bar_left + 27)) $((bar_top + 2 + 24 + 47 * $1 + 8 * $2)) click 1
}
clear_board() { click_setup_button 0 0; }
red_man_button() { click_setup_button 1 1; }
red_king_button() { click_setup_button 2 1; }
white_man_button() { click_setup_button 3 1; }
white_king_button() { click_setup_button 4 1; }
white_first_button() { click_setup_button 6 2; }
# "Apply Changes" stands first in the state line above the board (37 high, after a spacer of 4),
# 93 x 25.
apply_changes() { xdotool mousemove --window "$main" $((board_left + 4 + 46)) $((board_top - 1 - 18)) click 1; }
place() { # COLUMN,ROW...
  local at
  for at in "$@"; do click_square "${at%,*}" "${at#*,}"; done
}

start_desktop

step="starting a game of two humans (the stored settings: only who plays)"
# Animated moves are left at their default, which the glide below shows to be on.
start_program 'Computer%20Player=0'
expect_squares red 1,0 0,1 1,2 -- white 0,7 1,6 0,5 -- empty 0,3 1,4

step="setting up a position on the setup bar (Game > Setup Board)"
menus Down Down Down Down Return
find_window "^$title - Board Setup\$" > /dev/null || died
read_board_place
clear_board
expect_squares empty 1,0 0,7 0,5
# A king first, then a man in its place; a click with the same piece takes it away again.
red_king_button
place 1,2
expect_squares red-king 1,2
red_man_button
place 1,2 1,6 1,4 5,0
expect_squares red 1,2 1,6 1,4 5,0
# Past the double-click time, in which a second click on a square counts as none.
sleep 0.5
place 5,0
expect_squares empty 5,0
white_king_button
place 0,7
expect_squares white-king 0,7
white_man_button
place 0,7
expect_squares white 0,7
white_first_button
apply_changes
find_window "^$title - Human vs. Human\$" > /dev/null || died
wait_until "setup has ended" no_window_named "^$title - Board Setup\$"
read_board_place
before_capture

step="White's triple capture from the set-up position, gliding hop by hop"
measure_resting_man 0 7
click_square 0 7
watch_glide play "${capture_path[@]}"
find_window '^The game is finished$' > /dev/null || died
[ -s "$work/bin/$binary.log" ] || fail "the finished game was not logged beside the program"
xdotool key alt+n
wait_until "the finish dialog closed" no_window_named '^The game is finished$'
after_capture

step="undoing the triple capture (Ctrl+Z): it glides back"
measure_resting_man 2 1
xdotool windowactivate --sync "$main" key ctrl+z
watch_glide history 2,1 0,3 2,5 0,7
before_capture

step="redoing the triple capture (Shift+Ctrl+Z): it glides again"
xdotool windowactivate --sync "$main" key shift+ctrl+z
watch_glide history "${capture_path[@]}"
after_capture

step="the triple capture played full screen ends the game: its finish dialog ends full screen"
xdotool windowactivate --sync "$main" key ctrl+z
before_capture
enter_full_screen
click_full_screen_square 0 7
find_window '^The game is finished$' > /dev/null || died
wait_until "the finish dialog ended full screen" not_full_screen
alive
xdotool key alt+n
wait_until "the finish dialog closed" no_window_named '^The game is finished$'
after_capture
[ "$(wc -l < "$work/bin/$binary.log")" -eq 2 ] || fail "the log does not hold the two finished games"
xdotool windowactivate --sync "$main" key ctrl+z
before_capture

full_screen_roads before_capture

step="full screen, then Ctrl+S: the save dialog ends full screen"
saved="$work/games/triple capture.ckr"
enter_full_screen
xdotool key ctrl+s
find_window '^Save Game As$' > /dev/null || died
wait_until "the save dialog ended full screen" not_full_screen
file_dialog 'Save Game As' "$saved"
[ -s "$saved" ] || fail "no saved game at $saved"
alive

step="a new game, then full screen and Ctrl+O: the open dialog ends full screen"
xdotool windowactivate --sync "$main" key ctrl+n
expect_squares red 1,0 0,1 -- white 0,5 1,6 -- empty 0,3
enter_full_screen
xdotool key ctrl+o
find_window '^Load Game$' > /dev/null || died
wait_until "the open dialog ended full screen" not_full_screen
file_dialog 'Load Game' "$saved"
window_named "^$title\$" && fail "opening the saved game reported an error"
before_capture

step="the reopened game holds the capture to redo"
xdotool windowactivate --sync "$main" key shift+ctrl+z
after_capture
xdotool key ctrl+z
before_capture

step="full screen after the open dialog, then Esc"
enter_full_screen
xdotool key Escape
expect_board_back
before_capture

step="closing the program"
close_program
grep -q '^Board%20Square%20Size=60' "$(settings_file)" && grep -q '^Animate%20Moves=1' "$(settings_file)" ||
  fail "the settings were not written on closing"

# A board size other than the layout's makes the window change its size as it starts.
step="choosing View > Board Size > Large, moving the window and closing the program"
start_program
before=$(window_size)
menus Right Right Right Right Down Right Down Down Return
wait_until "the window fits the large board" window_size_is_not "$before"
square_size=75
read_board_place
read -r x y < <(frame_position)
drag_window 180 140
moved="$((x + 180)) $((y + 140))"
wait_until "the window stands where it was dragged" at_frame_position "$moved"
close_program
grep -q '^Board%20Square%20Size=75' "$(settings_file)" || fail "the large board was not stored"
three_starts "$moved"
say "passed: Hopstone played and took back a gliding capture from a set-up position, survived every way out of full screen, saved and reopened the game, and kept its window's place"
