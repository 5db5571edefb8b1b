#!/usr/bin/env bash
# Builds the program optimised and runs every benchmark on the offscreen platform.
#   scripts/bench.sh [Google Benchmark options, e.g. --benchmark_filter=Checklist]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/scripts/ensure-packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev
cmake -S "$here" -B "$here/build/bench" -DCMAKE_BUILD_TYPE=Release -DPLUSHKEEP_TESTS=OFF -DPLUSHKEEP_BENCHMARKS=ON >/dev/null
cmake --build "$here/build/bench" -j"$(nproc)" --target bench_plushkeep
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$here/build/bench/bench/bench_plushkeep" "$@"
