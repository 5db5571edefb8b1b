#!/usr/bin/env bash
# Makes the README's screenshots under a private X server with a small window manager, in a
# scratch collection, into docs/: the main window after a restart with a scheme of the user's,
# the colour window beside it, the menu bar open, a focused slot on the default scheme and on
# a light one, the mark of the record shown, the colour window under a dark desktop palette,
# the help window; then the collector's windows, the print preview as it opens and the printed
# checklist's last page, on a collection with backups and four-figure totals.
#   tools/screenshots.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/scripts/ensure-packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}" xvfb imagemagick xdotool openbox qt6-gtk-platformtheme gnome-themes-extra poppler-utils

cmake -S "$here" -B "$here/build/release" -DCMAKE_BUILD_TYPE=Release -DPLUSHKEEP_TESTS=OFF >/dev/null
cmake --build "$here/build/release" -j"$(nproc)" --target plushkeep >/dev/null

work=$(mktemp -d)
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
app=
wm=
trap 'kill ${app:+"$app"} ${wm:+"$wm"} "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
# The window's place is kept in a configuration of the scratch run, not the user's, and the
# photos' thumbnails in its cache.
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
cp "$here/assets/tyheart.bmp" "$work/"

start() {
    "$here/build/release/app/plushkeep" "$work" >/dev/null 2>&1 &
    app=$!
    main=
    for _ in $(seq 50); do main=$(xdotool search --name '^beanie\.ty' 2>/dev/null | head -1) && [ -n "$main" ] && break; sleep 0.2; done
    sleep 0.8
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    # The client area begins below the menu bar: all places below are of the client area.
    top=$(( $(xdotool getwindowgeometry --shell "$main" | sed -n 's/^HEIGHT=//p') - 511 ))
}
# Keys go to the active window through the X test extension: programs ignore keys sent to a
# window from outside.
key_to() { xdotool windowactivate --sync "$1" 2>/dev/null || true; sleep 0.2; xdotool key "$2"; sleep 0.3; }
leave() {
    key_to "$main" ctrl+q
    wait "$app" || true
    app=
}
# A click at a place of the client area, in pixels (twips / 15).
click() { xdotool mousemove --window "$main" "$1" $((top + $2)) click 1; sleep 0.3; }
# A click at a place of another window.
click_in() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }
slot_box() { local col=$((($1 - 1) / 28)) row=$((($1 - 1) % 28)); echo $((8 + 80 * col + 8)) $((16 + 16 * row + 8)); }
slot_name() { local col=$((($1 - 1) / 28)) row=$((($1 - 1) % 28)); echo $((24 + 80 * col + 12)) $((16 + 16 * row + 7)); }
shot() { import -window root "$here/docs/$1"; }
crop() { mogrify -crop "$2" +repage "$here/docs/$1"; }

start
for slot in 2 6 25 40 69 118 127; do # a few toys got
    # shellcheck disable=SC2046
    click $(slot_box "$slot")
done
click $((344 + 8)) $((304 + 16 * 2 + 8)) # and one of the small series
# shellcheck disable=SC2046
click $(slot_name 6) # Blackie's record in the pane

click $((464 + 48)) $((448 + 12)) # Customize Colors
colours=$(xdotool search --name '^Color Control$' | head -1)
# A scheme of the collector's: a dark green ground, pale names.
click_in "$colours" 190 128; click_in "$colours" 190 128          # green to 70 (background)
click_in "$colours" 56 104                                        # ForeGround
for _ in 1 2 3 4 5 6 7; do click_in "$colours" 190 104; done      # red to 210
for _ in 1 2 3 4 5 6 7; do click_in "$colours" 190 128; done      # green to 255
for _ in 1 2 3 4 5; do click_in "$colours" 190 152; done          # blue to 175
xdotool mousemove 1000 740
shot colour-window.png
crop colour-window.png 1000x620+0+0
leave

start # the restart shows the scheme as it was left
xdotool mousemove 1000 740
import -window "$main" "$here/docs/main-window.png"
convert "$here/docs/main-window.png" -crop 245x300+436+168 +repage "$here/docs/pane.png"

# The menu bar, its File menu open.
xdotool key alt+f; sleep 0.6
shot menu-bar.png
crop menu-bar.png 340x250+0+20
xdotool key Escape; sleep 0.2; xdotool key Escape; sleep 0.3

