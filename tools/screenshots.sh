#!/usr/bin/env bash
# Makes the README's screenshots: the program in a scratch collection under a private X server,
# a few toys ticked, then the main window and the colour window, into docs/.
#   tools/screenshots.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/scripts/ensure-packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}" xvfb imagemagick xdotool

cmake -S "$here" -B "$here/build/release" -DCMAKE_BUILD_TYPE=Release -DPLUSHKEEP_TESTS=OFF >/dev/null
cmake --build "$here/build/release" -j"$(nproc)" --target plushkeep >/dev/null

work=$(mktemp -d)
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
app=
trap 'kill ${app:+"$app"} "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
sleep 1
cp "$here/assets/tyheart.bmp" "$work/"
(cd "$work" && exec "$here/build/release/app/plushkeep") &
app=$!
for _ in $(seq 50); do main=$(xdotool search --name '^beanie\.ty' 2>/dev/null | head -1) && [ -n "$main" ] && break; sleep 0.2; done

# Places in the window, in pixels (twips / 15).
click() { xdotool mousemove --window "$main" "$1" "$2" click 1; sleep 0.3; }
for slot in 2 6 25 40 69 118 127; do # a few toys got
    col=$(((slot - 1) / 28)); row=$(((slot - 1) % 28))
    click $((8 + 80 * col + 8)) $((16 + 16 * row + 8))
done
click $((344 + 8)) $((304 + 16 * 2 + 8)) # and one of the small series
click $((24 + 20)) $((16 + 16 * 5 + 6))  # Blackie's record in the pane
import -window "$main" "$here/docs/main-window.png"

click $((464 + 48)) $((448 + 12)) # Customize Colors
colours=$(xdotool search --name '^Color Control$' | head -1)
import -window "$colours" "$here/docs/colour-window.png"
echo "wrote docs/main-window.png and docs/colour-window.png"
