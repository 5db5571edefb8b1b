#!/usr/bin/env bash
# The sentences the user reads, as lupdate finds them marked in the program's source, kept in
# translations/plushkeep.ts (one context a room: "window", "store", …). With --check, nothing is
# written: it fails when the file in the tree is not what lupdate makes of the source now.
#   scripts/translations.sh [--check]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/ensure-packages.sh
ensure_packages qt6-l10n-tools
lupdate=/usr/lib/qt6/bin/lupdate
ts=translations/plushkeep.ts
mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- 'store/*.cpp' 'store/*.h' 'exchange/*.cpp' 'exchange/*.h' \
    'sync/*.cpp' 'sync/*.h' 'details/*.cpp' 'details/*.h' 'images/*.cpp' 'images/*.h' \
    'colours/*.cpp' 'colours/*.h' 'window/*.cpp' 'window/*.h' 'app/*.cpp' 'app/*.h' | LC_ALL=C sort)
# No line numbers: the file changes when a sentence does, not when the code around it moves.
run() { "$lupdate" -silent -no-obsolete -locations none -source-language en -I . "${sources[@]}" -ts "$1"; }
if [ "${1:-}" = --check ]; then
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    cp "$ts" "$scratch/plushkeep.ts"
    run "$scratch/plushkeep.ts"
    if ! diff -u "$ts" "$scratch/plushkeep.ts"; then
        echo "$ts is not what lupdate makes of the source: run scripts/translations.sh." >&2
        exit 1
    fi
    echo "the translations' source file is lupdate's"
else
    run "$ts"
fi
