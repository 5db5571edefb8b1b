#!/usr/bin/env bash
# Builds Plushkeep with warnings as errors and runs every test under each locale of LOCALES,
# then builds it again under AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test once more under each locale.
#   ./test.sh            both builds
#   ./test.sh --quick    the first build only
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/scripts/ensure-packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}" poppler-utils locales groff-base strace

# Collectors' desktops are not all American: a comma-decimal locale must read and show the
# same prices and dates.
LOCALES=(C.UTF-8 de_DE.UTF-8 fr_FR.UTF-8)
ensure_locales "${LOCALES[@]}"

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

run_suite() {
    local dir=$1
    shift
    cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DPLUSHKEEP_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
    for locale in "${LOCALES[@]}"; do
        echo "== tests under LC_ALL=$locale"
        LC_ALL=$locale ctest --test-dir "$dir" --output-on-failure -j"$jobs"
    done
}

run_suite "$here/build/test"
if [ "${1:-}" != "--quick" ]; then
    echo "== again under AddressSanitizer and UndefinedBehaviorSanitizer"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        run_suite "$here/build/sanitize" -DPLUSHKEEP_SANITIZE=ON
fi
