#!/usr/bin/env bash
# Builds the client (optimised, no sanitizers) and starts it.
set -euo pipefail
source "$(dirname "$0")/env.sh"
bash "$TVL_ROOT/scripts/deps.sh"
cmake -S "$TVL_ROOT" -B "$TVL_ROOT/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTVL_BUILD_TESTS=OFF -DTVL_BUILD_BENCH=OFF >/dev/null
cmake --build "$TVL_ROOT/build/release" --target tarvoline -j "$TVL_JOBS"
exec "$TVL_ROOT/build/release/client_cpp/tarvoline" "$@"
