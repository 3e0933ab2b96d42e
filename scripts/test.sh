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

# One X server for the whole run, for the tests that need OpenGL (label
# "xvfb"). Those run with AddressSanitizer's strict string checks off: the X
# keyboard library hands counted, unterminated buffers to strndup.
ctest_status=0
: >"$build/ctest.log"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  status=0
  ctest --test-dir "$1" -j "$2" --output-on-failure --timeout 300 -LE xvfb || status=1
  # The shared X server now and then refuses a connection when many of these
  # start at once ("could not connect to display"): half the jobs, and a test
  # that fails is run once more before it counts as failed.
  ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0" \
    ctest --test-dir "$1" -j "$((($2 + 1) / 2))" --repeat until-pass:2 --output-on-failure --timeout 300 -L xvfb || status=1
  exit $status' _ "$build" "$TVL_JOBS" | tee "$build/ctest.log" || ctest_status=$?
# One summary line for both runs, in ctest's own words.
summary="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$build/ctest.log" |
  sed -E 's/.*, ([0-9]+) tests failed out of ([0-9]+).*/\1 \2/' |
  awk '{f += $1; t += $2} END {if (NR) printf "%d%% tests passed, %d tests failed out of %d\n", t ? int(100 * (t - f) / t) : 100, f, t}')"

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

# The unit tests' count again, last, so that it closes the output.
if [ -z "$summary" ]; then
  echo "tests: 0 passed, 0 failed (ctest gave no summary)"
  exit 1
fi
total="$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")"
failed="$(sed -E 's/.*, ([0-9]+) tests failed.*/\1/' <<<"$summary")"
echo "tests: $((total - failed)) passed, $failed failed"
if [ "$ctest_status" -ne 0 ] || [ "$failed" -ne 0 ] || [ "$fuzz_status" -ne 0 ]; then
  exit 1
fi
