#!/usr/bin/env bash
# Set-up (packages and build), then starts one of the programs; further arguments go to it
# (Flipstone takes a game file to open).
#   scripts/run.sh flipstone [game.oth]
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: scripts/run.sh flipstone|hopstone [arguments...]" >&2; exit 2; }
[ $# -ge 1 ] || usage
program=$1; shift

case "$program" in
  flipstone) ;;
  hopstone)
    echo "run: hopstone is not built yet; only flipstone can be run for now" >&2
    exit 1 ;;
  *) usage ;;
esac

bash scripts/setup.sh
exec "build/bin/$program" "$@"
