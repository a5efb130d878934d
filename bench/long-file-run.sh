#!/usr/bin/env bash
# How a program opens a game file named on its command line, on a real X server (Xvfb +
# openbox), with settings in a temporary folder of its own: the seconds until its window is on
# the screen, its resident memory every half second for a few seconds after that, and its
# largest resident size over the run (from /usr/bin/time -v). bench/long_game_file.py writes
# long Hopstone files to open.
#   bench/long-file-run.sh PROGRAM FILE [SECONDS_AFTER]    (e.g. build/bin/hopstone x.ckr)
set -uo pipefail
source "$(dirname "$0")/../scripts/xserver-lib.sh"
program=$1 file=$2 after=${3:-4}
work=$(mktemp -d /tmp/long-file-run.XXXXXX)
xserver="" wm="" timer=""
cleanup() {
  for pid in $timer $wm $xserver; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_xserver "$work" 1600x1200 ||
  { echo "no X server could be started: $(cat "$work/xvfb.log")"; exit 1; }
HOME=$work openbox > /dev/null 2>&1 &
wm=$!
sleep 0.5

start=$(date +%s.%N)
HOME=$work XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb \
  /usr/bin/time -v -o "$work/time.txt" "$program" "$file" > "$work/program.log" 2>&1 &
timer=$!
app=""
until [ -n "$app" ]; do app=$(pgrep -P "$timer"); sleep 0.01; done
until xdotool search --onlyvisible --pid "$app" > /dev/null 2>&1; do
  kill -0 "$app" 2>/dev/null || { echo "the program ended"; cat "$work/program.log"; exit 1; }
  sleep 0.02
done
shown=$(date +%s.%N)
printf 'window shown after %.2f s\n' "$(echo "$shown - $start" | bc)"
for _ in $(seq $((after * 2))); do
  printf '  %s\n' "$(grep VmRSS /proc/"$app"/status)"
  sleep 0.5
done
for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
  printf '  window: %s\n' "$(xdotool getwindowname "$id")"
done
kill "$app"
wait "$timer" 2>/dev/null
timer=""
grep -E "Maximum resident|Elapsed" "$work/time.txt" | sed 's/^\s*/  /'
