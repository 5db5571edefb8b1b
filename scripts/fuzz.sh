#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs each for SECONDS (default 50) from the seed corpus: the record codec, the data file,
# the spreadsheet with the import's plans, the open note, the merge of collections and the
# reading of the details.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-50}
source "$here/scripts/ensure-packages.sh"
ensure_packages cmake make clang libclang-rt-14-dev qt6-base-dev libsqlite3-dev locales
targets=(fuzz_record fuzz_datafile fuzz_sheet fuzz_opennote fuzz_merge fuzz_details)
# The longest input each takes: the merge reads four sides of up to three records, the
# details a small SQLite file.
max_len() {
    case $1 in
    fuzz_merge) echo 7300 ;;
    fuzz_details) echo 16384 ;;
    *) echo 4096 ;;
    esac
}

out=$here/build/fuzz
CC=clang CXX=clang++ cmake -S "$here" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUSHKEEP_FUZZ=ON >/dev/null
cmake --build "$out" -j"$(nproc)"
for target in "${targets[@]}"; do
    corpus=$out/corpus/${target#fuzz_}
    mkdir -p "$corpus"
    echo "== $target for ${seconds}s"
    # New inputs go to the build's corpus; the seeds in the repository are only read. The log
    # is kept whole so that a finding can be read in full; its end is shown either way.
    log=$out/$target.log
    rc=0
    "$out/fuzz/$target" -max_total_time="$seconds" -max_len="$(max_len "$target")" -print_final_stats=1 \
        -artifact_prefix="$out/" "$corpus" "$here/fuzz/corpus/${target#fuzz_}" >"$log" 2>&1 || rc=$?
    tail -n 12 "$log"
    [ "$rc" -eq 0 ] || { echo "$target failed (exit $rc); see $log" >&2; exit 1; }
done
# Once more, briefly, as on a comma-decimal desktop.
ensure_locales de_DE.UTF-8
for target in "${targets[@]}"; do
    echo "== $target under LC_ALL=de_DE.UTF-8 for 10s"
    log=$out/$target-de.log
    rc=0
    LC_ALL=de_DE.UTF-8 "$out/fuzz/$target" -max_total_time=10 -max_len="$(max_len "$target")" -print_final_stats=1 \
        -artifact_prefix="$out/" "$out/corpus/${target#fuzz_}" "$here/fuzz/corpus/${target#fuzz_}" >"$log" 2>&1 || rc=$?
    tail -n 3 "$log"
    [ "$rc" -eq 0 ] || { echo "$target failed under de_DE.UTF-8 (exit $rc); see $log" >&2; exit 1; }
done
echo "fuzzing ok"
