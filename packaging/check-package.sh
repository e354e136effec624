#!/usr/bin/env bash
# Checks that a built tree installs like a desktop program, without touching a Зорвел that is
# installed on this machine:
#   1. `cmake --install` into a scratch DESTDIR puts every file in place, and the menu entry
#      and the AppStream metainfo pass their validators;
#   2. `cpack -G DEB` builds a package;
#   3. the package, unpacked into a throwaway root, starts from its menu entry's command in a
#      fresh home (seeding ~/Зорвел) and stays up;
#   4. only in CI (CI=true), as root, and when no zorvel package is installed: the same with
#      the package installed by dpkg, which is purged again afterwards.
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
        dpkg --purge zorvel >/dev/null || echo "check-package: could not remove the zorvel package" >&2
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

# Starts the menu entry's command as the desktop would: found through PATH, in a fresh home
# with a blank in its name, from another folder. The editor must stay up in ~/Зорвел, seeded
# with the sample, and be the one under PREFIX.
start_from_menu() { # PREFIX (the folder holding bin/ and share/), a name for the home
    local prefix=$1 home="$scratch/$2 home" exec_line
    exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/zorvel.desktop")
    [ "$exec_line" = zorvel-start ] || fail "unexpected Exec line: $exec_line"
    mkdir -p "$home"
    (cd / && PATH="$prefix/bin:$PATH" HOME="$home" QT_QPA_PLATFORM=offscreen \
        exec "$exec_line") >"$scratch/out" 2>&1 &
    pid=$!
    sleep 1
    kill -0 "$pid" 2>/dev/null || { cat "$scratch/out" >&2; fail "the editor did not stay up"; }
    [ "$(readlink "/proc/$pid/exe")" = "$(readlink -f "$prefix/bin/zorvel")" ] ||
        fail "the menu entry started $(readlink "/proc/$pid/exe"), not $prefix/bin/zorvel"
    [ "$(readlink "/proc/$pid/cwd")" = "$home/Зорвел" ] || fail "the editor does not run in ~/Зорвел"
    for f in file.txt pr.txt tip.txt aud.txt; do
        cmp -s "$prefix/share/zorvel/sample/$f" "$home/Зорвел/$f" ||
            fail "the seeded $f differs from the sample"
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}

echo "== the package in a throwaway root"
unpacked="$scratch/root"
dpkg-deb -x "$deb" "$unpacked"
start_from_menu "$unpacked/usr" unpacked

# What dpkg holds of a zorvel package: nothing, or any state but "not-installed".
on_machine() {
    case $(dpkg-query -W -f='${db:Status-Status}' zorvel 2>/dev/null) in
        "" | not-installed) return 1 ;;
        *) return 0 ;;
    esac
}
if [ "${CI:-}" != true ]; then
    echo "== not in CI: the package is not installed for real"
elif [ "$(id -u)" -ne 0 ] || ! command -v dpkg >/dev/null; then
    echo "== not root: the package is not installed for real"
elif on_machine; then
    echo "== a zorvel package is on this machine already: it is left alone, and not replaced"
else
    echo "== dpkg -i"
    dpkg -i "$deb" >/dev/null
    installed_by_us=yes
    start_from_menu /usr installed
    echo "== dpkg --purge"
    dpkg --purge zorvel >/dev/null
    installed_by_us=
    [ ! -e /usr/bin/zorvel ] || fail "dpkg --purge left /usr/bin/zorvel behind"
    ! on_machine || fail "dpkg still holds the zorvel package"
fi
echo "check-package: all checks passed"
