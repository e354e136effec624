#!/usr/bin/env bash
# Зорвел's figures in one Markdown table, each next to its floor: start-up against an empty Qt
# window, one with a label and the same widgets made plainly, idle wake-ups before and after an
# edit, peak memory, the entry dialog with long lists, the item files against raw file reads and
# writes and a plain split at line ends, the grid painted with megabytes of text, the exports
# (the workbook among them), the week's PDF and picture beside saving its file, the heap held
# by 1,000 undo steps, one edit in the window with a megabyte in every cell, and the room check
# of 200 groups' folders.
#   tools/bench.sh [build folder]      (default: build-bench in the repository)
# No figure is judged here: a slow one is printed like any other. The script fails only when a
# part could not run at all; that part's rows then say why, and the rest is still printed.
# Settings: BENCH_RUNS (start-ups of each window, default 21), BENCH_IDLE (seconds per idle
# figure, default 5). Always starts an Xvfb of its own, never the DISPLAY it finds, and openbox
# on it.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
[[ $build = /* ]] || build=$PWD/$build
runs=${BENCH_RUNS:-21}
idle=${BENCH_IDLE:-5}
(( runs >= 15 )) || runs=15

work=$(mktemp -d "${TMPDIR:-/tmp}/zorvel-bench.XXXXXX")
# The program's settings and recovery copies go here, never into the user's own folders.
export XDG_DATA_HOME="$work/data-home" XDG_CONFIG_HOME="$work/config-home"
log=$work/log
: >"$log"
mkfifo "$work/never"
pids=() # every process started here, ended by id on exit
failed=()

cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null && wait "${pids[i]}" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

say() { echo "bench: $*" >&2; }
fail() { # part reason
    failed+=("$1: $2")
    say "$1 could not run: $2"
    [ -s "$log" ] && tail -n 15 "$log" >&2
    : >"$log"
}
forget() { # pid: drop from the list once ended
    local i
    for i in "${!pids[@]}"; do [ "${pids[i]}" = "$1" ] && unset 'pids[i]'; done
    pids=("${pids[@]}")
}
stop() { # pid
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    forget "$1"
}
us() { local t=${1:-$EPOCHREALTIME}; echo "${t/./}"; } # EPOCHREALTIME as microseconds

median() { sort -n | awk '{ a[NR] = $1 } END { if (NR == 0) exit 1
    print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
fmt() { awk -v v="$1" -v d="${2:-1}" 'BEGIN { printf "%.*f", d, v }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f ×", a / b; else print "—" }'; }

seed() { # folder: a copy of the sample timetable and lists
    mkdir -p "$1" && cp "$root"/sample/{file,pr,tip,aud}.txt "$1"/
}

# ---------------------------------------------------------------- build
say "building in $build"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZORVEL_BENCHMARKS=ON &&
       cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target zorvel startup_probe \
           empty_window same_widgets bench_itemfile bench_entry bench_gridpaint bench_export bench_print \
           undo_memory bench_recovery bench_edit bench_rooms; } >>"$log" 2>&1; then
    fail build "cmake failed"
    echo "| Figure | Зорвел | Floor | Ratio |"
    echo "|---|---|---|---|"
    echo "| everything | not built | | |"
    exit 1
fi
: >"$log"
zorvel=$build/zorvel
probe=$build/bench/startup_probe
empty=$build/bench/empty_window
same=$build/bench/same_widgets

# ---------------------------------------------------------------- X server and window manager
export QT_QPA_PLATFORM=xcb
export LANG=${LANG:-C.UTF-8}
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

# Always an X server of its own, whatever DISPLAY says: no window may show on the screen of
# the developer who runs this, nor take the keyboard there.
have_x=false
unset DISPLAY WAYLAND_DISPLAY
if command -v Xvfb >/dev/null; then
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >>"$log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    if [ -s "$work/display" ]; then
        DISPLAY=:$(head -n 1 "$work/display")
        export DISPLAY
        have_x=true
        say "Xvfb on $DISPLAY"
    else
        fail "X server" "Xvfb did not start"
    fi
else
    fail "X server" "Xvfb is not installed"
fi

for tool in xdotool wmctrl; do
    command -v "$tool" >/dev/null || fail "$tool" "not installed"
done

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_wm() { # only when none runs; the start-up figures are taken before it
    wm_running && return 0
    command -v openbox >/dev/null || { fail openbox "not installed"; return 1; }
    openbox >>"$log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        wm_running && return 0
        sleep 0.05
    done
    fail openbox "did not start"
    return 1
}

# ---------------------------------------------------------------- start-up
# One start of a probe; appends "total main app built shown exposed painted" in ms to $3.
start_once() { # binary args-string out-file
    local t0 pid watchdog line
    t0=$EPOCHREALTIME
    # shellcheck disable=SC2086 # the arguments are words
    "$1" $2 >"$work/probe.out" 2>>"$log" &
    pid=$!
    pids+=("$pid")
    # A probe that never paints is ended after 20 s; the watchdog waits in a builtin, so
    # ending it leaves no sleeping child behind.
    { read -rt 20 <>"$work/never" || kill "$pid"; } 2>/dev/null &
    watchdog=$!
    wait "$pid"
    forget "$pid"
    kill "$watchdog" 2>/dev/null
    wait "$watchdog" 2>/dev/null
    line=$(grep -m1 '^main=' "$work/probe.out") || return 1
    awk -v t0="$(us "$t0")" -v line="$line" 'BEGIN {
        n = split(line, kv, " ")
        for (i = 1; i <= n; i++) { split(kv[i], p, "="); v[p[1]] = p[2] }
        printf "%.3f %.3f %.3f %.3f %.3f %.3f %.3f\n", (v["painted"] - t0) / 1000,
            (v["main"] - t0) / 1000, (v["app"] - v["main"]) / 1000, (v["built"] - v["app"]) / 1000,
            (v["shown"] - v["built"]) / 1000, (v["exposed"] - v["shown"]) / 1000,
            (v["painted"] - v["exposed"]) / 1000 }' >>"$3"
    [ -n "${4:-}" ] && sed -n 's/.* size=\([0-9]*x[0-9]*\).*/\1/p' "$work/probe.out" >"$4"
    return 0
}

col() { awk -v c="$1" '{ print $c }' "$2" | median; } # column file -> median

startup_ok=false
size=
if $have_x; then
    seed "$work/startup"
    cd "$work/startup" || exit 1
    # One start of each first, for the disk caches and the font cache; not counted.
    if start_once "$probe" "" "$work/warm" "$work/size" && size=$(cat "$work/size") &&
        [ -n "$size" ] && start_once "$empty" "$size" "$work/warm" &&
        start_once "$empty" "$size text" "$work/warm" && start_once "$same" "" "$work/warm"; then
        say "start-up: $runs runs of each, taking turns (window $size)"
        # The bare window, the window with a label, the same widgets made plainly, and the
        # program, in a turning order so that none always runs right after another.
        kinds=(empty text same zorvel)
        ok=1
        for ((i = 0; i < runs && ok; i++)); do
            for ((k = 0; k < ${#kinds[@]} && ok; k++)); do
                case ${kinds[(i + k) % ${#kinds[@]}]} in
                    empty) start_once "$empty" "$size" "$work/empty.ms" || ok=0 ;;
                    text) start_once "$empty" "$size text" "$work/text.ms" || ok=0 ;;
                    same) start_once "$same" "" "$work/same.ms" || ok=0 ;;
                    zorvel) start_once "$probe" "" "$work/zorvel.ms" || ok=0 ;;
                esac
            done
        done
        if ((ok)); then startup_ok=true; else fail start-up "a probe ended without painting"; fi
    else
        fail start-up "a probe ended without painting"
    fi
    cd "$root" || exit 1
fi

# ---------------------------------------------------------------- idle wake-ups and memory
ctx() { # pid -> "all threads" "main thread" voluntary context switches
    awk '/^voluntary_ctxt_switches/ { s += $2 } END { printf "%d ", s }' /proc/"$1"/task/*/status 2>/dev/null
    awk '/^voluntary_ctxt_switches/ { print $2 }' /proc/"$1"/status
}
hwm() { awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' /proc/"$1"/status; } # pid -> MB
wakeups() { # pid -> "all main" per second over $idle seconds
    local a0 m0 a1 m1 t0 t1
    read -r a0 m0 < <(ctx "$1")
    t0=$EPOCHREALTIME
    sleep "$idle"
    read -r a1 m1 < <(ctx "$1")
    t1=$EPOCHREALTIME
    awk -v a="$((a1 - a0))" -v m="$((m1 - m0))" -v t="$(($(us "$t1") - $(us "$t0")))" \
        'BEGIN { printf "%.0f %.0f\n", a * 1e6 / t, m * 1e6 / t }'
}
find_window() { # pid name [tries] -> window id
    local id
    for _ in $(seq "${3:-200}"); do
        id=$(xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}
window_gone() { # pid name
    for _ in $(seq 200); do
        xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" >/dev/null 2>&1 || return 0
        sleep 0.05
    done
    return 1
}
focus() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"; sleep 0.2; }
# Monday's slot 3: the subject column 2, row 3 of the grid, which starts 80 px below the top of
# the 375 px client area at the bottom of the window.
open_entry() { # main window
    # shellcheck disable=SC2034 # all set by the eval, HEIGHT used
    local WINDOW WIDTH HEIGHT X Y SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    local x=$((1 + 20 + 73 + 120 / 2)) y=$((HEIGHT - 375 + 80 + 1 + 22 * 3 + 11))
    focus "$1"
    xdotool mousemove --window "$1" "$x" "$y" click 1
    sleep 0.2
    xdotool click --repeat 2 --delay 80 1
}
start_zorvel() { # folder -> sets app and main
    (cd "$1" && exec "$zorvel") >>"$log" 2>&1 &
    app=$!
    pids+=("$app")
    main=$(find_window "$app" "Зорвел")
}

declare -A wake mem
if $have_x && start_wm; then
    say "idle wake-ups over $idle s each"
    # (a) the empty window
    (cd "$work" && exec "$empty" "${size:-1125x394}" stay) >"$work/empty.out" 2>>"$log" &
    e=$!
    pids+=("$e")
    for _ in $(seq 200); do grep -q painted= "$work/empty.out" && break; sleep 0.05; done
    if grep -q painted= "$work/empty.out"; then
        sleep 1
        wake[empty]=$(wakeups "$e")
        mem[empty]=$(hwm "$e")
    else
        fail "idle, empty window" "it did not paint"
    fi
    stop "$e"

    # (b)-(e) the program on the sample: idle, dialog open, after OK, after the close box
    seed "$work/idle"
    if start_zorvel "$work/idle"; then
        sleep 1
        wake[idle]=$(wakeups "$app")
        mem[idle]=$(hwm "$app")
        open_entry "$main"
        if dialog=$(find_window "$app" "Ввод данных"); then
            sleep 0.5
            wake[dialog]=$(wakeups "$app")
            mem[dialog]=$(hwm "$app")
            focus "$dialog"
            xdotool key --delay 60 ctrl+a
            xdotool type --delay 60 "Химия"
            xdotool key --delay 60 Tab space # cmbpr, then OK
            if window_gone "$app" "Ввод данных"; then
                sleep 1
                wake[ok]=$(wakeups "$app")
                open_entry "$main"
                if find_window "$app" "Ввод данных" >/dev/null && sleep 0.3 &&
                    wmctrl -c "Ввод данных" && window_gone "$app" "Ввод данных"; then
                    sleep 1
                    wake[closed]=$(wakeups "$app")
                else
                    fail "idle after the close box" "the dialog did not open or close"
                fi
            else
                fail "idle after OK" "the dialog did not close at OK"
            fi
        else
            fail "dialog open" "the double-click opened no dialog"
        fi
        stop "$app"
    else
        fail "idle" "the program showed no window"
        stop "$app"
    fi

    # Peak memory with 3 x 32,767 and with 3 x 1,000,000 entries, the dialog open.
    for entries in 32767 1000000; do
        seed "$work/long$entries"
        for list in pr tip aud; do
            awk -v p="$list" -v n="$entries" 'BEGIN { w["pr"] = "Предмет номер "
                w["tip"] = "Тип занятия "; w["aud"] = "А-"
                for (i = 1; i <= n; i++) printf "%s%d\r\n", w[p], i }' |
                iconv -f UTF-8 -t CP1251 >"$work/long$entries/$list.txt"
        done
        if start_zorvel "$work/long$entries"; then
            sleep 0.5
            open_entry "$main"
            if find_window "$app" "Ввод данных" 400 >/dev/null; then
                sleep 0.5
                mem[long$entries]=$(hwm "$app")
            else
                fail "memory, lists of $entries" "the double-click opened no dialog"
            fi
        else
            fail "memory, lists of $entries" "the program showed no window"
        fi
        stop "$app"
        rm -rf "$work/long$entries"
    done
fi

# ---------------------------------------------------------------- a file.txt with 200 MB more
# The export reads file.txt as the window does: only its cells are decoded, the rest counted.
declare -A longfile
say "a file.txt with 200 MB after its cells"
seed "$work/plain" && seed "$work/long"
yes 'a line typed after the last cell' | head -c 209715200 >>"$work/long/file.txt"
for kind in plain long; do
    if /usr/bin/time -f '%M %e' -o "$work/$kind.time" "$build/zorvel" --export "$work/$kind.csv" \
        "$work/$kind" >>"$log" 2>&1; then
        read -r kb seconds <"$work/$kind.time"
        longfile[$kind]="$(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }') $(awk -v s="$seconds" 'BEGIN { printf "%.0f", s * 1000 }')"
    else
        fail "long file.txt" "the export of $kind ended with an error"
    fi
done
rm -f "$work/long/file.txt"

# ---------------------------------------------------------------- Google Benchmark programs
declare -A bm
run_bench() { # program
    local out=$work/$1.csv
    if QT_QPA_PLATFORM=offscreen "$build/bench/$1" --benchmark_format=csv \
        --benchmark_repetitions=3 --benchmark_report_aggregates_only=true >"$out" 2>>"$log"; then
        # name,iterations,real_time,cpu_time,time_unit,...: the median of the repetitions, in ms
        while IFS=, read -r name _ real _ unit _; do
            name=${name//\"/}
            [[ $name = *_median ]] || continue
            case $unit in
                ns) real=$(awk -v t="$real" 'BEGIN { print t / 1e6 }') ;;
                us) real=$(awk -v t="$real" 'BEGIN { print t / 1e3 }') ;;
                s) real=$(awk -v t="$real" 'BEGIN { print t * 1e3 }') ;;
            esac
            bm[${name%_median}]=$real
        done <"$out"
    else
        fail "$1" "it ended with an error"
    fi
}
say "bench_entry"
run_bench bench_entry
say "bench_itemfile"
run_bench bench_itemfile
say "bench_gridpaint"
run_bench bench_gridpaint
say "bench_export"
run_bench bench_export
say "bench_print"
run_bench bench_print
say "bench_recovery"
run_bench bench_recovery
say "bench_edit"
run_bench bench_edit
say "bench_rooms"
run_bench bench_rooms

# ---------------------------------------------------------------- undo history
declare -A undo
say "undo_memory"
if QT_QPA_PLATFORM=offscreen "$build/bench/undo_memory" >"$work/undo.out" 2>>"$log"; then
    while read -r kind _ heap text; do
        undo[$kind]="${heap#heap_kb=} ${text#text_kb=}"
    done <"$work/undo.out"
else
    fail undo_memory "it ended with an error"
fi

# ---------------------------------------------------------------- the table
na() { echo "n/a"; }
ms() { [ -n "${1:-}" ] && echo "$(fmt "$1" "${2:-1}") ms" || na; }
perS() { [ -n "${1:-}" ] && echo "${1%% *}/s (main thread ${1##* }/s)" || na; }
mb() { [ -n "${1:-}" ] && echo "$1 MB" || na; }

echo
echo "Machine: $(nproc) CPUs, $(uname -sr), Qt $(pkg-config --modversion Qt6Core 2>/dev/null ||
    echo 6), display ${DISPLAY:-none} (Xvfb). Start-ups: $runs of each, taking turns, medians."
echo
echo "| Figure | Зорвел | Floor | Ratio / note |"
echo "|---|---|---|---|"
if $startup_ok; then
    z=$(col 1 "$work/zorvel.ms")
    f=$(col 1 "$work/empty.ms")
    t=$(col 1 "$work/text.ms")
    w=$(col 1 "$work/same.ms")
    echo "| Start-up to the first painted window, sample timetable | $(ms "$z") | empty Qt window $size: $(ms "$f") | $(ratio "$z" "$f") (target ≤ 1.30 ×) |"
    echo "| · against the empty window with one text label | | $(ms "$t") | $(ratio "$z" "$t") of it |"
    echo "| · against the same widgets made plainly (menus, buttons, table with the sample's texts, status line) | | $(ms "$w") | $(ratio "$z" "$w") of it (goal ≤ 1.05 ×); the same widgets are $(ratio "$w" "$t") the window with a label |"
    names=("" "" "process start → main()" "QApplication" "window built" "show()" "→ first expose" "first frame painted")
    for c in 2 3 4 5 6 7; do
        echo "| · ${names[c]} | $(ms "$(col "$c" "$work/zorvel.ms")" 2) | $(ms "$(col "$c" "$work/empty.ms")" 2) | with a label: $(ms "$(col "$c" "$work/text.ms")" 2); same widgets: $(ms "$(col "$c" "$work/same.ms")" 2) |"
    done
else
    echo "| Start-up to the first painted window | n/a | n/a | could not run |"
fi
floor=${wake[empty]:-}
echo "| Idle wake-ups after start, today's mark on (voluntary context switches) | $(perS "${wake[idle]:-}") | empty Qt window: $(perS "$floor") | all threads, over $idle s |"
echo "| Wake-ups with the entry dialog open (1 ms poll) | $(perS "${wake[dialog]:-}") | empty Qt window: $(perS "$floor") | expected about 1000/s |"
echo "| Idle wake-ups after one edit (OK) | $(perS "${wake[ok]:-}") | empty Qt window: $(perS "$floor") | |"
echo "| Idle wake-ups after the dialog's close box | $(perS "${wake[closed]:-}") | empty Qt window: $(perS "$floor") | |"
echo "| Peak memory (VmHWM), sample, idle | $(mb "${mem[idle]:-}") | empty Qt window: $(mb "${mem[empty]:-}") | $( [ -n "${mem[idle]:-}" ] && [ -n "${mem[empty]:-}" ] && ratio "${mem[idle]}" "${mem[empty]}") |"
echo "| Peak memory, sample, dialog open | $(mb "${mem[dialog]:-}") | empty Qt window: $(mb "${mem[empty]:-}") | |"
echo "| Peak memory, 3 × 32,767 entries, dialog open | $(mb "${mem[long32767]:-}") | empty Qt window: $(mb "${mem[empty]:-}") | |"
echo "| Peak memory, 3 × 1,000,000 entries, dialog open | $(mb "${mem[long1000000]:-}") | empty Qt window: $(mb "${mem[empty]:-}") | goal < 350 MB |"
short=${bm[BM_OpenShortLists]:-}
long=${bm[BM_OpenLongLists]:-}
million=${bm[BM_OpenMillionLists/iterations:3]:-}
echo "| Entry dialog opening, 3 × 32,767 entries (offscreen) | $(ms "$long" 2) | short lists: $(ms "$short" 2) | goal < 40 ms |"
echo "| Entry dialog opening, 3 × 1,000,000 entries (offscreen) | $(ms "$million" 1) | short lists: $(ms "$short" 2) | goal < 600 ms |"
echo "| Parse 32,767 items from bytes | $(ms "${bm[BM_ParseBytes]:-}" 2) | raw QFile read: $(ms "${bm[BM_RawRead]:-}" 3) | |"
echo "| Load 32,767 items from the file (bytes, encoding, items, fingerprint) | $(ms "${bm[BM_Load]:-}" 2) | its bytes read and split at line ends: $(ms "${bm[BM_ReadAndSplit]:-}" 2) | $( [ -n "${bm[BM_Load]:-}" ] && ratio "${bm[BM_Load]}" "${bm[BM_ReadAndSplit]:-0}") (goal ≤ 2 ×); raw QFile read: $(ms "${bm[BM_RawRead]:-}" 3) |"
echo "| Format 32,767 items to bytes | $(ms "${bm[BM_FormatBytes]:-}" 2) | raw QSaveFile write: $(ms "${bm[BM_RawWrite]:-}" 2) | |"
echo "| Save 32,767 items (format + QSaveFile) | $(ms "${bm[BM_Save]:-}" 2) | raw QSaveFile write: $(ms "${bm[BM_RawWrite]:-}" 2) | $( [ -n "${bm[BM_Save]:-}" ] && ratio "${bm[BM_Save]}" "${bm[BM_RawWrite]:-0}") |"
echo "| Paint the grid, 84 lesson cells of 1 MB each (offscreen) | $(ms "${bm[BM_PaintMegabyteCells]:-}" 2) | short texts: $(ms "${bm[BM_PaintShortCells]:-}" 2) | $( [ -n "${bm[BM_PaintMegabyteCells]:-}" ] && ratio "${bm[BM_PaintMegabyteCells]}" "${bm[BM_PaintShortCells]:-0}") |"
kb() { [ -n "${1:-}" ] && echo "$1 KB" || na; }
for kind in lesson week; do
    read -r heap text <<<"${undo[$kind]:-}"
    case $kind in
        lesson) what="one lesson (2 cells) each" ;;
        week) what="all 84 lesson cells each (the week written, then cleared)" ;;
    esac
    echo "| Heap held by 1,000 undo steps, $what | $(kb "${heap:-}") | the texts they hold: $(kb "${text:-}") | $( [ -n "${heap:-}" ] && ratio "$heap" "$text") |"
done
one=${bm[BM_ParseLongLine/1048576]:-}
ten=${bm[BM_ParseLongLine/10485760]:-}
echo "| Parse one line of 10 MB | $(ms "$ten" 2) | 10 × one line of 1 MB: $(ms "$( [ -n "$one" ] && awk -v t="$one" 'BEGIN { print 10 * t }')" 2) | $( [ -n "$ten" ] && [ -n "$one" ] && ratio "$ten" "$(awk -v t="$one" 'BEGIN { print 10 * t }')") |"
load=${bm[BM_LoadSample]:-}
for format in Ics:calendar Csv:table Html:"web page"; do
    made=${bm[BM_Export${format%%:*}]:-}
    goal=""
    [ "${format%%:*}" = Html ] && goal=" (goal under 10 ms)"
    echo "| Export the sample week: ${format#*:} (in memory) | $(ms "$made" 3) | load the sample: $(ms "$load" 3) | $( [ -n "$made" ] && ratio "$made" "${load:-0}")$goal |"
done
made=${bm[BM_ExportXlsx]:-}
echo "| Export the sample week: workbook (via a scratch file in the temporary folder) | $(ms "$made" 3) | load the sample: $(ms "$load" 3) | $( [ -n "$made" ] && ratio "$made" "${load:-0}") (goal under 10 ms) |"
save=${bm[BM_SampleSave]:-}
echo "| PDF of the sample week, in memory | $(ms "${bm[BM_SamplePdf]:-}" 2) | saving its file.txt: $(ms "$save" 2) | $( [ -n "${bm[BM_SamplePdf]:-}" ] && [ -n "$save" ] && ratio "${bm[BM_SamplePdf]}" "$save") (goal under 20 ms) |"
echo "| PNG of the sample week at 200 dpi, in memory | $(ms "${bm[BM_SamplePng]:-}" 2) | saving its file.txt: $(ms "$save" 2) | drawing and PNG compression |"
echo "| Drawing a week with a 10 MB cell (200 dpi page) | $(ms "${bm[BM_Draw10MbCell]:-}" 2) | the sample week: $(ms "${bm[BM_DrawSample]:-}" 2) | $( [ -n "${bm[BM_Draw10MbCell]:-}" ] && ratio "${bm[BM_Draw10MbCell]}" "${bm[BM_DrawSample]:-0}") |"
read -r longMb longMs <<<"${longfile[long]:-}"
read -r plainMb plainMs <<<"${longfile[plain]:-}"
echo "| Export (.csv) from a file.txt with 200 MB after its cells: peak memory / time | $(mb "${longMb:-}") / $(ms "${longMs:-}" 0) | the sample's export: $(mb "${plainMb:-}") / $(ms "${plainMs:-}" 0) | the file's bytes are read once, its cells alone decoded |"
big=${bm[BM_EditMegabyteWeek]:-}
echo "| An edit (Del) in the window, 84 lesson cells of 1 MB each, to its return | $(ms "$big" 3) | the same edit on a bare grid: $(ms "${bm[BM_EditMegabyteWeekBareGrid]:-}" 3) | goal < 20 ms: $( [ -n "$big" ] && awk -v t="$big" 'BEGIN { print (t < 20) ? "met" : "not met" }' || na) |"
small=${bm[BM_EditSample]:-}
echo "| An edit (Del) in the window, sample week, to its return | $(ms "$small" 3) | the same edit on a bare grid: $(ms "${bm[BM_EditSampleBareGrid]:-}" 3) | goal < 1 ms: $( [ -n "$small" ] && awk -v t="$small" 'BEGIN { print (t < 1) ? "met" : "not met" }' || na) |"
echo "| Recovery copy of the sample week, written on its own thread 300 ms after an edit | $(ms "${bm[BM_RecoveryWrite]:-}" 3) | raw QSaveFile write of its bytes: $(ms "${bm[BM_RawRecoveryWrite]:-}" 3) | $( [ -n "${bm[BM_RecoveryWrite]:-}" ] && ratio "${bm[BM_RecoveryWrite]}" "${bm[BM_RawRecoveryWrite]:-0}"); saving file.txt: $(ms "${bm[BM_TimetableSave]:-}" 3) |"
echo "| Recovery copy of the 84 × 1 MB week (84 MB), on its own thread | $(ms "${bm[BM_RecoveryWriteMegabyteWeek/0]:-}" 1) | raw QSaveFile write of its bytes: $(ms "${bm[BM_RecoveryWriteMegabyteWeek/1]:-}" 1) | $( [ -n "${bm[BM_RecoveryWriteMegabyteWeek/0]:-}" ] && ratio "${bm[BM_RecoveryWriteMegabyteWeek/0]}" "${bm[BM_RecoveryWriteMegabyteWeek/1]:-0}"); no edit waits for it |"
rooms=${bm[BM_RoomCheck200Groups]:-}
echo "| Room check of 200 groups' folders beside each other (read from a warm disk and compared) | $(ms "$rooms" 1) | reading their files' bytes alone: $(ms "${bm[BM_ReadFiles200Groups]:-}" 1); comparing alone: $(ms "${bm[BM_RoomCompare200Groups]:-}" 1) | goal < 200 ms: $( [ -n "$rooms" ] && awk -v t="$rooms" 'BEGIN { print (t < 200) ? "met" : "not met" }' || na) |"

if [ ${#failed[@]} -gt 0 ]; then
    echo
    echo "Could not run:"
    printf -- '- %s\n' "${failed[@]}"
    exit 1
fi
exit 0
