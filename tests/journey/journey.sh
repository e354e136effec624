#!/usr/bin/env bash
# One user's journey with the real program on a real X server: edit a lesson, save, end,
# start again; then Cancel and the close box, which write nothing; a lesson typed and clicked
# on through the lists of matching entries; minimised windows that come back; undo, Del and a
# drag; two copies on one folder; a start with a folder; a start without file.txt; the recovery
# copy after kill -9 and after the close box, and a restore over a file another copy saved
# meanwhile; two weeks; the room check over two groups side by side. The boxes' title bars
# show the close box alone, and screenshots of the questions a user must read go to the
# screenshot folder, when one is given and ImageMagick's import is there.
#   journey.sh <zorvel binary> <sample folder> [screenshot folder]
set -euo pipefail

zorvel=$(realpath "$1")
sample=$(realpath "$2")
shots=${3:-}
[ -n "$shots" ] && mkdir -p "$shots" && shots=$(realpath "$shots")
for tool in Xvfb xdotool xmodmap xprop xwininfo openbox wmctrl python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "journey: $tool is not installed"
        [ "${CI:-}" = true ] && exit 1
        exit 77
    fi
done

work=$(mktemp -d)
# The program's own data, its recovery copies, away from the user's and from the working folder.
export XDG_DATA_HOME=$(mktemp -d) XDG_CONFIG_HOME=$(mktemp -d)
display=
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
}
trap cleanup EXIT

# Xvfb picks a free display itself and says which, so journeys running side by side never share
# a server. -noreset keeps the keymap below even while no other client is connected.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -1 "$work/display")"
export DISPLAY=$display
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
# Every Cyrillic letter gets a key of its own. Without them xdotool binds a spare key for each
# letter while it types and unbinds it at once; a program that reads the keymap after the
# unbinding loses that letter. Xvfb leaves fewer empty keys than there are letters, so the
# multimedia keys, which nothing here presses, are taken too.
spare=($(xmodmap -pke | awk '$2 > 8 && (NF <= 3 || $4 ~ /^XF86/) { print $2 }'))
n=0
for letter in a be ve ghe de ie io zhe ze i shorti ka el em en o pe er es te u ef ha tse che \
              sha shcha hardsign yeru softsign e yu ya; do
    [ "$n" -lt "${#spare[@]}" ] || { echo "journey: no key left for the letter $letter" >&2; exit 1; }
    xmodmap -e "keycode ${spare[n]} = Cyrillic_$letter Cyrillic_${letter^^}"
    n=$((n + 1))
done
mapped=$(xmodmap -pke | grep -c ' Cyrillic_' || true)
[ "$mapped" -eq 33 ] || { echo "journey: only $mapped Cyrillic letters have keys" >&2; exit 1; }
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

# A place inside the dialog's client area, in pixels (twips / 15).
click_in() { # window x y
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.3
}

wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }

wait_state() { # window state
    for _ in $(seq 100); do
        [ "$(wm_state "$1")" = "$2" ] && return 0
        sleep 0.05
    done
    fail "window $1 is $(wm_state "$1"), not $2"
}

# What the program asks the window manager for: a close box, but no minimise or maximise.
check_close_box_only() { # window
    local hints functions
    hints=$(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= //p')
    IFS=', ' read -r flags functions _ <<<"$hints"
    (( (flags & 1) && (functions & 0x20) && !(functions & 0x18) )) ||
        fail "window $1 asks for the title bar buttons $hints"
}

# What the window manager lets the user do with a box: close it, never minimise or maximise it
# (Openbox draws a button for each of these it allows).
check_box_buttons() { # window
    local allowed
    allowed=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
    case "$allowed" in
        *_NET_WM_ACTION_CLOSE*) ;;
        *) fail "box $1 cannot be closed: $allowed" ;;
    esac
    case "$allowed" in
        *_NET_WM_ACTION_MINIMIZE* | *_NET_WM_ACTION_MAXIMIZE*)
            fail "box $1 may be minimised or maximised: $allowed" ;;
    esac
}

