#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every unit test, then gives each fuzz target a short bounded run.
set -euo pipefail
source "$(dirname "$0")/env.sh"
bash "$TVL_ROOT/scripts/deps.sh"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen

build="$TVL_ROOT/build/test"
cmake -S "$TVL_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTVL_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$TVL_JOBS"
ctest --test-dir "$build" -j "$TVL_JOBS" --output-on-failure --timeout 300 | tee "$build/ctest.log"
summary="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$build/ctest.log" | tail -1)"

if command -v clang++ >/dev/null 2>&1; then
  fuzz="$TVL_ROOT/build/fuzz"
  CC=clang CXX=clang++ cmake -S "$TVL_ROOT" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTVL_FUZZ=ON >/dev/null
  cmake --build "$fuzz" -j "$TVL_JOBS"
  shopt -s nullglob
  for target in "$fuzz"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name="$(basename "$target")"
    corpus="$fuzz/corpus/$name"; mkdir -p "$corpus"
    seeds="$TVL_ROOT/fuzz/seeds/$name"
    args=(-runs=30000 -max_total_time=20 -rss_limit_mb=2048 -timeout=10 -print_final_stats=0)
    echo "fuzz: $name"
    if [ -d "$seeds" ]; then "$target" "${args[@]}" "$corpus" "$seeds" >"$fuzz/$name.log" 2>&1 || { tail -50 "$fuzz/$name.log"; exit 1; }
    else "$target" "${args[@]}" "$corpus" >"$fuzz/$name.log" 2>&1 || { tail -50 "$fuzz/$name.log"; exit 1; }
    fi
  done
  echo "fuzz: all targets ran clean"
fi

# The unit tests' count again, last, so that it closes the output.
total="$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")"
failed="$(sed -E 's/.*, ([0-9]+) tests failed.*/\1/' <<<"$summary")"
echo "tests: $((total - failed)) passed, $failed failed"
