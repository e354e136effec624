#!/usr/bin/env bash
# Takes the screenshots in docs/ from the built program on Xvfb with openbox:
#   tools/screenshots.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zorvel=$(realpath "${1:-$root/build}/zorvel")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

export DISPLAY=:87
Xvfb "$DISPLAY" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
sleep 1
openbox >/dev/null 2>&1 &
sleep 0.5
export QT_QPA_PLATFORM=xcb
cp "$root"/sample/*.txt "$work"/
cd "$work"

window() { for _ in $(seq 100); do xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 && return; sleep 0.1; done; return 1; }
shoot() { # window id, file: the window with its frame
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    sleep 0.5
    import -frame -window "$1" "$root/docs/$2"
}

"$zorvel" >/dev/null 2>&1 &
main=$(window "Зорвел")
shoot "$main" main-window.png
xdotool mousemove --window "$main" 190 $(( $(xdotool getwindowgeometry --shell "$main" | sed -n 's/HEIGHT=//p') - 375 + 40 )) click 1
shoot "$(window "О Зорвел")" about.png
xdotool key Escape
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$main")"
y=$((HEIGHT - 375 + 80 + 1 + 22 * 3 + 11))
xdotool mousemove --window "$main" 153 "$y" click 1
sleep 0.2
xdotool click --repeat 2 --delay 80 1
shoot "$(window "Ввод данных")" entry-dialog.png
