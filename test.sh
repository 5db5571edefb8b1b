#!/usr/bin/env bash
# Builds Plushkeep with warnings as errors and runs every test, then builds it again under
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test once more.
#   ./test.sh            both runs
#   ./test.sh --quick    the first run only
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/scripts/ensure-packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}" poppler-utils

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

run_suite() {
    local dir=$1
    shift
    cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DPLUSHKEEP_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
    ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

run_suite "$here/build/test"
if [ "${1:-}" != "--quick" ]; then
    echo "== again under AddressSanitizer and UndefinedBehaviorSanitizer"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        run_suite "$here/build/sanitize" -DPLUSHKEEP_SANITIZE=ON
fi
