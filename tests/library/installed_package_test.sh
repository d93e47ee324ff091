#!/usr/bin/env bash
# Installs a build folder into a temporary prefix, builds examples/dewpoint_table against the
# installed CMake package alone (nothing of the build tree is on its paths) and runs it.
#
#   installed_package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
    { cat "$work/install.log"; exit 1; }
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$source/examples/dewpoint_table" -B "$work/example" "${generator[@]}" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$work/prefix" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$work/configure.log" ||
    { cat "$work/configure.log"; exit 1; }
cmake --build "$work/example" >"$work/build.log" || { cat "$work/build.log"; exit 1; }
out=$("$work/example/dewpoint_table")
echo "$out"
# The installed tables and logic: 52.50 %RH for a dewpoint of 10 degC at 20 degC, and the
# calculator's own message for a dewpoint above the temperature.
grep -Eq '^ +10  52\.50$' <<<"$out" || { echo "library: unexpected table"; exit 1; }
grep -q 'Dewpoint value is greater than temperature' <<<"$out" ||
    { echo "library: no message for a dewpoint above the temperature"; exit 1; }
echo "library: the example builds and runs against the installed package"
