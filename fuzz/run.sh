#!/usr/bin/env bash
# Builds the item reader's fuzz target with clang and runs it for a bounded time, starting from
# the sample files. Exits non-zero on any crash, hang, memory blow-up or sanitizer report; the
# input that did it is left in BUILD-DIR/artifacts.
#
#   fuzz/run.sh [BUILD-DIR [SECONDS]]      (defaults: build-fuzz in the source tree, 60)
#
# The mutations follow seed 1, so a run in CI can be repeated; ZORVEL_FUZZ_SEED=0 lets
# libFuzzer pick a new seed for a longer exploring run.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-fuzz}
seconds=${2:-60}
jobs=$(nproc 2>/dev/null || echo 2)

cxx=${ZORVEL_FUZZ_CXX:-$(command -v clang++ || command -v clang++-14 || true)}
[ -n "$cxx" ] || { echo "fuzz: clang++ is not installed" >&2; exit 1; }

cmake -S "$root" -B "$build" -G "Unix Makefiles" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVEL_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target fuzz_itemreader

# The corpus grows from run to run; the samples go in afresh each time (never into the tree).
corpus="$build/corpus"
artifacts="$build/artifacts"
mkdir -p "$corpus" "$artifacts"
cp "$root"/sample/*.txt "$corpus/"
rm -f "$artifacts"/crash-* "$artifacts"/timeout-* "$artifacts"/oom-* "$artifacts"/leak-* \
    "$artifacts"/slow-unit-*

if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ]; then
    symbolizer=$(command -v llvm-symbolizer || command -v llvm-symbolizer-14 || true)
    [ -z "$symbolizer" ] || export ASAN_SYMBOLIZER_PATH="$symbolizer"
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:check_initialization_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

log="$build/fuzz.log"
echo "fuzz: running fuzz_itemreader for ${seconds} s (log: $log)"
status=0
"$build/fuzz/fuzz_itemreader" \
    -seed="${ZORVEL_FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=1048576 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$corpus" >"$log" 2>&1 || status=$?

found=$(find "$artifacts" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' \
    -o -name 'oom-*' -o -name 'leak-*' \) | head -n 1)
if [ "$status" -ne 0 ] || [ -n "$found" ] || grep -q -e 'ERROR: AddressSanitizer' \
    -e 'ERROR: LeakSanitizer' -e 'runtime error:' -e 'ERROR: libFuzzer' "$log"; then
    tail -n 80 "$log" >&2
    echo "fuzz: FAILED (exit status $status${found:+, input kept in $found})" >&2
    exit 1
fi
grep -E '^stat::(number_of_executed_units|peak_rss_mb)|^#[0-9]+.*DONE' "$log" || true
echo "fuzz: no crash, hang or sanitizer report in ${seconds} s"
