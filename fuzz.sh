#!/usr/bin/env bash
# Builds the store's libFuzzer targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for SECONDS (default 50) from the seed corpus.
#   ./fuzz.sh [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
seconds=${1:-50}
source "$here/scripts/ensure-packages.sh"
ensure_packages cmake make clang libclang-rt-14-dev qt6-base-dev

out=$here/build/fuzz
CC=clang CXX=clang++ cmake -S "$here" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUSHKEEP_FUZZ=ON >/dev/null
cmake --build "$out" -j"$(nproc)"
for target in fuzz_record fuzz_datafile; do
    corpus=$out/corpus/${target#fuzz_}
    mkdir -p "$corpus"
    echo "== $target for ${seconds}s"
    # New inputs go to the build's corpus; the seeds in the repository are only read.
    "$out/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
        "$corpus" "$here/fuzz/corpus/${target#fuzz_}" 2>&1 | tail -n 12
    [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "$target failed" >&2; exit 1; }
done
echo "fuzzing ok"
