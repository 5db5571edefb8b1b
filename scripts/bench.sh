#!/usr/bin/env bash
# Builds the program optimised and runs every benchmark on the offscreen platform, the runs of
# all of them interleaved: 15 rounds, each running every benchmark once (in an order shuffled
# per round), then each benchmark's median and spread (min, max, coefficient of variation).
#   scripts/bench.sh [Google Benchmark options, e.g. --benchmark_filter=Checklist]
# The cold start from outside the program (exec to first paint under X, memory, instructions,
# exports and exit against their floors) is scripts/coldstart.sh.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/scripts/ensure-packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev libxcb-damage0-dev
cmake -S "$here" -B "$here/build/bench" -DCMAKE_BUILD_TYPE=Release -DPLUSHKEEP_TESTS=OFF -DPLUSHKEEP_BENCHMARKS=ON >/dev/null
cmake --build "$here/build/bench" -j"$(nproc)" --target bench_plushkeep
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$here/build/bench/bench/bench_plushkeep" \
    --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true "$@"
