#!/bin/sh
# Checks the desktop launcher on an installed layout of its own, with a stand-in for the editor
# that records where and how it was started.
#
#   test-launcher.sh ZORVEL-START SAMPLE-DIR
set -eu

launcher=$1
sample=$2

scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT

prefix="$scratch/inst dir"
mkdir -p "$prefix/bin" "$prefix/share/zorvel/sample"
cp -- "$launcher" "$prefix/bin/zorvel-start"
chmod +x "$prefix/bin/zorvel-start"
for f in file.txt pr.txt tip.txt aud.txt; do
    cp -- "$sample/$f" "$prefix/share/zorvel/sample/$f"
    chmod a-w "$prefix/share/zorvel/sample/$f"
done
cat >"$prefix/bin/zorvel" <<'EOF'
#!/bin/sh
pwd -P >"$ZORVEL_TEST_LOG"
printf '%s\n' "$@" >>"$ZORVEL_TEST_LOG"
EOF
chmod +x "$prefix/bin/zorvel"

log="$scratch/log"
export ZORVEL_TEST_LOG="$log"
failures=0

check() { # description, then a command that must succeed
    what=$1
    shift
    if "$@"; then
        :
    else
        printf 'FAIL: %s\n' "$what" >&2
        failures=$((failures + 1))
    fi
}

run() { # HOME, then the launcher's arguments; output in $scratch/err, status in $status
    home=$1
    shift
    rm -f "$log"
    status=0
    HOME=$home "$prefix/bin/zorvel-start" "$@" 2>"$scratch/err" || status=$?
}

# First start, in a home with blanks that does not hold the folder yet.
home="$scratch/home of a user"
mkdir -p "$home"
run "$home" -x "--y=two words"
folder="$home/Зорвел"
check "first start succeeds" [ "$status" -eq 0 ]
check "the folder is made" [ -d "$folder" ]
for f in file.txt pr.txt tip.txt aud.txt; do
    check "$f is seeded" cmp -s "$sample/$f" "$folder/$f"
    check "$f can be saved by the user" [ -n "$(find "$folder/$f" -perm -u=w)" ]
done
check "the editor runs in the folder" [ "$(sed -n 1p "$log")" = "$(cd "$folder" && pwd -P)" ]
check "the options reach the editor" [ "$(sed -n 2,3p "$log")" = "$(printf '%s\n%s' -x "--y=two words")" ]

# Later starts keep what the user has, and bring back nothing the user removed.
printf 'своё\r\n' >"$folder/file.txt"
rm "$folder/pr.txt"
rm "$folder/tip.txt"
mkdir "$folder/tip.txt"
rm "$folder/aud.txt"
ln -s "$scratch/nowhere" "$folder/aud.txt"
run "$home"
check "a later start succeeds" [ "$status" -eq 0 ]
check "... and has nothing to complain about" [ ! -s "$scratch/err" ]
check "the user's file.txt is kept" [ "$(cat "$folder/file.txt")" = "$(printf 'своё\r\n')" ]
check "a removed pr.txt stays removed" [ ! -e "$folder/pr.txt" ]
check "a folder in place of tip.txt is kept" [ -d "$folder/tip.txt" ]
check "a broken link in place of aud.txt is kept" [ -L "$folder/aud.txt" ]
check "nothing is made through the broken link" [ ! -e "$scratch/nowhere" ]

# Started through PATH, from another folder.
rm -f "$log"
(cd / && HOME=$home PATH="$prefix/bin:$PATH" zorvel-start) 2>"$scratch/err"
check "a start through PATH reaches the editor" [ -s "$log" ]

# Given a folder, the editor works there: the folder reaches it as an absolute path, and a
# home without ~/Зорвел stays without it. Named relative to where the launcher was started,
# after "--" even when it starts with a dash; an absolute one and options go on unchanged.
home3="$scratch/home3"
groups="$scratch/the groups"
mkdir -p "$home3" "$groups/group 1" "$groups/-odd"
for given in "group 1" "./group 1" "$groups/group 1" "-- -odd"; do
    case $given in
    "-- "*) set -- -- "${given#-- }"; expected=$(printf '%s\n%s' -- "$groups/${given#-- }") ;;
    /*) set -- -x "$given"; expected=$(printf '%s\n%s' -x "$given") ;;
    *) set -- "$given"; expected="$groups/$given" ;;
    esac
    rm -f "$log"
    status=0
    (cd "$groups" && HOME=$home3 "$prefix/bin/zorvel-start" "$@") 2>"$scratch/err" || status=$?
    check "folder '$given': started" [ "$status" -eq 0 ]
    check "folder '$given': passed on as an absolute path" \
        [ "$(sed -n '2,$p' "$log")" = "$expected" ]
    check "folder '$given': ~/Зорвел is not made" [ ! -e "$home3/Зорвел" ]
done
# An export's file is made absolute as well, and its options' values are no folder: without a
# folder the editor exports the week of ~/Зорвел.
rm -f "$log"
(cd "$groups" && HOME=$home3 "$prefix/bin/zorvel-start" --export week.ics --from 2026-09-01 \
    --to 2026-12-30) 2>"$scratch/err"
check "an export's file is absolute, its days as given" [ "$(sed -n '2,$p' "$log")" = \
    "$(printf '%s\n' --export "$groups/week.ics" --from 2026-09-01 --to 2026-12-30)" ]
check "... and without a folder it runs in ~/Зорвел" [ "$(sed -n 1p "$log")" = \
    "$(cd "$home3/Зорвел" && pwd -P)" ]
rm -rf "$home3/Зорвел" "$log"
(cd "$groups" && HOME=$home3 "$prefix/bin/zorvel-start" --export=week.csv "group 1") 2>"$scratch/err"
check "an export's file given with = is absolute too" [ "$(sed -n '2,$p' "$log")" = \
    "$(printf '%s\n' "--export=$groups/week.csv" "$groups/group 1")" ]
check "... and with a folder ~/Зорвел is not made" [ ! -e "$home3/Зорвел" ]

# A folder that does not exist is the editor's to report, so it goes on as well.
rm -f "$log"
(cd "$groups" && HOME=$home3 "$prefix/bin/zorvel-start" nowhere) 2>"$scratch/err"
check "a missing folder reaches the editor" [ "$(sed -n 2p "$log")" = "$groups/nowhere" ]

# A folder that cannot be made: a regular file in its place, or a home under a regular file.
home2="$scratch/home2"
mkdir -p "$home2"
: >"$home2/Зорвел"
run "$home2"
check "a file in place of the folder fails" [ "$status" -ne 0 ]
check "... with the reason" grep -q 'не удалось создать папку' "$scratch/err"
check "... and the editor is not started" [ ! -e "$log" ]

: >"$scratch/plain"
run "$scratch/plain/home"
check "a home under a regular file fails" [ "$status" -ne 0 ]
check "... with the reason" grep -q 'не удалось создать папку' "$scratch/err"
check "... and the editor is not started" [ ! -e "$log" ]

run ""
check "an empty HOME fails" [ "$status" -ne 0 ]
check "... with the reason" grep -q 'HOME' "$scratch/err"
check "... and the editor is not started" [ ! -e "$log" ]

if [ "$failures" -ne 0 ]; then
    printf '%d check(s) failed\n' "$failures" >&2
    exit 1
fi
echo "launcher: all checks passed"
