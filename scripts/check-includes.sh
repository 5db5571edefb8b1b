#!/usr/bin/env bash
# The program's rooms depend one way: the store (the records and their files) includes nothing
# of the exchange (sheets in, exports out) or of sync (the shared folder's notes, conflict
# copies and merges), and no header or source includes its way back to itself through others
# (a file and its header count as one). Prints what breaks either rule and fails.
#   scripts/check-includes.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
folders=(store exchange sync details images modules colours window app)
failed=0

if git grep -n -E '^#include "(exchange|sync)/' -- 'store/*'; then
    echo "The store includes the exchange or sync above." >&2
    failed=1
fi

# Every quoted include between the project's files, as edges between their modules (a path
# without its extension), for tsort to find a loop in.
edges=$(for file in $(git ls-files "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}"); do
    from=${file%.*}
    dir=$(dirname "$file")
    sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file" | while read -r included; do
        if [ -e "$included" ]; then to=$included
        elif [ -e "$dir/$included" ]; then to=$dir/$included
        else continue
        fi
        to=${to%.*}
        [ "$to" != "$from" ] && echo "$from $to"
    done
done)
if ! echo "$edges" | tsort >/dev/null 2>/tmp/plushkeep-includes.$$; then
    echo "These includes run back to where they started:" >&2
    grep -v '^tsort: -: input contains a loop:$' /tmp/plushkeep-includes.$$ | sed 's/^tsort: /  /' >&2
    failed=1
fi
rm -f /tmp/plushkeep-includes.$$
[ "$failed" -eq 0 ] && echo "the includes run one way"
exit "$failed"
