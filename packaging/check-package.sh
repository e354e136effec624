#!/usr/bin/env bash
# Checks that a built tree installs like a desktop program:
#   1. `cmake --install` into a scratch DESTDIR puts every file in place, and the menu entry
#      and the AppStream metainfo pass their validators;
#   2. `cpack -G DEB` builds a package;
#   3. as root with dpkg, the package installs, the editor starts from the menu entry's command
#      in a fresh home (seeding ~/Зорвел) and stays up, and the package is removed again.
#
#   check-package.sh BUILD-DIR
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD-DIR}" && pwd)
scratch=$(mktemp -d)
installed_by_us=
pid=

cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    if [ -n "$installed_by_us" ]; then
        dpkg -r zorvel >/dev/null || echo "check-package: could not remove the zorvel package" >&2
    fi
    rm -rf -- "$scratch"
}
trap cleanup EXIT

fail() {
    echo "check-package: $*" >&2
    exit 1
}

echo "== cmake --install into a scratch folder"
dest="$scratch/dest"
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
for f in bin/zorvel bin/zorvel-start \
    share/applications/zorvel.desktop \
    share/metainfo/ru.zorvel.Zorvel.metainfo.xml \
    share/icons/hicolor/scalable/apps/zorvel.svg \
    share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/zorvel.png \
    share/zorvel/sample/{file,pr,tip,aud}.txt; do
    [ -s "$dest/usr/$f" ] || fail "not installed: /usr/$f"
done
[ -x "$dest/usr/bin/zorvel-start" ] || fail "the launcher is not executable"

echo "== desktop-file-validate"
desktop-file-validate "$dest/usr/share/applications/zorvel.desktop"
echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net "$dest/usr/share/metainfo/ru.zorvel.Zorvel.metainfo.xml"
appstreamcli validate-tree --no-net "$dest"

echo "== cpack -G DEB"
(cd "$build" && cpack -G DEB -B "$scratch/deb" >/dev/null)
deb=$(find "$scratch/deb" -maxdepth 1 -name 'zorvel_*.deb' -print -quit)
[ -n "$deb" ] || fail "cpack made no package"
dpkg-deb --field "$deb" Package Version Depends
contents=$(dpkg-deb --contents "$deb")
for f in /usr/bin/zorvel /usr/bin/zorvel-start /usr/share/applications/zorvel.desktop \
    /usr/share/metainfo/ru.zorvel.Zorvel.metainfo.xml /usr/share/zorvel/sample/file.txt; do
    grep -q " \.$f\$" <<<"$contents" || fail "the package lacks $f"
done

if [ "$(id -u)" -ne 0 ] || ! command -v dpkg >/dev/null; then
    echo "== not root: the package is not installed"
    exit 0
fi

echo "== dpkg -i"
if dpkg-query -W -f='${Status}' zorvel 2>/dev/null | grep -q 'install ok installed'; then
    fail "a zorvel package is installed already; remove it first (dpkg -r zorvel)"
fi
dpkg -i "$deb" >/dev/null
installed_by_us=yes

# The command of the installed menu entry, started as the desktop would, in a fresh home.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/zorvel.desktop)
[ "$exec_line" = zorvel-start ] || fail "unexpected Exec line: $exec_line"
home="$scratch/home with blanks"
mkdir -p "$home"
(cd / && HOME="$home" QT_QPA_PLATFORM=offscreen exec "$exec_line") >"$scratch/out" 2>&1 &
pid=$!
sleep 1
kill -0 "$pid" 2>/dev/null || { cat "$scratch/out" >&2; fail "the installed editor did not stay up"; }
[ "$(readlink "/proc/$pid/cwd")" = "$home/Зорвел" ] || fail "the editor does not run in ~/Зорвел"
for f in file.txt pr.txt tip.txt aud.txt; do
    cmp -s "/usr/share/zorvel/sample/$f" "$home/Зорвел/$f" || fail "the seeded $f differs from the sample"
done
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=

echo "== dpkg -r"
dpkg -r zorvel >/dev/null
installed_by_us=
[ ! -e /usr/bin/zorvel ] || fail "dpkg -r left /usr/bin/zorvel behind"
echo "check-package: all checks passed"
