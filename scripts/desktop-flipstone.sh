#!/usr/bin/env bash
# A user's run of Flipstone on a real X server with a window manager (Xvfb + openbox), with
# settings, log and files in a temporary folder of its own. Two humans play; the board leaves
# full screen by every road (the game's last move and its finish dialog, another program
# taking the focus, the window manager's close, Esc, the save query, after the open dialog),
# and the game is saved and reopened through the real file dialogs. Fails loudly when the
# program dies or the game on the board is not what it should be.
#   scripts/desktop-flipstone.sh [program]    (default build/bin/flipstone)
set -uo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/bin/flipstone}
title=Flipstone
# The board's layout: squares of 50 pixels inside margins of 20 (left, right), 25 (top) and 30.
square_size=50 margin_left=20 margin_right=20 margin_top=25 margin_bottom=30
source scripts/desktop-lib.sh

# What stands on a square: "black", "white", "empty" (the green felt) or "none" (no board).
square() { # COLUMN ROW
  local r g b
  read -r r g b < <(window_colours $(square_centre "$1" "$2")) || { echo none; return; }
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
# The board is back in the main window, with the game on it.
expect_board_back() {
  wait_until "the board is back in the main window" not_full_screen
  alive
  [ "$(square 0 0)" = empty ] || fail "the main window shows no board (its corner: $(square 0 0))"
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

start_desktop

step="starting a game of two humans"
start_program 'Computer%20Player=0'
step="checking the new game on the board"
expect_square 3 3 white
expect_square 4 3 black
expect_square 0 0 empty
step="playing a game to its end; the last move full screen"
# The shortest game there is: after F4 neither side can move.
play D3 C3 B3 D2 E1 D6 D7 E3
enter_full_screen
click_full_screen_square 5 3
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

full_screen_roads game_intact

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
grep -q '^Board%20Square%20Size=50' "$(settings_file)" ||
  fail "the settings were not written on closing"

# A board size other than the layout's makes the window change its size as it starts.
step="starting with a board larger than the layout's at a place of its own"
square_size=60
start_program 'Computer%20Player=0
Window%20Left=396
Window%20Top=270
Board%20Square%20Size=60'
wait_until "the frame stands at 396 270" at_frame_position "396 270"
close_program
three_starts "396 270"
say "passed: Flipstone survived every way out of full screen, saved and reopened the game, and kept its window's place"
