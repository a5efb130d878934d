#!/usr/bin/env bash
# A user's run of the programs on a real X server with a window manager, each on a display of
# its own: scripts/desktop-flipstone.sh and scripts/desktop-hopstone.sh, with the programs in
# build/bin. Fails when one of them fails.
#   scripts/desktop-run.sh [flipstone|hopstone]...    (default: both)
set -uo pipefail
cd "$(dirname "$0")/.."

games=("$@")
[ ${#games[@]} -gt 0 ] || games=(flipstone hopstone)
status=0
for game in "${games[@]}"; do
  case "$game" in
    flipstone|hopstone) bash "scripts/desktop-$game.sh" "build/bin/$game" || status=1 ;;
    *) echo "usage: scripts/desktop-run.sh [flipstone|hopstone]..." >&2; exit 2 ;;
  esac
done
exit $status
