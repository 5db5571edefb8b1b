#!/usr/bin/env bash
# Builds the Debian package of Plushkeep into build/package/ and checks it: its metadata, its
# files, the desktop entry and the AppStream file. As root it also installs the package and
# starts the program the way the menu entry does, in a scratch home, to see it make its
# collection in the user's data directory.
#   scripts/package.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/scripts/ensure-packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}" dpkg-dev desktop-file-utils appstream

out=$here/build/package
cmake -S "$here" -B "$out" -DCMAKE_BUILD_TYPE=Release -DPLUSHKEEP_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$out" -j"$(nproc)"
rm -f "$out"/*.deb
(cd "$out" && cpack >/dev/null)
deb=$(ls "$out"/plushkeep_*.deb)
echo "== $deb"

fail() { echo "package check failed: $*" >&2; exit 1; }
info=$(dpkg-deb --info "$deb")
echo "$info" | sed -n '/Package:/,$p'
for field in "Package: plushkeep" "Version: 1.0.0" "Section: utils"; do
    grep -q "$field" <<<"$info" || fail "no '$field'"
done
depends=$(dpkg-deb --field "$deb" Depends)
for dep in libqt6widgets6 libqt6printsupport6 libqt6core6 libc6 qt6-qpa-plugins fonts-dejavu-core; do
    grep -q "$dep" <<<"$depends" || fail "Depends lacks $dep"
done
contents=$(dpkg-deb --contents "$deb")
for path in usr/bin/plushkeep usr/bin/plushkeep-launch \
    usr/share/applications/org.plushkeep.Plushkeep.desktop \
    usr/share/metainfo/org.plushkeep.Plushkeep.metainfo.xml \
    usr/share/icons/hicolor/32x32/apps/org.plushkeep.Plushkeep.png \
    usr/share/plushkeep/tyheart.bmp; do
    grep -q "\./$path\$" <<<"$contents" || fail "missing $path"
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
dpkg-deb --extract "$deb" "$stage"
desktop-file-validate "$stage/usr/share/applications/org.plushkeep.Plushkeep.desktop"
appstreamcli validate --no-net "$stage/usr/share/metainfo/org.plushkeep.Plushkeep.metainfo.xml"

if [ "$(id -u)" -eq 0 ]; then
    echo "== installing and starting from the menu entry"
    # The package is installed system-wide for this check only: it goes again however the
    # script ends.
    trap 'dpkg -r plushkeep >/dev/null 2>&1 || true; rm -rf "$stage"' EXIT
    apt-get install -y -qq "$deb" >/dev/null
    exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/org.plushkeep.Plushkeep.desktop)
    home=$stage/home
    mkdir -p "$home"
    set +e
    (cd / && HOME=$home XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen timeout 5 $exec_line)
    rc=$?
    set -e
    [ $rc -eq 124 ] || fail "the program ended with $rc instead of running"
    data=$home/.local/share/plushkeep
    [ "$(stat -c %s "$data/beanie.ty")" -eq 82800 ] || fail "no new collection in $data"
    [ -f "$data/tyheart.bmp" ] || fail "no picture in $data"
    echo "started in $data: $(ls "$data" | tr '\n' ' ')"
fi
echo "package ok"
