#!/usr/bin/env bash
# Builds everything once with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# (the libraries also instrumented for libFuzzer), runs every unit test, then
# gives each fuzz target of the same build a short bounded run.
set -euo pipefail
source "$(dirname "$0")/env.sh"
bash "$TVL_ROOT/scripts/deps.sh"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Widgets tests draw offscreen; a test declared GUI in its tvl_test() switches
# itself to the X server below (see cmake/TvlBuild.cmake).
export QT_QPA_PLATFORM=offscreen

build="$TVL_ROOT/build/test"
# A build folder configured earlier with another compiler starts afresh.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++' "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S "$TVL_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTVL_SANITIZE=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$TVL_JOBS"

# Each test program is one CTest test: its cases run in one process through
# tests/support/run_gtest.py, which names the case behind a crash, sanitizer
# report or hang, runs the cases left after one, and writes the program's
# case counts into test-results/. One X server serves the whole run, for the
# programs that need OpenGL (label "xvfb"); a connection it refuses runs that
# program again. GoogleTest's flags from the environment (GTEST_SHUFFLE=1 ...)
# reach every program.
results="$build/test-results"
rm -rf "$results"
mkdir -p "$results"
ctest_status=0
: >"$build/ctest.log"
xvfb-run -a -s "-screen 0 1280x800x24" \
  ctest --test-dir "$build" -j "$TVL_JOBS" --output-on-failure 2>&1 |
  tee "$build/ctest.log" || ctest_status=$?

# The cases of every program that ran, added up; a program that left no
# counts (its runner was killed) counts as one failure.
summary="$(ctest --test-dir "$build" -N | sed -nE 's/^ *Test +#[0-9]+: (.*)$/\1/p' |
  while read -r name; do
    if [ -f "$results/$name.txt" ]; then head -1 "$results/$name.txt"; else echo "0 1 0"; fi
  done | awk '{p += $1; f += $2; s += $3; n++} END {printf "%d %d %d %d\n", p, f, s, n}')"
read -r passed failed skipped programs <<<"$summary"

# The fuzz targets run side by side, each with its own bounded length.
logs="$build/fuzz-logs"
mkdir -p "$logs"
fuzz_one() {
  local target="$1" build="$2" seeds_root="$3" logs="$4"
  local name corpus seeds
  name="$(basename "$target")"
  corpus="$build/corpus/$name"; mkdir -p "$corpus"
  seeds="$seeds_root/$name"
  local args=(-runs=30000 -max_total_time=20 -rss_limit_mb=2048 -timeout=10 -print_final_stats=0 "$corpus")
  [ -d "$seeds" ] && args+=("$seeds")
  if "$target" "${args[@]}" >"$logs/$name.log" 2>&1; then
    echo "fuzz: $name"
  else
    echo "fuzz: $name FAILED"; tail -50 "$logs/$name.log"; return 1
  fi
}
export -f fuzz_one
fuzz_status=0
targets=()
for target in "$build"/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] && targets+=("$target")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no fuzz targets were built"; fuzz_status=1
else
  printf '%s\n' "${targets[@]}" |
    xargs -P "$TVL_JOBS" -I{} bash -c 'fuzz_one "$@"' _ {} "$build" "$TVL_ROOT/fuzz/seeds" "$logs" || fuzz_status=1
  [ "$fuzz_status" -eq 0 ] && echo "fuzz: all targets ran clean"
fi

# The unit tests' count of cases again, last, so that it closes the output.
if [ "$failed" -ne 0 ]; then
  echo "Failed cases:"
  cat "$results"/*.txt 2>/dev/null | grep -P '\t' | sed 's/^/  /' || true
fi
if [ "$programs" -eq 0 ] || [ $((passed + failed)) -eq 0 ]; then
  echo "tests: 0 passed, 0 failed (no test ran)"
  exit 1
fi
if [ "$skipped" -ne 0 ]; then
  echo "tests: $passed passed, $failed failed, $skipped skipped"
else
  echo "tests: $passed passed, $failed failed"
fi
if [ "$ctest_status" -ne 0 ] || [ "$failed" -ne 0 ] || [ "$fuzz_status" -ne 0 ]; then
  exit 1
fi
