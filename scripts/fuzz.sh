#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs the history loader's fuzzer for a
# bounded time (FUZZ_SECONDS, default 60) on seeds of valid histories made at run time.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build-fuzz
seconds=${FUZZ_SECONDS:-60}
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFUZZ=ON -DBUILD_GUI=OFF -DBUILD_BENCH=OFF
fi
cmake --build "$dir" --parallel "$(nproc)" --target fuzz_history fuzz_seeds

rm -rf "$dir/seeds"
mkdir -p "$dir/seeds" "$dir/corpus"
"$dir/bin/fuzz_seeds" "$dir/seeds"

echo "== fuzzing the history loader for ${seconds}s"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$dir/bin/fuzz_history" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 "$dir/corpus" "$dir/seeds"
