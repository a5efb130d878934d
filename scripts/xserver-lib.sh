# Shared by the desktop runs (scripts/desktop-lib.sh) and bench/long-file-run.sh: a virtual X
# server on a display of its own.
start_xserver() { # FOLDER WIDTHxHEIGHT: sets xserver and exports DISPLAY; the server's
  # complaint is in FOLDER/xvfb.log when it does not start. The server takes the first free
  # number (its lock file tells the others) and writes it once it accepts connections.
  Xvfb -displayfd 3 -screen 0 "${2}x24" -nolisten tcp 3> "$1/display" 2> "$1/xvfb.log" &
  xserver=$!
  for _ in $(seq 200); do
    [ -s "$1/display" ] && break
    kill -0 "$xserver" 2>/dev/null || break
    sleep 0.05
  done
  local display
  display=$(head -1 "$1/display")
  [ -n "$display" ] && kill -0 "$xserver" 2>/dev/null || return 1
  export DISPLAY=":$display"
}