# A box as the user sees it, its title bar included.
shoot() { # window name
    [ -n "$shots" ] && command -v import >/dev/null || return 0
    sleep 0.3
    import -frame -window "$1" "$shots/$2.png" 2>/dev/null || echo "journey: no screenshot of $2"
}

open_menu_item() { # Down presses within the menu
    xdotool mousemove --window "$main" 25 10 click 1
    sleep 0.4
    for ((i = 0; i < $1; i++)); do keys Down; done
    keys Return
}

# The one box a command ends with ("Сохранено", "Очищено"), answered.
answer_box() {
    wait_window "Зорвел v 0.1" >/dev/null
    keys Return
    wait_gone "Зорвел v 0.1"
}
save() { keys ctrl+s; answer_box; }
clear_week() { open_menu_item 2; answer_box; } # Очистить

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
answer_box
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
save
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
save
cmp "$work/file.txt" "$work/edited.txt" || fail "Cancel or the close box changed the timetable"

# --- typing on and clicking straight on: each click closes the list and lands ---
double_click 8 2
dialog=$(wait_window "Ввод данных")
focus "$dialog"
check_close_box_only "$dialog"
keys ctrl+a
type_text "Физ"               # Физика, Физкультура: the list opens under cmbpr
click_in "$dialog" 276 89     # txtkol
keys ctrl+a
type_text "2"
click_in "$dialog" 92 138     # cmbtip
keys ctrl+a
type_text "лек"               # лекция
click_in "$dialog" 244 138    # cmbaud
keys ctrl+a
type_text "30"                # 305
click_in "$dialog" 60 90      # back into cmbpr, past its end
type_text "a"
click_in "$dialog" 184 180    # cmdOK, with the list of cmbaud open again
wait_gone "Ввод данных"
sleep 0.3
keys ctrl+s
check_close_box_only "$(wait_window "Зорвел v 0.1")"
keys Return
wait_gone "Зорвел v 0.1"
python3 - "$work/edited.txt" "$work/file.txt" <<'PY'
import sys
old = open(sys.argv[1], 'rb').read().split(b'\r\n')
new = open(sys.argv[2], 'rb').read().split(b'\r\n')
changed = {i + 1 for i in range(113) if old[i] != new[i]}
# Column 8 holds lines 57 to 63 (row 0 first), column 9 lines 64 to 70.
assert changed == {59, 60, 66, 67}, f'changed lines {sorted(changed)}'
for n in (59, 60):
    assert new[n - 1] == 'Физa - лек'.encode('cp1251'), new[n - 1].decode('cp1251')
for n in (66, 67):
    assert new[n - 1] == b'30', new[n - 1]
PY
cp "$work/file.txt" "$work/edited.txt"

# --- a minimised entry dialog comes back with the timetable window ---
double_click 10 1
dialog=$(wait_window "Ввод данных")
xdotool windowminimize --sync "$dialog"
wait_state "$dialog" Iconic
xdotool windowactivate "$main" 2>/dev/null || true
wait_state "$dialog" Normal
focus "$dialog"
keys Tab Tab space            # cmdotm
wait_gone "Ввод данных"
sleep 0.3

# --- a minimised About box comes back whole, from the menu and from cmdabout ---
open_menu_item 3              # О программе
about=$(wait_window "О Зорвел")
check_close_box_only "$about"
eval "$(xdotool getwindowgeometry --shell "$main")"
for way in menu button; do
    xdotool windowminimize --sync "$about"
    wait_state "$about" Iconic
    focus "$main"
    if [ "$way" = menu ]; then
        open_menu_item 3
    else
        click_in "$main" 192 $((HEIGHT - 375 + 40)) # cmdabout
    fi
    wait_state "$about" Normal
    xwininfo -id "$about" | grep -q 'Map State: IsViewable' || fail "the About box is not on screen ($way)"
    [ "$(xdotool search --onlyvisible --name '^О Зорвел$' | wc -l)" = 1 ] || fail "a second About box ($way)"
