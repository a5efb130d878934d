#!/usr/bin/env bash
# Set-up, the format and layer checks, then the whole suite, the std-only libraries' tests built
# for the baseline instruction set, and a user's run of each program on an X server with a window
# manager; then the suite under AddressSanitizer + UndefinedBehaviorSanitizer, the threaded tests
# under ThreadSanitizer, and a bounded fuzzing run. Fails on any failure; the last line says whether
# all passed or which steps failed.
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

# The std-only libraries' tests once more, built for the baseline instruction set: the native
# build takes the vector flips and the single-instruction bit counts where the machine has them,
# so only this one tests the other paths. Without the GUI, CTest knows just these tests; only
# they are built, as the apps' Qt libraries are declared (and would fail to build) even then.
run_portable() {
  local dir=build-portable targets
  echo "== portable build of the std-only libraries' tests"
  configure_dir "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPORTABLE=ON -DBUILD_GUI=OFF \
    -DBUILD_BENCH=OFF || { fail build-portable; return; }
  mapfile -t targets < <(ctest --test-dir "$dir" -N | sed -n 's/^ *Test *#[0-9]*: //p')
  [ ${#targets[@]} -gt 0 ] || { fail build-portable; return; }
  cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}" ||
    { fail build-portable; return; }
  run_suite "$dir"
}

check_format
echo "== layer check"
bash scripts/check-layers.sh || fail layers
run_suite build
run_portable

for game in flipstone hopstone; do
  echo "== desktop run of $game"
  bash scripts/desktop-run.sh "$game" || fail "desktop-$game"
done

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