# The record shown is underlined in the checklist; the focus, elsewhere, is framed.
# shellcheck disable=SC2046
click $(slot_name 3)   # Batty in the pane
# shellcheck disable=SC2046
click $(slot_box 5); click $(slot_box 5) # slot 5 ticked and unticked again: it keeps the focus
xdotool key Tab; sleep 0.3               # and on to slot 6
xdotool mousemove 1000 740
shot focused-slot.png
crop focused-slot.png 260x150+0+40
# The Edit menu, saying what it takes back.
xdotool key alt+e; sleep 0.6
shot edit-menu.png
crop edit-menu.png 340x200+0+20
xdotool key Escape; sleep 0.2; xdotool key Escape; sleep 0.3
leave

# The same on a light scheme: a white ground, dark names.
start
click $((464 + 48)) $((448 + 12))
colours=$(xdotool search --name '^Color Control$' | head -1)
for _ in $(seq 9); do click_in "$colours" 190 104; click_in "$colours" 190 128; click_in "$colours" 190 152; done
click_in "$colours" 56 104 # ForeGround, mixed dark again from the sliders' white
for _ in $(seq 9); do click_in "$colours" 130 104; click_in "$colours" 130 128; click_in "$colours" 130 152; done
key_to "$colours" Escape
xdotool windowactivate --sync "$main"; sleep 0.3
# shellcheck disable=SC2046
click $(slot_name 3)
# shellcheck disable=SC2046
click $(slot_box 5); click $(slot_box 5)
xdotool key Tab; sleep 0.3
xdotool mousemove 1000 740
shot focused-slot-light.png
crop focused-slot-light.png 260x150+0+40
xdotool key F1; sleep 1
help=$(xdotool search --name '^Plushkeep Help$' | head -1)
import -window "$help" "$here/docs/help-window.png"
key_to "$help" Escape
leave

# The colour window under a dark desktop palette: its options keep their own colours.
QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark start
click $((464 + 48)) $((448 + 12))
colours=$(xdotool search --name '^Color Control$' | head -1)
xdotool windowactivate --sync "$colours"; sleep 0.3
xdotool key Tab; sleep 0.3 # the focus on the red slider
import -window "$colours" "$here/docs/colour-window-dark.png"
leave
# The collector's windows, on a collection with five weeks of daily backups behind it: a few
# toys more each week, their prices rising.
python3 - "$work" <<'PY'
import datetime, os, struct, sys
work = sys.argv[1]
data = bytearray(open(os.path.join(work, "beanie.ty"), "rb").read())
def put(slot, got=None, paid=None, market=None):
    at = (slot - 1) * 600
    if got is not None: data[at + 556:at + 558] = struct.pack("<h", got)
    if paid is not None: data[at + 40:at + 48] = struct.pack("<d", paid)
    if market is not None: data[at + 48:at + 56] = struct.pack("<d", market)
os.makedirs(os.path.join(work, "beanie-backups"), exist_ok=True)
today = datetime.date.today()
weeks = [[3, 7, 12], [20, 31], [44, 57, 130], [66, 80], [99, 101, 134]]
for k, slots in enumerate(weeks):
    for slot in slots:
        put(slot, got=1, paid=40.0 + 15 * (slot % 7), market=60.0 + 20 * (slot % 11))
    for slot in range(1, 128, 9):
        put(slot, market=5.0 + k * 1.5 + slot % 5)
    day = today - datetime.timedelta(days=7 * (len(weeks) - k))
    open(os.path.join(work, "beanie-backups", "beanie-%s.ty" % day.isoformat()), "wb").write(data)
put(110, got=1, paid=125, market=210)
open(os.path.join(work, "beanie.ty"), "wb").write(data)
# The history and today's backup start from this collection, as a new user's would.
for old in ("beanie-history.csv", os.path.join("beanie-backups", "beanie-%s.ty" % today.isoformat())):
    if os.path.exists(os.path.join(work, old)):
        os.remove(os.path.join(work, old))
