#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz (the Qt-free libraries and the targets, no Qt)
# and runs each on its seed corpus for a bounded time, two at a time. A target that finds an input
# breaking one of its properties, crashing or tripping a sanitizer fails the step; the input is
# kept in build-fuzz/findings/. New inputs that reach new code collect in build-fuzz/corpus/, so a
# later run goes on from them; the committed seeds under fuzz/corpus/ are never written.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]    SECONDS per target (20), TARGETs all by default
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds=${1:-20}
shift $(($# > 0 ? 1 : 0))
source "$root/scripts/jobs.sh"
started=$SECONDS

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$jobs"

declare -A corpus dict
names=()
while read -r name seeds tokens; do
    [[ -n "$name" ]] || continue
    if [[ $# -gt 0 && " $* " != *" $name "* ]]; then continue; fi
    names+=("$name")
    corpus[$name]=$seeds
    dict[$name]=${tokens:-}
done <"$build/fuzz_targets.txt"
if [[ ${#names[@]} -eq 0 ]]; then
    echo "fuzz: no such target: $*" >&2
    exit 1
fi

mkdir -p "$build/logs" "$build/findings"
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_target() {
    local name=$1
    local args=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1
                -artifact_prefix="$build/findings/$name-")
    [[ -n "${dict[$name]}" ]] && args+=(-dict="${dict[$name]}")
    mkdir -p "$build/corpus/$name"
    local rc=0
    "$build/bin/$name" "${args[@]}" "$build/corpus/$name" "${corpus[$name]}" \
        >"$build/logs/$name.log" 2>&1 || rc=$?
    echo "$rc" >"$build/logs/$name.rc"
}

echo "fuzz: ${#names[@]} targets, ${seconds} s each, two at a time"
running=0
for name in "${names[@]}"; do
    if ((running == 2)); then
        wait -n || true
        running=$((running - 1))
    fi
    run_target "$name" &
    running=$((running + 1))
done
wait

failed=0
printf '%-14s %12s %10s  %s\n' target executions exec/s result
for name in "${names[@]}"; do
    log="$build/logs/$name.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    if [[ "$(cat "$build/logs/$name.rc")" == 0 ]]; then
        result=ok
    else
        result="FAILED (log: $log)"
        failed=1
    fi
    printf '%-14s %12s %10s  %s\n' "$name" "${runs:-?}" "${rate:-?}" "$result"
done
for name in "${names[@]}"; do
    if [[ "$(cat "$build/logs/$name.rc")" != 0 ]]; then
        echo "== $name"
        grep -E -A12 '^\*\*\* property failed|ERROR: |runtime error' "$build/logs/$name.log" | head -40 || tail -20 "$build/logs/$name.log"
    fi
done
echo "fuzz: $((SECONDS - started)) s in all"
if ((failed)); then
    echo "fuzz: a target failed; its input is in $build/findings/" >&2
    exit 1
fi
echo "${#names[@]} passed, 0 failed"
