#!/usr/bin/env bash
# One user's journey with the real program on a real X server: edit a lesson, save, end,
# start again; then Cancel and the close box, which write nothing; then undo, Del and a drag.
#   journey.sh <zorvel binary> <sample folder>
set -euo pipefail

zorvel=$(realpath "$1")
sample=$(realpath "$2")
for tool in Xvfb xdotool openbox wmctrl python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "journey: $tool is not installed"
        [ "${CI:-}" = true ] && exit 1
        exit 77
    fi
done

work=$(mktemp -d)
display=
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

for n in $(seq 91 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8

cp "$sample"/file.txt "$sample"/pr.txt "$sample"/tip.txt "$sample"/aud.txt "$work"/
cp "$work/file.txt" "$work/original.txt"
cd "$work"

fail() {
    echo "journey: $*" >&2
    [ -s "$work/zorvel.log" ] && sed 's/^/zorvel: /' "$work/zorvel.log" | tail -60 >&2
    exit 1
}

wait_window() { # name -> window id
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.05
    done
    fail "no window \"$1\""
}

wait_gone() { # name
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.05
    done
    fail "window \"$1\" did not close"
}

start() {
    "$zorvel" >"$work/zorvel.log" 2>&1 &
    app=$!
    main=$(wait_window "Зорвел")
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    sleep 0.3
}

# The grid's cells, from the window's client area: the grid stands 80 px below the top of the
# 375 px client area, which fills the window below its menu bar.
cell() { # col row -> "x y" inside the main window
    local widths=(20 73 120 27 120 27 120 27 120 27 120 27 120 27 120 27)
    local x=1 c
    for ((c = 0; c < $1; c++)); do x=$((x + widths[c])); done
    x=$((x + widths[$1] / 2))
    eval "$(xdotool getwindowgeometry --shell "$main")"
    local top=$((HEIGHT - 375 + 80 + 1))
    echo "$x $((top + 22 * $2 + 11))"
}

double_click() { # col row
    read -r x y < <(cell "$1" "$2")
    xdotool mousemove --window "$main" "$x" "$y" click 1
    sleep 0.2
    xdotool click --repeat 2 --delay 80 1
}

# The window manager may keep the focus where the user's last click went.
focus() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"; sleep 0.2; }

keys() { xdotool key --delay 60 "$@"; sleep 0.2; }
type_text() { xdotool type --delay 60 "$1"; sleep 0.2; }

open_menu_item() { # Down presses within the menu
    xdotool mousemove --window "$main" 25 10 click 1
    sleep 0.4
    for ((i = 0; i < $1; i++)); do keys Down; done
    keys Return
}

# --- one lesson, from the keyboard in the dialog ---
start
double_click 2 3
dialog=$(wait_window "Ввод данных")
focus "$dialog"
keys ctrl+a
type_text "Химия"
keys Tab Tab Tab Tab          # cmdOK, cmdotm, Picture1, cmbaud
keys ctrl+a
type_text "305"
keys Tab                      # cmbtip
keys ctrl+a
type_text "лекция"
keys Tab Tab Tab Tab          # cmd1, cmd2, cmd3, txtkol
keys ctrl+a
type_text "6"
keys Tab Tab                  # cmbpr, cmdOK
keys space
focus "$(wait_window "Ошибка")"
keys Return                   # the default answer, 4
wait_gone "Ошибка"
wait_gone "Ввод данных"
sleep 0.3
open_menu_item 1              # Сохранить
wait_window "Зорвел v 0.1" >/dev/null
keys Return                   # Сохранено
wait_gone "Зорвел v 0.1"
open_menu_item 4              # Выход (the separators are skipped)
wait_window "Зорвел v 0.1" >/dev/null
keys Return                   # Yes is the default
wait "$app" || fail "the program ended with an error"
app=

python3 - "$work/original.txt" "$work/file.txt" <<'PY'
import sys
old = open(sys.argv[1], 'rb').read().split(b'\r\n')
new = open(sys.argv[2], 'rb').read().split(b'\r\n')
assert len(new) == 113 and new[-1] == b'', f'{len(new) - 1} lines'
changed = {i + 1 for i in range(113) if old[i] != new[i]}
lesson = 'Химия - лекция'.encode('cp1251')
expected = {18, 19, 20, 21, 25, 26, 27, 28}
assert changed == expected, f'changed lines {sorted(changed)}'
for n in (18, 19, 20, 21):
    assert new[n - 1] == lesson, new[n - 1]
for n in (25, 26, 27, 28):
    assert new[n - 1] == b'305', new[n - 1]
PY
cp "$work/file.txt" "$work/edited.txt"

# --- the next start shows the lesson; a save writes the same file again ---
start
keys ctrl+s
wait_window "Зорвел v 0.1" >/dev/null
keys Return
wait_gone "Зорвел v 0.1"
cmp "$work/file.txt" "$work/edited.txt" || fail "the restarted grid saved something else"

# --- Cancel and the close box write nothing ---
double_click 4 2
focus "$(wait_window "Ввод данных")"
keys ctrl+a
type_text "Отменено"
keys Tab Tab space            # cmdotm
wait_gone "Ввод данных"
double_click 6 1
wait_window "Ввод данных" >/dev/null
wmctrl -c "Ввод данных"
wait_gone "Ввод данных"
sleep 0.3
keys ctrl+s
wait_window "Зорвел v 0.1" >/dev/null
keys Return
wait_gone "Зорвел v 0.1"
cmp "$work/file.txt" "$work/edited.txt" || fail "Cancel or the close box changed the timetable"
keys ctrl+q
wait_window "Зорвел v 0.1" >/dev/null
keys Return
wait "$app" || fail "the program ended with an error"
app=

# --- undo, one lesson at a time, and a real drag and drop ---
save() {
    keys ctrl+s
    wait_window "Зорвел v 0.1" >/dev/null
    keys Return                   # Сохранено
    wait_gone "Зорвел v 0.1"
}

drag() { # from col row, to col row: press, move in steps, release
    local x1 y1 x2 y2 i
    read -r x1 y1 < <(cell "$1" "$2")
    read -r x2 y2 < <(cell "$3" "$4")
    xdotool mousemove --window "$main" "$x1" "$y1"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    for i in $(seq 1 12); do
        xdotool mousemove --window "$main" $((x1 + (x2 - x1) * i / 12)) $((y1 + (y2 - y1) * i / 12))
        sleep 0.08
    done
    # Once more over the target, so the drag has seen the pointer there however late it began.
    sleep 0.3
    xdotool mousemove --window "$main" $((x2 + 2)) "$y2"
    sleep 0.3
    xdotool mousemove --window "$main" "$x2" "$y2"
    sleep 0.3
    xdotool mouseup 1
    sleep 0.4
}

changed_lines() { # old new expected-lines...: only these lines differ, and they say what is given
    python3 - "$@" <<'PY'
import sys
old = open(sys.argv[1], 'rb').read().split(b'\r\n')
new = open(sys.argv[2], 'rb').read().split(b'\r\n')
assert len(new) == 113 and new[-1] == b'', f'{len(new) - 1} lines'
expected = {}
for spec in sys.argv[3:]:
    line, _, text = spec.partition('=')
    expected[int(line)] = text.encode('cp1251')
changed = {i + 1 for i in range(113) if old[i] != new[i]}
assert changed == set(expected), f'changed lines {sorted(changed)}, not {sorted(expected)}'
for line, text in expected.items():
    assert new[line - 1] == text, (line, new[line - 1])
PY
}

edit_journey() {
    start
    # "Очистить", then Ctrl+Z: the save writes the file as it was, byte for byte.
    open_menu_item 2              # Очистить
    wait_window "Зорвел v 0.1" >/dev/null
    keys Return                   # Очищено
    wait_gone "Зорвел v 0.1"
    focus "$main"
    keys ctrl+z
    save
    cmp "$work/file.txt" "$work/edited.txt" || fail "undoing the clear did not give back the timetable"

    # Del on Monday's first lesson empties its two cells (lines 16 and 23), nothing else.
    read -r x y < <(cell 2 1)
    xdotool mousemove --window "$main" "$x" "$y" click 1
    sleep 0.2
    keys Delete
    save
    changed_lines "$work/edited.txt" "$work/file.txt" 16= 23= || fail "Del emptied other cells"
    cp "$work/file.txt" "$work/deleted.txt"

    # Tuesday's first lesson dragged by its room cell onto Sunday's first slot: moved there.
    drag 5 1 14 1
    save
    changed_lines "$work/deleted.txt" "$work/file.txt" 30= 37= "100=Физика - лекция" 107=101 ||
        fail "the drag did not move the lesson"
    keys ctrl+q
    wait_window "Зорвел v 0.1" >/dev/null
    keys Return
    wait "$app" || fail "the program ended with an error"
    app=
}
edit_journey
echo "journey: passed"
