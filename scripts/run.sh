#!/usr/bin/env bash
# Set-up (packages and build), then starts one of the programs; further arguments go to it
# (a game file to open).
#   scripts/run.sh flipstone [game.oth]
#   scripts/run.sh hopstone [game.ckr]
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: scripts/run.sh flipstone|hopstone [arguments...]" >&2; exit 2; }
[ $# -ge 1 ] || usage
program=$1; shift

case "$program" in
  flipstone|hopstone) ;;
  *) usage ;;
esac

bash scripts/setup.sh
exec "build/bin/$program" "$@"
