#!/usr/bin/env bash
# Installs a build folder into a temporary prefix and builds two consumers against the installed
# CMake package alone (nothing of the build tree is on their paths), neither of which sets a C++
# standard: examples/dewpoint_table, a program, and shared_consumer/, a shared library (as a
# Python module is one) with a program that loads it. Runs both.
#
#   installed_package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
    { cat "$work/install.log"; exit 1; }
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

# consume NAME SOURCE_FOLDER: configures and builds it in $work/NAME.
consume() {
    cmake -S "$2" -B "$work/$1" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
        -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$work/$1-configure.log" ||
        { cat "$work/$1-configure.log"; exit 1; }
    cmake --build "$work/$1" >"$work/$1-build.log" || { cat "$work/$1-build.log"; exit 1; }
    # The standard comes from the package's targets, not from the consumer.
    grep -q -- '-std=[a-z+]*20' "$work/$1/compile_commands.json" ||
        { echo "library: $1 is not compiled as C++20"; exit 1; }
}

consume example "$source/examples/dewpoint_table"
out=$("$work/example/dewpoint_table")
echo "$out"
# The installed tables and logic: 52.50 %RH for a dewpoint of 10 degC at 20 degC, through the
# texts and through the numbers, and the calculator's own message for a dewpoint above the
# temperature, once each way.
grep -Eq '^ +10  52\.50$' <<<"$out" || { echo "library: unexpected table"; exit 1; }
grep -Eq '^ +10  52\.50[0-9]*  52\.50$' <<<"$out" || { echo "library: unexpected numbers"; exit 1; }
[[ $(grep -c 'Dewpoint value is greater than temperature' <<<"$out") == 2 ]] ||
    { echo "library: no message for a dewpoint above the temperature"; exit 1; }

consume shared "$here/shared_consumer"
shared=$("$work/shared/shared_consumer")
[[ $shared == "52.50" ]] || { echo "library: the shared library gives $shared"; exit 1; }
echo "library: a program and a shared library build and run against the installed package"
