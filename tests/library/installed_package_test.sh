#!/usr/bin/env bash
# Installs a build folder into a temporary prefix and builds two consumers against the installed
# CMake package alone (nothing of the build tree is on their paths), neither of which sets a C++
# standard: examples/dewpoint_table, a program, and shared_consumer/, a shared library (as a
# Python module is one) with a program that loads it. Runs both. With PYTHON, the interpreter the
# Python package was built for, a fresh one imports the installed package with nothing but its
# folder on the path and converts with the installed tables, found from the package's folder.
#
#   installed_package_test.sh BUILD_DIR SOURCE_DIR [PYTHON]
set -euo pipefail
build=$1
source=$2
python=${3:-}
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

if [[ -n $python ]]; then
    packages=$(cd "$work/prefix" && ls -d lib/python3*/dist-packages)
    out=$(cd "$work" && env -u HYGROCONV_DATA_DIR \
        "$python" -I -c 'import sys; sys.path.insert(0, sys.argv[1])
import hygro, hygro.dask, hygro._command
print(hygro.Tables().folder)
print("%.2f" % hygro.rh(10, 20, unit="C")["rh_over_water_pct"][()])' "$work/prefix/$packages")
    [[ $out == "$work/prefix/share/hygrocalc"$'\n'"52.50" ]] ||
        { echo "library: the installed Python package gives: $out"; exit 1; }
    echo "library: the installed Python package imports and finds the installed tables"
fi
