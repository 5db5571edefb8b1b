#!/usr/bin/env bash
# Builds the Debian package of Plushkeep into build/package/ and checks it: its metadata, its
# files, the desktop entry and the AppStream file. As root it also installs the package and
# starts the program the way the menu entry does, in a scratch home, to see it make its
# collection in the user's data directory.
#   scripts/package.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/scripts/ensure-packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}" dpkg-dev desktop-file-utils appstream lintian

out=$here/build/package
# Debian's own flags, hardening and all (_FORTIFY_SOURCE, the stack protector, RELRO and
# immediate binding); a fresh configure so that they are the ones used.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cxxflags=$(dpkg-buildflags --get CXXFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)
rm -f "$out/CMakeCache.txt"
cmake -S "$here" -B "$out" -DCMAKE_BUILD_TYPE=Release -DPLUSHKEEP_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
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
for dep in libqt6widgets6 libqt6printsupport6 libqt6core6 libsqlite3-0 libheif1 libc6 qt6-qpa-plugins qt6-image-formats-plugins fonts-dejavu-core; do
    grep -q "$dep" <<<"$depends" || fail "Depends lacks $dep"
done
contents=$(dpkg-deb --contents "$deb")
for path in usr/bin/plushkeep usr/bin/plushkeep-launch \
    usr/share/applications/org.plushkeep.Plushkeep.desktop \
    usr/share/metainfo/org.plushkeep.Plushkeep.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/org.plushkeep.Plushkeep.svg \
    usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/org.plushkeep.Plushkeep.png \
    usr/share/man/man1/plushkeep.1.gz usr/share/man/man1/plushkeep-launch.1.gz \
    usr/share/doc/plushkeep/copyright usr/share/doc/plushkeep/changelog.gz \
    usr/share/plushkeep/tyheart.bmp usr/lib/"$(dpkg-architecture -qDEB_HOST_MULTIARCH)"/plushkeep/libplushkeep-{window,print,details}.so; do
    grep -q "\./$path\$" <<<"$contents" || fail "missing $path"
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
dpkg-deb --extract "$deb" "$stage"
desktop-file-validate "$stage/usr/share/applications/org.plushkeep.Plushkeep.desktop"
appstreamcli validate --no-net "$stage/usr/share/metainfo/org.plushkeep.Plushkeep.metainfo.xml"

echo "== lintian"
# The maintainer's address is a placeholder until the project has a public one.
report=$(lintian --tag-display-limit 0 --suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[ -z "$report" ] || echo "$report"
if grep -q '^E: ' <<<"$report"; then
    fail "lintian reports errors"
fi
echo "lintian: no error${report:+ (see the lines above)}"
# The hardening the flags ask for is in the program.
# (Each output is read whole first: grep -q would stop reading it early, and pipefail would take
# the writer's broken pipe for a failed check.)
program=$stage/usr/bin/plushkeep
dynamic=$(readelf -dW "$program"); segments=$(readelf -lW "$program")
symbols=$(readelf -sW --dyn-syms "$program"); sections=$(readelf -SW "$program")
grep -q 'BIND_NOW' <<<"$dynamic" || fail "the program is not linked with -z now"
grep -q 'GNU_RELRO' <<<"$segments" || fail "the program has no RELRO"
grep -q '__stack_chk_fail' <<<"$symbols" || fail "the program has no stack protector"
# A fortified call shows in a binary only where the compiler knows the size of its buffer, which
# none of the program's own calls may give: every file of it is checked to be compiled for it.
commands=$(grep '"command"' "$out/compile_commands.json")
compiled=$(grep -c . <<<"$commands")
fortified=$(grep -c -- '-D_FORTIFY_SOURCE=[1-9]' <<<"$commands" || true)
[ "$compiled" -gt 0 ] && [ "$fortified" -eq "$compiled" ] ||
    fail "only $fortified of $compiled files are compiled with _FORTIFY_SOURCE"
! grep -q '\.symtab' <<<"$sections" || fail "the program is not stripped"
# So are the modules the program loads: its window and printing.
for module in "$stage"/usr/lib/"$(dpkg-architecture -qDEB_HOST_MULTIARCH)"/plushkeep/libplushkeep-{window,print,details}.so; do
    name=$(basename "$module")
    dynamic=$(readelf -dW "$module"); segments=$(readelf -lW "$module"); sections=$(readelf -SW "$module")
    grep -q 'BIND_NOW' <<<"$dynamic" || fail "$name is not linked with -z now"
    grep -q 'GNU_RELRO' <<<"$segments" || fail "$name has no RELRO"
    ! grep -q '\.symtab' <<<"$sections" || fail "$name is not stripped"
done
symbols=$(readelf -sW --dyn-syms "$stage"/usr/lib/"$(dpkg-architecture -qDEB_HOST_MULTIARCH)"/plushkeep/libplushkeep-window.so)
grep -q '__stack_chk_fail' <<<"$symbols" || fail "the window module has no stack protector"
echo "hardened and stripped"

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
    # The installed program loads its window from the folder it was built for.
    modules=/usr/lib/"$(dpkg-architecture -qDEB_HOST_MULTIARCH)"/plushkeep
    loaded=$(cd "$stage" && LD_DEBUG=files QT_QPA_PLATFORM=offscreen /usr/bin/plushkeep --export-pdf out.pdf "$data" 2>&1 >/dev/null || true)
    grep -q "file=$modules/libplushkeep-window.so \[0\]" <<<"$loaded" || fail "the installed program did not load $modules/libplushkeep-window.so"
    [ "$(head -c 4 "$stage/out.pdf")" = "%PDF" ] || fail "the installed program drew no PDF"
    for module in "$modules"/libplushkeep-{window,print}.so; do
        libraries=$(ldd "$module")
        ! grep -q 'not found' <<<"$libraries" || fail "$module lacks a library: $libraries"
    done
fi
echo "package ok"
