#!/usr/bin/env bash
# Takes the screenshots in docs/ from the built program on Xvfb with openbox, at the normal
# scale and at QT_SCALE_FACTOR=2 (the files ending in @2x):
#   tools/screenshots.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zorvel=$(realpath "${1:-$root/build}/zorvel")
scratch=$(mktemp -d)
export XDG_DATA_HOME="$scratch/data-home" XDG_CONFIG_HOME="$scratch/config-home"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
# The status line names the folder: a group's folder, as users name them.
work="$scratch/3 курс, группа Б"
mkdir -p "$work"

export DISPLAY=:87
# Room for the main window at scale 2.
Xvfb "$DISPLAY" -screen 0 3200x2000x24 -nolisten tcp >/dev/null 2>&1 &
sleep 1
openbox >/dev/null 2>&1 &
sleep 0.5
export QT_QPA_PLATFORM=xcb
cp "$root"/sample/*.txt "$work"/
# The calendar's term as the group keeps it, in the zone most groups are in.
printf '[term]\nfirst=2027-02-08\nlast=2027-06-30\nzone=Europe/Moscow\ndaysoff=2027-02-23,2027-03-08,2027-05-01,2027-05-10,2027-06-12\n' >"$work/zorvel.ini"
cd "$work"

window() { for _ in $(seq 100); do xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 && return; sleep 0.1; done; return 1; }
shoot() { # window id, file: the window with its frame
    [ -n "$1" ] || { echo "screenshots: no window for $2" >&2; exit 1; }
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    sleep 0.5
    import -frame -window "$1" "$root/docs/$2"
}

# The four windows at one scale; positions are those of scale 1 (the 375 px high client area
# at the bottom of the main window, the grid 80 px into it, rows of 22 px), times the scale.
shoot_all() { # scale, suffix of the file names
    local s=$1 suffix=$2 app main WINDOW WIDTH HEIGHT X Y SCREEN
    QT_SCALE_FACTOR=$s "$zorvel" >/dev/null 2>&1 &
    app=$!
    main=$(window "Зорвел")
    eval "$(xdotool getwindowgeometry --shell "$main")"
    row_y() { echo $((HEIGHT - s * (375 - 80 - 1 - 22 * $1 - 11))); }
    # The current cell on Tuesday's first lesson, to show its frame over the subject's colour.
    xdotool mousemove --window "$main" $((300 * s)) "$(row_y 1)" click 1
    shoot "$main" "main-window$suffix.png"
    xdotool mousemove --window "$main" $((190 * s)) $((HEIGHT - s * (375 - 40))) click 1
    shoot "$(window "О Зорвел")" "about$suffix.png"
    xdotool key Escape
    sleep 0.3
    xdotool mousemove --window "$main" $((153 * s)) "$(row_y 3)" click 1
    sleep 0.2
    xdotool click --repeat 2 --delay 80 1
    shoot "$(window "Ввод данных")" "entry-dialog$suffix.png"
    # Escape stays in the dialog's lists: the window manager closes it, as its frame's button would.
    wmctrl -c "Ввод данных"
    sleep 0.3
    # "Файл", then "Экспорт в календарь (.ics)…": the term dialog.
    xdotool mousemove --window "$main" $((75 * s)) $((10 * s)) click 1
    sleep 0.3
    xdotool mousemove --window "$main" $((172 * s)) $((187 * s)) click 1
    shoot "$(window "Экспорт в календарь")" "term-dialog$suffix.png"
    kill "$app"
    wait "$app" 2>/dev/null || true
}

shoot_all 1 ""
shoot_all 2 "@2x"