PY
start
key_to "$main" alt+s; xdotool key r; sleep 0.5 # Settings, Reset Colors: the colours of a new collection
key_to "$main" ctrl+i; sleep 0.6
summary=$(xdotool search --name '^Collection Summary$' | head -1)
import -window "$summary" "$here/docs/summary.png"
key_to "$main" alt+v; xdotool key h; sleep 0.8 # View, Value History
history=$(xdotool search --name '^Value History$' | head -1)
xdotool windowsize --sync "$history" 700 560; sleep 0.5
import -window "$history" "$here/docs/value-history.png"
key_to "$main" alt+v; xdotool key c; sleep 0.8 # View, Changes Since Backup...
chooser=$(xdotool search --name '^Changes Since Backup$' | head -1)
# The chooser with its list of days open.
eval "$(xdotool getwindowgeometry --shell "$chooser")"
xdotool key alt+Down; sleep 0.6
shot backups.png
crop backups.png "$((WIDTH + 20))x$((HEIGHT + 130))+$((X - 10))+$((Y - 30))"
xdotool key Escape; sleep 0.3
xdotool key Up Up Return; sleep 0.8          # the backup of three weeks ago
changes=$(xdotool search --name '^Changes Since Backup$' | head -1)
import -window "$changes" "$here/docs/changes.png"
key_to "$main" alt+f; xdotool key w; sleep 1.5 # File, Print Want List...
preview=$(xdotool search --name '^Print Want List$' | head -1)
xdotool windowsize --sync "$preview" 820 620; sleep 0.8
import -window "$preview" "$here/docs/want-list.png"
key_to "$preview" Escape
# The checklist's preview, as it opens.
key_to "$main" ctrl+p; sleep 0.8
xdotool key Return; sleep 2 # in the colours on screen
preview=$(xdotool search --name '^Print Checklist$' | head -1)
import -window "$preview" "$here/docs/print-preview.png"
key_to "$preview" Escape
for w in "$summary" "$history" "$changes"; do key_to "$w" ctrl+w 2>/dev/null || true; done
xdotool windowactivate --sync "$main"; sleep 0.3
key_to "$main" ctrl+f
xdotool type --delay 80 "bear"; sleep 0.5
xdotool mousemove 1000 740
import -window "$main" "$here/docs/find.png"
xdotool key Escape; sleep 0.3
# The copies of a toy got, two of them, the first with what it cost.
# shellcheck disable=SC2046
click $(slot_name 12)
key_to "$main" ctrl+l; sleep 0.8
copies=$(xdotool search --name '^Copies and Photos$' | head -1)
xdotool windowsize --sync "$copies" 760 760; sleep 0.3
type_in() { xdotool type --delay 30 "$1"; xdotool key Tab; sleep 0.1; }
key_to "$copies" alt+a; sleep 0.5 # Add Copy: the keyboard in its condition
type_in "near mint"; type_in "4"; type_in "3"; xdotool key space Tab; type_in ""; type_in ""
type_in "glass cabinet"; type_in ""; type_in "from the county fair"
key_to "$copies" alt+n; sleep 0.5 # Add Entry: the keyboard in its day
type_in "2026-11-14"; type_in "18"; type_in ""; type_in "4.50"; type_in "Marge"; type_in "county fair"
key_to "$copies" alt+n; sleep 0.5
type_in "2026-12-01"; xdotool key shift+Tab; sleep 0.2
xdotool key alt+i Down Down; sleep 0.2; xdotool key Tab # a valuation
xdotool key Tab; type_in "65"
key_to "$copies" alt+a; sleep 0.5
type_in "tag creased"; type_in "3"; type_in "0"
xdotool key alt+s Down Down; sleep 0.3 # for sale
xdotool key alt+k; type_in "30"
click_in "$copies" 60 61; sleep 0.3 # the first copy again, with its ledger
xdotool mousemove 1000 740; sleep 0.5
import -window "$copies" "$here/docs/copies.png"
# Photos of the first copy, drawn here: a bear's front and back, and its hang tag.
bear() { # colour, file, and whether its face is drawn
    convert -size 640x480 gradient:'#f4efe6-#d9cfc0' \
        -fill "$1" -draw 'circle 230,130 230,75' -draw 'circle 410,130 410,75' \
        -draw 'circle 320,250 320,110' -draw 'ellipse 320,420 150,110 0,360' \
        ${3:+-fill '#3b2a20' -draw 'circle 280,230 280,216' -draw 'circle 360,230 360,216'} \
        ${3:+-fill '#f1d9c4' -draw 'ellipse 320,290 60,42 0,360' -fill '#3b2a20' -draw 'ellipse 320,275 16,11 0,360'} \
        -quality 90 "$2"
}
bear '#b5804f' "$work/bear front.jpg" face
bear '#a8744a' "$work/bear back.jpg"
convert -size 480x480 xc:'#e9e4dc' -fill '#c8102e' -draw 'roundrectangle 90,60 390,420 40,40' \
    -fill '#e9e4dc' -draw 'circle 240,110 240,95' -fill white -font DejaVu-Sans-Bold -pointsize 44 \
    -gravity center -annotate +0+20 'Plushkeep' "$work/hang tag.png"
