#!/usr/bin/env bash
# What a screen reader finds in Зорвел: the real program on a real X server, with an AT-SPI
# bus, read through pyatspi (walk.py says what is checked). Without the tools it is skipped,
# except in CI, where it fails.
#   a11y.sh <zorvel binary> <current cell probe> <sample folder>
set -euo pipefail

zorvel=$(realpath "$1")
probe=$(realpath "$2")
sample=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb openbox xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    if ! command -v "$tool" >/dev/null; then
        echo "a11y: $tool is not installed"
        [ "${CI:-}" = true ] && exit 1
        exit 77
    fi
done
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "a11y: python3-pyatspi is not installed"
    [ "${CI:-}" = true ] && exit 1
    exit 77
fi

work=$(mktemp -d)
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/zorvel" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cleanup() {
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5

# Two group folders: the sample, and the sample whose Monday is headed "Пн".
for group in first second; do
    mkdir -p "$work/$group"
    cp "$sample"/file.txt "$sample"/pr.txt "$sample"/tip.txt "$sample"/aud.txt "$work/$group/"
done
/usr/bin/python3 - "$work/second/file.txt" <<'PY'
import sys
path = sys.argv[1]
lines = open(path, "rb").read().split(b"\r\n")
lines[14] = "Пн".encode("cp1251")  # line 15: column 2, row 0
open(path, "wb").write(b"\r\n".join(lines))
PY
printf '[folders]\nrecent=%s\n' "$work/second" >"$XDG_CONFIG_HOME/zorvel/zorvel.conf"

unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
status=0
dbus-run-session -- /usr/bin/python3 "$here/walk.py" "$zorvel" "$probe" "$work" || status=$?
if [ "$status" -ne 0 ]; then
    for log in "$work"/*.log; do
        [ -s "$log" ] && sed "s|^|$(basename "$log" .log): |" "$log" | tail -40 >&2
    done
fi
exit "$status"