done
# Closing the timetable window leaves the About box, minimised or not, on screen: it keeps
# the program running, and the program ends with it.
xdotool windowminimize --sync "$about"
wait_state "$about" Iconic
wmctrl -i -c "$main"
wait_gone "Зорвел"
wait_state "$about" Normal
wmctrl -i -c "$about"
wait "$app" || fail "the program ended with an error"
app=
cmp "$work/file.txt" "$work/edited.txt" || fail "the last steps changed the timetable"

# --- undo, one lesson at a time, and a real drag and drop ---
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
for given in sys.argv[3:]:
    line, _, text = given.partition('=')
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
    clear_week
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

# --- two copies on one folder: B saves, then A's save asks first, and Нет keeps B's file ---
start_copy() { # -> sets copy_app and copy_main
    "$zorvel" >>"$work/zorvel.log" 2>&1 &
    copy_app=$!
    copy_main=
    for _ in $(seq 200); do
        copy_main=$(xdotool search --all --onlyvisible --pid "$copy_app" --name '^Зорвел$' 2>/dev/null |
            head -1) || true
        [ -n "$copy_main" ] && break
        sleep 0.05
    done
    [ -n "$copy_main" ] || fail "the second copy shows no window"
    sleep 0.3
}

end_copy() { # app main
    main=$2
    focus "$main"
    keys ctrl+q
    wait_window "Зорвел v 0.1" >/dev/null
    keys Return
    wait "$1" || fail "a copy ended with an error"
}

two_copies() {
    start_copy
    local a_app=$copy_app a_main=$copy_main
    start_copy
    local b_app=$copy_app b_main=$copy_main

    main=$b_main
    focus "$main"
    clear_week
    save
    cp "$work/file.txt" "$work/by-b.txt"
    cmp -s "$work/by-b.txt" "$work/edited.txt" && fail "B's save changed nothing"

    main=$a_main
    focus "$main"
    keys ctrl+s               # the question, not a save
    local question
    question=$(wait_window "Зорвел v 0.1")
    focus "$question"
    check_box_buttons "$question"
    shoot "$question" changed-on-disk
    keys Tab space            # Нет
    wait_gone "Зорвел v 0.1"
    sleep 0.5
    xdotool search --onlyvisible --name '^Зорвел v 0.1$' >/dev/null 2>&1 &&
        fail "Нет was followed by another box"
    cmp "$work/file.txt" "$work/by-b.txt" || fail "A replaced B's file after Нет"

    end_copy "$a_app" "$a_main"
    end_copy "$b_app" "$b_main"
}
two_copies

# --- started with a folder named from another folder: a save writes into that folder only ---
journey_folder_argument() {
    local group="$work/группа 2" elsewhere="$work/elsewhere"
    mkdir -p "$group" "$elsewhere"
    cp "$sample"/file.txt "$sample"/pr.txt "$sample"/tip.txt "$sample"/aud.txt "$group"/
    cp "$group/file.txt" "$work/group-before.txt"
    cp "$work/file.txt" "$work/work-before.txt"
    (cd "$elsewhere" && exec "$zorvel" "../группа 2") >"$work/zorvel.log" 2>&1 &
    app=$!
    main=$(wait_window "Зорвел")
    focus "$main"
    clear_week
    save
    keys ctrl+q
    wait_window "Зорвел v 0.1" >/dev/null
    keys Return
    wait "$app" || fail "the program started with a folder ended with an error"
    app=

    [ -z "$(ls -A "$elsewhere")" ] || fail "the save wrote into the folder it was started from"
    cmp -s "$work/file.txt" "$work/work-before.txt" || fail "the save wrote into another folder"
    python3 - "$work/group-before.txt" "$group/file.txt" <<'PY' || fail "the folder's file.txt was not saved"
import sys
old = open(sys.argv[1], 'rb').read().split(b'\r\n')
new = open(sys.argv[2], 'rb').read().split(b'\r\n')
assert len(new) == 113, f'{len(new) - 1} lines'
for col in range(16):
    for row in range(7):
        i = col * 7 + row
        slot = col >= 2 and row >= 1
        assert new[i] == (b'' if slot else old[i]), (col, row, new[i])
assert old != new, 'nothing was cleared'
PY
}
journey_folder_argument

