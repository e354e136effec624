#!/usr/bin/env bash
# Sets up a Debian 12 machine for Зорвел, builds it, and then either starts the editor on the
# sample week ("start") or runs the whole test suite ("test").
set -euo pipefail

mode=${1:-}
case "$mode" in
    start | test) ;;
    *) echo "usage: $0 start|test" >&2; exit 2 ;;
esac

# The editor is a desktop program: without a display it could only fail after the whole build,
# so say at once what to do instead.
if [ "$mode" = start ] && [ "$(uname -s)" = Linux ] && [ -z "${DISPLAY:-}" ] &&
    [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<'EOF'
Нет дисплея: не заданы ни DISPLAY, ни WAYLAND_DISPLAY, а Зорвел показывает окно.
Запустите эту команду на рабочем столе или под виртуальным X-сервером Xvfb:
    xvfb-run bash tools/dev.sh start
(xvfb-run входит в пакет xvfb: sudo apt-get install xvfb)

No display: neither DISPLAY nor WAYLAND_DISPLAY is set, and Зорвел shows a window.
Run this command on a desktop, or under the virtual X server Xvfb:
    xvfb-run bash tools/dev.sh start
(xvfb-run comes with the xvfb package: sudo apt-get install xvfb)
EOF
    exit 1
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
jobs=$(nproc 2>/dev/null || echo 2)

# Packages the build, the tests and the checks need; only the missing ones are installed.
packages=(cmake make g++ pkg-config qt6-base-dev qt6-svg-dev libgl-dev libxcb1-dev libxlsxwriter-dev
          libxxhash-dev fonts-liberation2 qt6-translations-l10n)
if [ "$mode" = test ]; then
    packages+=(xvfb xauth xdotool openbox wmctrl x11-utils x11-xserver-utils python3 time
               libbenchmark-dev clang libclang-rt-14-dev desktop-file-utils appstream dpkg-dev
               file poppler-utils python3-icalendar python3-recurring-ical-events khal python3-openpyxl
               imagemagick binutils chromium python3-pyatspi at-spi2-core dbus dbus-x11)
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [ "$mode" = start ]; then
    # The editor alone: the test programs are built by "test".
    cmake --build "$build" -j"$jobs" --target zorvel
    # A working folder of its own, seeded from the sample once; the sample stays untouched.
    work="$root/work-sample"
    mkdir -p "$work"
    for f in file.txt pr.txt tip.txt aud.txt; do
        [ -e "$work/$f" ] || cp "$root/sample/$f" "$work/$f"
    done
    cd "$work"
    exec "$build/zorvel"
fi

cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"

# The installed program: desktop entry, metainfo, icons, launcher, Debian package, tried in a
# throwaway root; a Зорвел installed on this machine is never touched.
bash "$root/packaging/check-package.sh" "$build"

# The item reader against a minute of fuzzed files.
bash "$root/fuzz/run.sh" "$root/build-fuzz" "${ZORVEL_FUZZ_SECONDS:-60}"

# Speed and memory figures: printed for reading, never a reason to fail.
bash "$root/tools/bench.sh" "$root/build-bench"

# The whole suite again with AddressSanitizer, UndefinedBehaviorSanitizer and leak checks.
asan="$root/build-asan"
cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DZORVEL_SANITIZE=ON
cmake --build "$asan" -j"$jobs"
ctest --test-dir "$asan" --output-on-failure -j"$jobs" -E '^packaging_'
