#!/usr/bin/env bash
# Makes the README's screenshots under a private X server, in a scratch collection: the main
# window after a restart with a scheme of the user's, the colour window beside it, a focused
# slot, and the help window, into docs/.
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

start() {
    (cd "$work" && exec "$here/build/release/app/plushkeep") &
    app=$!
    main=
    for _ in $(seq 50); do main=$(xdotool search --name '^beanie\.ty' 2>/dev/null | head -1) && [ -n "$main" ] && break; sleep 0.2; done
    sleep 0.5
}
# Places in a window, in pixels (twips / 15).
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }

start
for slot in 2 6 25 40 69 118 127; do # a few toys got
    col=$(((slot - 1) / 28)); row=$(((slot - 1) % 28))
    click "$main" $((8 + 80 * col + 8)) $((16 + 16 * row + 8))
done
click "$main" $((344 + 8)) $((304 + 16 * 2 + 8)) # and one of the small series
click "$main" $((24 + 20)) $((16 + 16 * 5 + 6))  # Blackie's record in the pane

click "$main" $((464 + 48)) $((448 + 12)) # Customize Colors
colours=$(xdotool search --name '^Color Control$' | head -1)
# A scheme of the collector's: a dark green ground, pale names.
click "$colours" 190 128; click "$colours" 190 128                # green to 70 (background)
click "$colours" 56 104                                           # ForeGround
for _ in 1 2 3 4 5 6 7; do click "$colours" 190 104; done         # red to 210
for _ in 1 2 3 4 5 6 7; do click "$colours" 190 128; done         # green to 255
for _ in 1 2 3 4 5; do click "$colours" 190 152; done             # blue to 175
import -window root "$here/docs/colour-window.png"
mogrify -crop 980x560+0+0 "$here/docs/colour-window.png"

click "$main" $((600 + 36)) $((480 + 12)) # Exit Program
wait "$app" || true
start # the restart shows the scheme as it was left
import -window "$main" "$here/docs/main-window.png"

# Without a window manager the keyboard goes where the focus is put by hand.
xdotool windowfocus --sync "$main"
click "$main" $((8 + 8)) $((16 + 16 * 4 + 8)) # slot 5 ticked, then
click "$main" $((8 + 8)) $((16 + 16 * 4 + 8)) # unticked again: it keeps the focus
xdotool key --window "$main" Tab; sleep 0.3    # and on to slot 6
xdotool mousemove 900 700
import -window "$main" "$here/docs/focused-slot.png"
mogrify -crop 240x120+0+40 "$here/docs/focused-slot.png"

xdotool key --window "$main" F1; sleep 0.8
help=$(xdotool search --name '^Plushkeep Help$' | head -1)
import -window "$help" "$here/docs/help-window.png"
echo "wrote docs/main-window.png, colour-window.png, focused-slot.png and help-window.png"