# --- a start in a folder without file.txt: the report says so, whole, and a new week begins ---
journey_missing_file() {
    local empty="$work/без расписания"
    mkdir -p "$empty"
    (cd "$empty" && exec "$zorvel") >"$work/zorvel.log" 2>&1 &
    app=$!
    main=$(wait_window "Зорвел")
    local report
    report=$(wait_window "Зорвел v 0.1")
    focus "$report"
    check_close_box_only "$report"
    check_box_buttons "$report"
    shoot "$report" missing-file
    keys Return
    wait_gone "Зорвел v 0.1"
    focus "$main"
    keys ctrl+q
    wait_window "Зорвел v 0.1" >/dev/null
    keys Return
    wait "$app" || fail "the program started without file.txt ended with an error"
    app=
    [ ! -e "$empty/file.txt" ] || fail "a start without file.txt wrote one"
}
journey_missing_file
recovery_journey() {
    local recovery=$XDG_DATA_HOME/zorvel/recovery
    copies() { find "$recovery" -name '*.json' 2>/dev/null | wc -l; }
    wait_copies() { # count
        for _ in $(seq 100); do [ "$(copies)" -eq "$1" ] && return; sleep 0.05; done
        fail "$(copies) recovery copies instead of $1"
    }
    # Latin letters only: a typed letter that needs a keymap change could be lost.
    lesson() { # col row subject: a one-slot lesson of that subject, type "lab"
        double_click "$1" "$2"
        focus "$(wait_window "Ввод данных")"
        keys ctrl+a
        type_text "$3"
        keys Tab Tab Tab Tab Tab  # cmdOK, cmdotm, Picture1, cmbaud, cmbtip
        keys ctrl+a
        type_text "lab"
        keys Tab Tab Tab Tab      # cmd1, cmd2, cmd3, txtkol
        keys ctrl+a
        type_text "1"
        keys Tab Tab space        # cmbpr, cmdOK
        wait_gone "Ввод данных"
    }
    start_asked() { # start when a question comes first: it takes the focus, not the window
        "$zorvel" >"$work/zorvel.log" 2>&1 &
        app=$!
        main=$(wait_window "Зорвел")
    }

    # --- an edit survives kill -9: Да restores it, a save writes it ---
    start
    lesson 4 4 "Geometry"
    wait_copies 1
    sleep 0.5                     # past the 300 ms after which an edit is in the copy
    kill -9 "$app"
    wait "$app" 2>/dev/null || true
    app=
    cp "$work/file.txt" "$work/before-crash.txt"
    start_asked
    local offer
    offer=$(wait_window "Зорвел v 0.1")
    focus "$offer"
    check_box_buttons "$offer"
    shoot "$offer" recovery-offer
    keys Return                   # Да is the default
    wait_gone "Зорвел v 0.1"
    cmp "$work/file.txt" "$work/before-crash.txt" || fail "the restore wrote file.txt"
    focus "$main"
    save
    wait_copies 0
    python3 - "$work/file.txt" <<'PY' || fail "the restored lesson is not in file.txt"
import sys
lines = open(sys.argv[1], 'rb').read().split(b'\r\n')
assert lines[4 * 7 + 4] == b'Geometry - lab', lines[4 * 7 + 4]
PY
    keys ctrl+q
    wait_window "Зорвел v 0.1" >/dev/null
    keys Return
    wait "$app" || fail "the program ended with an error"
    app=

    # --- an edit kept by the close box: Нет removes it, file.txt stays ---
    cp "$work/file.txt" "$work/before-close.txt"
    start
    lesson 4 5 "Drawing"
    wait_copies 1
    wmctrl -i -c "$main"
    wait "$app" || fail "the program ended with an error"
    app=
    wait_copies 1
    start_asked
    focus "$(wait_window "Зорвел v 0.1")"
    keys Tab space                # Нет
    wait_gone "Зорвел v 0.1"
    wait_copies 0
    focus "$main"
    keys ctrl+q
    wait_window "Зорвел v 0.1" >/dev/null
    keys Return
    wait "$app" || fail "the program ended with an error"
    app=
    cmp "$work/file.txt" "$work/before-close.txt" || fail "Нет changed file.txt"
    wait_copies 0

    # --- two copies: A deletes Monday 1 and is killed, B deletes Tuesday 1 and saves; Да
    # takes back A's deletion and keeps B's save ---
    cp "$work/original.txt" "$work/file.txt"
    start_copy
    local a_app=$copy_app a_main=$copy_main
    main=$a_main
    focus "$main"
    read -r x y < <(cell 2 1)
    xdotool mousemove --window "$main" "$x" "$y" click 1
    sleep 0.2
    keys Delete
    start_copy
    local b_app=$copy_app b_main=$copy_main
    main=$b_main
    focus "$main"
    read -r x y < <(cell 4 1)
    xdotool mousemove --window "$main" "$x" "$y" click 1
    sleep 0.2
    keys Delete
    save
    end_copy "$b_app" "$b_main"
    wait_copies 1                 # A's, written once its edit settled
    sleep 0.5
    kill -9 "$a_app"
    wait "$a_app" 2>/dev/null || true
    cp "$work/file.txt" "$work/by-b.txt"
    start_asked
    offer=$(wait_window "Зорвел v 0.1")
    focus "$offer"
    check_box_buttons "$offer"
    shoot "$offer" recovery-offer-file-changed
    keys Return                   # Да
    wait_gone "Зорвел v 0.1"
    cmp "$work/file.txt" "$work/by-b.txt" || fail "the restore wrote file.txt"
    focus "$main"
    save
    wait_copies 0
    # Monday 1 is lines 16 and 23, Tuesday 1 lines 30 and 37: both emptied, nothing else.
    changed_lines "$work/original.txt" "$work/file.txt" 16= 23= 30= 37= ||
        fail "the restore lost the other copy's save, or A's deletion"
    keys ctrl+q
    wait_window "Зорвел v 0.1" >/dev/null
    keys Return
    wait "$app" || fail "the program ended with an error"
    app=

    # --- one user: an edit left by the close box, Esc at the next start keeps it, the slot is
    # filled otherwise and saved; at the start after, Да and then Нет for that slot keep the
    # save ---
    start
    lesson 6 5 "Algebra"
    wait_copies 1
    wmctrl -i -c "$main"
    wait "$app" || fail "the program ended with an error"
    app=
    start_asked
    focus "$(wait_window "Зорвел v 0.1")"
    keys Escape                   # not now: the copy stays
    wait_gone "Зорвел v 0.1"
    focus "$main"
    lesson 6 5 "Biology"
    save
    keys ctrl+q
    wait_window "Зорвел v 0.1" >/dev/null
    keys Return
    wait "$app" || fail "the program ended with an error"
    app=
    wait_copies 1
    cp "$work/file.txt" "$work/redone.txt"
    start_asked
    focus "$(wait_window "Зорвел v 0.1")"
    keys Return                   # Да to the copy
    sleep 0.5
    local pairs
    pairs=$(wait_window "Зорвел v 0.1")
    focus "$pairs"
    check_box_buttons "$pairs"
    shoot "$pairs" recovery-pairs-differ
    keys Tab space                # Нет to the copy's lesson in the slot both changed
    wait_gone "Зорвел v 0.1"
    wait_copies 0
    focus "$main"
    save
    cmp "$work/file.txt" "$work/redone.txt" || fail "a later Да undid the work saved after Esc"
    keys ctrl+q
    wait_window "Зорвел v 0.1" >/dev/null
    keys Return
    wait "$app" || fail "the program ended with an error"
    app=
}
recovery_journey

