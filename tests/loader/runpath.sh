#!/usr/bin/env bash
# Where the programs of a build look for their libraries. The program is started inside the
# user's timetable folder, so a library lying there must never be loaded in place of Qt's:
#   1. no program of the build tree has an empty or relative entry in its RUNPATH or RPATH
#      (an empty entry is the current folder); an entry is an absolute folder or one under
#      the program's own ($ORIGIN);
#   2. zorvel, started in a folder that holds a garbage copy of every library it needs
#      (libQt6PrintSupport.so.6 among them), starts normally.
#
#   runpath.sh BUILD-DIR ZORVEL
set -uo pipefail

build=${1:?usage: $0 BUILD-DIR ZORVEL}
zorvel=${2:?usage: $0 BUILD-DIR ZORVEL}
command -v readelf >/dev/null || { echo "runpath: readelf is not installed (binutils)"; exit 77; }

failed=0
fail() {
    echo "runpath: $*" >&2
    failed=1
}

# 1. Every executable ELF file of the build tree.
checked=0
while IFS= read -r -d '' file; do
    [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    checked=$((checked + 1))
    while IFS= read -r path; do
        IFS=: read -r -a entries <<<"$path"
        # A trailing colon leaves no field for `read`, but it is an empty entry all the same.
        [[ $path = *: || -z $path ]] && entries+=("")
        for entry in "${entries[@]}"; do
            case $entry in
                /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) continue ;;
                '') fail "$file: an empty entry (the current folder) in [$path]" ;;
                *) fail "$file: the relative entry '$entry' in [$path]" ;;
            esac
            break
        done
    done < <(readelf -d "$file" 2>/dev/null | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*: \[\(.*\)\]$/\2/p')
done < <(find "$build" -type f -perm -u+x -print0)
[ "$checked" -gt 0 ] || fail "no program found under $build"
echo "runpath: $checked programs checked"

# 2. The program among garbage libraries.
folder=$(mktemp -d)
trap 'rm -rf -- "$folder"' EXIT
needed=$(readelf -d "$zorvel" | sed -n 's/.*(NEEDED).*: \[\(.*\)\]$/\1/p')
grep -q '^libQt6PrintSupport\.so\.6$' <<<"$needed" || fail "zorvel does not need libQt6PrintSupport.so.6"
for lib in $needed; do
    echo "not a library" >"$folder/$lib"
done
out=$(cd "$folder" && "$zorvel" --version 2>&1)
status=$?
if [ "$status" -ne 0 ]; then
    fail "zorvel --version among garbage libraries ended with $status: $out"
elif ! grep -q '0\.1\.0' <<<"$out"; then
    fail "zorvel --version among garbage libraries printed: $out"
fi

exit "$failed"
