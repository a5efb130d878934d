#!/usr/bin/env bash
# Speed figures of a build: perft of both games (bulk and every-leaf counts), the search
# benchmarks at the programs' default memory limit, each the median of several runs, and a fresh
# process's first search against its second.
#   scripts/bench.sh [BIN_DIR [BASELINE_BIN_DIR]] [-- benchmark options]
# BIN_DIR defaults to build/bin. With BASELINE_BIN_DIR (binaries of an earlier build, copied
# aside), every figure is measured for both in turn, so that a busy machine slows both alike.
set -uo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/bin}
base=${2:-}
shift $(( $# < 2 ? $# : 2 ))
[ "${1:-}" = "--" ] && shift
runs=${RUNS:-5}
filter=${FILTER:-depth:(4|8|10|12|14)\$}

median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

# perft_row GAME DEPTH [--bulk]: the median seconds of the last depth's line; with a baseline,
# its runs alternate with this build's, so that a busy machine slows both alike.
perft_row() {
  local label="perft $*" a=() b=()
  for _ in $(seq "$runs"); do
    a+=("$("$bin/perft" "$@" | tail -1 | awk '{print $4}')")
    [ -n "$base" ] && b+=("$("$base/perft" "$@" | tail -1 | awk '{print $4}')")
  done
  local ma mb
  ma=$(printf '%s\n' "${a[@]}" | median)
  if [ -n "$base" ]; then
    mb=$(printf '%s\n' "${b[@]}" | median)
    awk -v l="$label" -v a="$ma" -v b="$mb" 'BEGIN {printf "%-26s %8.3f s   baseline %8.3f s   speed-up %.2fx\n", l, a, b, b / a}'
  else
    printf "%-26s %8.3f s\n" "$label" "$ma"
  fi
}

search_rows() { # BENCH [benchmark options]
  local name=$1; shift
  echo "== $name at the default memory limit (medians of $runs runs)"
  for dir in "$bin" ${base:+"$base"}; do
    echo "-- $dir"
    "$dir/bench_$name" --benchmark_filter="$filter" --benchmark_repetitions="$runs" \
      --benchmark_report_aggregates_only=true "$@" 2>/dev/null | grep '_median' |
      awk '{sub(/_median/, "", $1); printf "%-50s %9s ms/move  %s  %s\n", $1, $2, $(NF-1), $NF}'
  done
}

echo "== perft (median seconds of $runs runs)"
perft_row othello 11 --bulk
perft_row othello 11
perft_row checkers 11 --bulk
perft_row checkers 11
# first_rows LABEL [first-search arguments]: fresh processes, each searching one position twice
# (with a baseline, its processes alternate with this build's); the medians, and the slowest
# first search, of their times and resident megabytes.
first_rows() {
  local label=$1; shift
  local a="" b=""
  for _ in $(seq "$runs"); do
    a+="$("$bin/first-search" "$@")"$'\n'
    [ -n "$base" ] && b+="$("$base/first-search" "$@")"$'\n'
  done
  for dir in "$bin" ${base:+"$base"}; do
    if [ "$dir" = "$bin" ]; then printf '%s' "$a"; else printf '%s' "$b"; fi |
      awk -v l="$label" -v d="$dir" '
        function median(a, n,   i, j, t) {
          for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j-1] > a[j]; j--) { t = a[j]; a[j] = a[j-1]; a[j-1] = t }
          return a[int((n + 1) / 2)]
        }
        { n++; f[n] = $7; fr[n] = $9; s[n] = $14; sr[n] = $16; if ($7 > worst) worst = $7 }
        END { printf "%-24s first %7.1f ms (slowest %7.1f) %4.0f MB   second %7.1f ms %4.0f MB   %s\n",
                     l, median(f, n), worst, median(fr, n), median(s, n), median(sr, n), d }'
  done
}

search_rows OthelloSearch "$@"
search_rows CheckersSearch "$@"
midgame="          B B    BBB W  WWWWWW   B WWW     W B     W       W    "
echo "== first and second search of a fresh process (medians of $runs processes)"
# At once, as when the computer opens the game; after a second, as when the user moves first.
first_rows "othello 8 midgame" othello 8 --board "$midgame" --turn 2
first_rows "othello 8 midgame, 1 s" othello 8 --board "$midgame" --turn 2 --wait 1000
first_rows "othello 10 midgame, 1 s" othello 10 --board "$midgame" --turn 2 --wait 1000
first_rows "checkers 12 start, 1 s" checkers 12 --wait 1000
first_rows "checkers 14 start, 1 s" checkers 14 --wait 1000