# --- two weeks: turned on from the menu, one lesson changed in the знаменатель, saved:
# file.txt stays byte for byte, file2.txt differs from it in that slot's two cells alone ---
two_weeks_journey() {
    cp "$work/file.txt" "$work/one-week.txt"
    start
    xdotool mousemove --window "$main" 192 10 click 1 # "&Неделя", right of "&Правка"
    sleep 0.4
    keys Down Return              # Две недели (числитель и знаменатель)
    sleep 0.3
    keys ctrl+2
    shoot "$main" two-weeks-switch
    double_click 4 2
    focus "$(wait_window "Ввод данных")"
    keys ctrl+a
    type_text "Физика"
    keys Tab Tab Tab Tab          # cmdOK, cmdotm, Picture1, cmbaud
    keys ctrl+a
    type_text "777"
    keys Tab                      # cmbtip
    keys ctrl+a
    type_text "лекция"
    keys Tab Tab Tab Tab          # cmd1, cmd2, cmd3, txtkol
    keys ctrl+a
    type_text "1"
    keys Tab Tab space            # cmbpr, cmdOK
    wait_gone "Ввод данных"
    focus "$main"
    keys ctrl+1                   # the числитель: the slot is marked there too
    shoot "$main" two-weeks-marked
    save
    keys ctrl+q
    wait_window "Зорвел v 0.1" >/dev/null
    keys Return
    wait "$app" || fail "the program ended with an error"
    app=
    cmp "$work/file.txt" "$work/one-week.txt" || fail "two weeks changed file.txt"
    [ -f "$work/file2.txt" ] || fail "no file2.txt after the save"
    # Tuesday's slot 2: line 31 (subject), line 38 (room).
    changed_lines "$work/file.txt" "$work/file2.txt" "31=Физика - лекция" 38=777 ||
        fail "file2.txt differs from file.txt otherwise than in the lesson changed"
    grep -qx 'two=true' "$work/zorvel.ini" || fail "zorvel.ini does not say two=true"
}
two_weeks_journey

