#!/usr/bin/env bash
# Set-up, the format and layer checks, then the whole suite and a user's run on an X server with
# a window manager; then the suite under AddressSanitizer + UndefinedBehaviorSanitizer, the
# threaded tests under ThreadSanitizer, and a bounded fuzzing run. Fails on any failure; the last
# line says whether all passed or which steps failed.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

bash scripts/setup.sh || { echo "test.sh: FAILED: setup (the build)"; exit 1; }
export QT_QPA_PLATFORM=offscreen
failed=()
fail() { failed+=("$1"); }

run_suite() { # DIR [ctest options...]
  local dir=$1; shift
  echo "== ctest in $dir $*"
  ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" "$@" || fail "ctest-$dir"
}

check_format() { # every C++ file as the tree's .clang-format writes it
  echo "== clang-format check"
  local changed
  changed=$(git ls-files '*.cpp' '*.h' | while read -r f; do
    clang-format "$f" | cmp -s - "$f" || echo "$f"
  done)
  if [ -n "$changed" ]; then
    echo "clang-format would change:"; echo "$changed"; fail clang-format
  fi
}

check_format
echo "== layer check"
bash scripts/check-layers.sh || fail layers
run_suite build

echo "== desktop run"
bash scripts/desktop-run.sh build/bin/flipstone || fail desktop-run

configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=address -DBUILD_BENCH=OFF ||
  fail build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp \
  run_suite build-asan

configure_and_build build-tsan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=thread -DBUILD_BENCH=OFF ||
  fail build-tsan
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp" \
  run_suite build-tsan -L threaded

if [ -x scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh || fail fuzz
fi

if [ ${#failed[@]} -eq 0 ]; then
  echo "test.sh: all passed"
  exit 0
fi
echo "test.sh: FAILED: ${failed[*]}"
exit 1