# The strip, a little above the window's foot; Insert there adds a photo.
strip=$(( $(xdotool getwindowgeometry --shell "$copies" | sed -n 's/^HEIGHT=//p') - 110 ))
for photo in "bear front.jpg" "bear back.jpg" "hang tag.png"; do
    click_in "$copies" 500 "$strip"
    xdotool key Insert; sleep 1.2 # Add Photo...
    xdotool type --delay 20 "$work/$photo"; xdotool key Return; sleep 1.2
done
sleep 1 # the thumbnails, from the worker
xdotool mousemove 1000 740; sleep 0.5
import -window "$copies" "$here/docs/copies-photos.png"
# The bear's front, opened large.
xdotool mousemove --window "$copies" 84 $((strip - 50)) click --repeat 2 --delay 80 1; sleep 1.5
viewer=$(xdotool search --name '^Photo of ' | head -1 || true)
if [ -n "$viewer" ]; then
    xdotool windowsize --sync "$viewer" 640 560; sleep 0.6
    import -window "$viewer" "$here/docs/photo-large.png"
    key_to "$viewer" Escape
fi
key_to "$copies" ctrl+w 2>/dev/null || true
xdotool windowactivate --sync "$main"; sleep 0.3
# A collector's spreadsheet in the import's preview.
printf 'Name;Paid;Qty;Condition;Shelf\nAlly;12,50;2;mint;A1\nBongo;8,00;1;;A2\nDigger;;1;tag creased;B1\nNobody;5,00;;;B2\n' > "$work/my toys.csv"
key_to "$main" alt+f; xdotool key i; sleep 1.2 # File, Import Spreadsheet...
xdotool type --delay 20 "$work/my toys.csv"; xdotool key Return; sleep 1.2
preview=$(xdotool search --name '^Import Spreadsheet$' | tail -1)
xdotool windowsize --sync "$preview" 640 360; sleep 0.5
import -window "$preview" "$here/docs/import-preview.png"
key_to "$preview" Escape 2>/dev/null || true
xdotool windowactivate --sync "$main"; sleep 0.3
leave
# The printed checklist's last page, with its summary.
"$here/build/release/app/plushkeep" --export-pdf "$work/checklist.pdf" "$work" >/dev/null
pages=$(pdfinfo "$work/checklist.pdf" | sed -n 's/^Pages: *//p')
pdftoppm -png -r 80 -singlefile -f "$pages" -l "$pages" "$work/checklist.pdf" "$here/docs/printed-summary"
# The insurance inventory's first page, with the copies' photos.
"$here/build/release/app/plushkeep" --export-inventory "$work/inventory.pdf" "$work" >/dev/null
pdftoppm -png -r 80 -singlefile -f 1 -l 1 "$work/inventory.pdf" "$here/docs/inventory"
# A conflict copy from another computer, as a sync tool leaves it: the merge's question at the
# next start. Both computers grew from last week's backup; the other one priced Bongo and
# ticked toy 44, and both priced toy 110.
python3 - "$work" <<'PY'
import datetime, os, struct, sys
work = sys.argv[1]
data = bytearray(open(os.path.join(work, "beanie.ty"), "rb").read())
def put(slot, got=None, market=None):
    at = (slot - 1) * 600
    if got is not None: data[at + 556:at + 558] = struct.pack("<h", got)
    if market is not None: data[at + 48:at + 56] = struct.pack("<d", market)
put(20, market=24.5)
put(45, got=1)
put(110, market=195)
stamp = datetime.date.today().strftime("%Y%m%d")
open(os.path.join(work, "beanie.sync-conflict-%s-101010-ATTICPC.ty" % stamp), "wb").write(data)
PY
start
sleep 1.5
question=$(xdotool search --name '^Plushkeep$' | tail -1)
import -window "$question" "$here/docs/merge-question.png"
key_to "$question" alt+n
leave
echo "wrote docs/: merge-question, main-window, colour-window, menu-bar, focused-slot, focused-slot-light, help-window, colour-window-dark, summary, value-history, changes, want-list, find, copies, copies-photos, photo-large, import-preview, pane, edit-menu, backups, print-preview, printed-summary, inventory"