# --- the room check: two groups side by side, the second with another lesson in the first's
# room at the same time; "Неделя → Проверить аудитории…" lists the clash, and a double-click on
# the other group's columns opens that group. The other folder is only read ---
rooms_journey() {
    local dept="$work/кафедра"
    mkdir -p "$dept"
    cp -r "$sample" "$dept/ИВТ-1"
    cp -r "$sample" "$dept/ИВТ-2"
    # Monday's first slot (line 16) another subject; its room (line 23) stays.
    python3 - "$dept/ИВТ-2/file.txt" <<'PY'
import sys
lines = open(sys.argv[1], encoding="cp1251", newline="").read().split("\r\n")
lines[15] = "Химия - практика"
open(sys.argv[1], "w", encoding="cp1251", newline="").write("\r\n".join(lines))
PY
    cp -r "$dept/ИВТ-2" "$work/ИВТ-2.before"
    # A settings file of its own: the recent folders of the steps above are no group of this
    # department.
    local config="$work/rooms-config"
    mkdir -p "$config"
    (cd "$dept/ИВТ-1" && XDG_CONFIG_HOME="$config" exec "$zorvel") >"$work/zorvel.log" 2>&1 &
    app=$!
    main=$(wait_window "Зорвел")
    focus "$main"
    xdotool mousemove --window "$main" 192 10 click 1 # "&Неделя"
    sleep 0.4
    keys Up Return                # its last item
    local rooms
    rooms=$(wait_window "Проверка аудиторий")
    sleep 1
    shoot "$rooms" room-check
    diff -r "$work/ИВТ-2.before" "$dept/ИВТ-2" >/dev/null || fail "the room check wrote into ИВТ-2"
    # The first row, in the column "Другая группа".
    xdotool mousemove --window "$rooms" 555 277 click 1
    sleep 0.1
    xdotool click --repeat 2 --delay 80 1
    local opened=
    for _ in $(seq 50); do
        grep -q "recent=.*ИВТ-2, .*ИВТ-1" "$config/zorvel/zorvel.conf" 2>/dev/null && opened=1 && break
        sleep 0.1
    done
    [ -n "$opened" ] || fail "the room check listed no clash with ИВТ-2, or its row opened nothing"
    focus "$main"
    keys ctrl+q
    wait_window "Зорвел v 0.1" >/dev/null
    keys Return
    wait "$app" || fail "the program ended with an error"
    app=
}
rooms_journey

echo "journey: passed"
