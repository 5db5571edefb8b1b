#!/usr/bin/env bash
# Builds Plushkeep and runs it in DIR (default: the current directory), where it keeps its
# collection in "beanie.ty".
#   ./run.sh [DIR]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
target=$(realpath "${1:-$PWD}")
source "$here/scripts/ensure-packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}"

cmake -S "$here" -B "$here/build/release" -DCMAKE_BUILD_TYPE=Release -DPLUSHKEEP_TESTS=OFF >/dev/null
cmake --build "$here/build/release" -j"$(nproc)" --target plushkeep

mkdir -p "$target"
# The heart beside the record pane is read from the collection's directory.
[ -e "$target/tyheart.bmp" ] || cp "$here/assets/tyheart.bmp" "$target/tyheart.bmp"
cd "$target"
exec "$here/build/release/app/plushkeep"
