#!/usr/bin/env bash
# Renders the scalable icon to the PNG sizes of the icon theme, into assets/icons/. The PNGs are
# committed beside the SVG, so that a build needs no renderer; run this after changing the SVG.
#   tools/render_icons.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/scripts/ensure-packages.sh"
ensure_packages librsvg2-bin
svg=$here/assets/icons/org.plushkeep.Plushkeep.svg
for size in 16 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio "$svg" \
        --output "$here/assets/icons/org.plushkeep.Plushkeep-$size.png"
done
echo "rendered $(ls "$here"/assets/icons/*.png | wc -l) sizes"
