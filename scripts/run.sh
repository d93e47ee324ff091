#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHYGRO_TESTS=OFF -DHYGRO_BENCH=OFF >/dev/null
cmake --build "$root/build" --target hygrocalc
exec "$root/build/bin/hygrocalc"
