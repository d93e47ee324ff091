#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs the whole test
# suite; then builds it again with the address and undefined-behaviour sanitizers and runs it
# there too, with LeakSanitizer on (tests/lsan.supp lists the system libraries' own leaks); then
# runs the fuzz targets for a bounded time each (scripts/fuzz.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/jobs.sh"
"$root/scripts/install-deps.sh" --test

run_suite() {
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" -G Ninja -DHYGRO_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300
}

echo "== build and tests"
run_suite "$root/build-test" -DCMAKE_BUILD_TYPE=Release
echo "== build and tests with sanitizers (and leak checks)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0 \
    run_suite "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DHYGRO_SANITIZE=ON -DHYGRO_BENCH=OFF \
        -DHYGRO_PYTHON=OFF
echo "== fuzz targets"
"$root/scripts/fuzz.sh"
