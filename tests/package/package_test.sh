#!/usr/bin/env bash
# Builds the Debian packages from a build folder with cpack and checks each as a Debian user
# meets it: its name, control fields and computed Depends (nothing of Qt or X for hygroconv),
# what it must and must not hold, lintian (pedantic, with info and experimental tags: any tag
# that the package's overrides do not name fails) and hardening-check on its programs. Then it
# unpacks them all into one temporary folder (nothing is installed on the machine) and uses them
# from there: hygroconv converts with the tables of its package, hygrocalc answers --version with
# no display, bash-completion loads hygroconv's completion from the unpacked tree,
# examples/dewpoint_table builds against the unpacked CMake package and a one-file program with
# pkg-config, and the program starts once in a private X server, finds its data files and shows
# its main window without a "Data file not found" message. With PYTHON, the interpreter the
# Python package was built for, python3-hygro is checked too and imported from the unpacked tree,
# where it finds the tables of the unpacked hygroconv. Exits 77 (skipped) when a tool is missing.
#
#   package_test.sh BUILD_DIR SOURCE_DIR APP_ID VERSION ICON_SIZES [PYTHON]
#
# ICON_SIZES lists the icons' pixel sizes, separated by commas.
set -uo pipefail
. "$(dirname "$0")/../support/wait_until.sh"
build=$1
source=$2
id=$3
version=$4
IFS=, read -r -a icon_sizes <<<"$5"
python=${6:-}
for tool in cpack cmake c++ dpkg-deb dpkg-shlibdeps lintian hardening-check pkg-config \
    appstreamcli xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "package: $tool is not installed"; exit 77; }
done
bash_completion=/usr/share/bash-completion/bash_completion
[[ -f $bash_completion ]] || { echo "package: bash-completion is not installed"; exit 77; }

if [[ -z "${PACKAGE_TEST_INNER:-}" ]]; then
    export PACKAGE_TEST_INNER=1
    exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$@"
fi

work=$(mktemp -d)
cleanup() {
    [[ -n "${pid:-}" ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "package: $*"
    exit 1
}
step() {  # NAME: starts a step, after printing how long the one before took
    local now
    now=$(date +%s%N)
    if [[ -n "${last:-}" ]]; then
        printf 'package: %-28s %6d ms\n' "$name" $(((now - last) / 1000000))
    fi
    last=$now
    name=$1
}
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)

step "cpack"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
packages=(hygroconv hygrocalc libhygro-dev)
[[ -n $python ]] && packages+=(python3-hygro)
found=$(cd "$work/out" && ls -- *.deb | sort | tr '\n' ' ')
wanted=$(for p in "${packages[@]}"; do echo "${p}_${version}_$arch.deb"; done | sort | tr '\n' ' ')
[[ "$found" == "$wanted" ]] || fail "expected the packages $wanted, found $found"

step "control fields and contents"
field() {  # PACKAGE FIELD
    dpkg-deb --field "$work/out/$1_${version}_$arch.deb" "$2"
}
contents() {  # PACKAGE: its files and links, one a line, without the leading ./
    dpkg-deb --fsys-tarfile "$work/out/$1_${version}_$arch.deb" | tar -t | sed -n 's|^\./||p' |
        grep -v '/$'
}
# check_package PACKAGE SECTION DEPENDS_PATTERN NOT_DEPENDS_PATTERN NOT_CONTENTS_PATTERN FILE...:
# the Depends field must match DEPENDS_PATTERN and not NOT_DEPENDS_PATTERN (extended regular
# expressions), every FILE must be in the package and no file may match NOT_CONTENTS_PATTERN.
check_package() {
    local package=$1 section=$2 depends_pattern=$3 not_depends=$4 not_contents=$5
    shift 5
    local depends files file
    [[ $(field "$package" Package) == "$package" ]] || fail "$package: wrong Package field"
    [[ $(field "$package" Architecture) == "$arch" ]] || fail "$package: not Architecture $arch"
    [[ $(field "$package" Section) == "$section" ]] || fail "$package: not in section $section"
    depends=$(field "$package" Depends)
    echo "package: $package Depends: $depends"
    grep -Eq -- "$depends_pattern" <<<"$depends" || fail "$package: Depends lacks $depends_pattern"
    ! grep -Eiq -- "$not_depends" <<<"$depends" || fail "$package: Depends has $not_depends"
    files=$(contents "$package")
    for file in "$@" "usr/share/doc/$package/copyright" "usr/share/doc/$package/changelog.gz"; do
        grep -Fxq -- "$file" <<<"$files" || fail "$package: $file is not in the package"
    done
    if grep -E -- "$not_contents" <<<"$files"; then
        fail "$package: holds what it must not (above)"
    fi
    echo "package: $package: $(wc -l <<<"$files") files, $(stat -c %s "$work/out/${package}_${version}_$arch.deb") bytes"
}
# dpkg-shlibdeps' versioned names of the libraries a program links, the C++ runtime among them.
libc='libc6 \(>= [^)]+\)'
libstdcxx='libstdc\+\+6 \(>= [^)]+\)$'
exact="\\(= ${version//./\\.}\\)"

check_package hygroconv science "^$libc.*$libstdcxx" 'qt|libx|libgl|wayland|fonts|cups|hygrocalc' \
    '^usr/bin/hygrocalc$|\.bmp$|^usr/include/|^usr/share/(applications|icons|metainfo)/' \
    usr/bin/hygroconv usr/share/hygrocalc/water.dat usr/share/hygrocalc/ice.dat \
    usr/share/man/man1/hygroconv.1.gz usr/share/bash-completion/completions/hygroconv

hygrocalc_files=(
    usr/bin/hygrocalc
    usr/share/hygrocalc/imp_prod_1.bmp
    "usr/share/applications/$id.desktop"
    "usr/share/metainfo/$id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$id.svg"
    usr/share/man/man1/hygrocalc.1.gz
)
for size in "${icon_sizes[@]}"; do
    hygrocalc_files+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
check_package hygrocalc science \
    "^hygroconv $exact, fonts-urw-base35, libcups2, $libc.*libqt6widgets6 \\(>= .*$libstdcxx" libhygro \
    '^usr/bin/hygroconv$|\.dat$|^usr/include/|\.a$|^usr/lib/|bash-completion' "${hygrocalc_files[@]}"

check_package libhygro-dev libdevel "^hygroconv $exact$" 'qt' \
    '^usr/bin/|_window\.h$|^usr/include/hygro/(ui|app|cli)/|\.so' \
    usr/include/hygro/core/vapour_tables.h usr/include/hygro/calculators/rh/rh_logic.h \
    usr/include/hygro/calculators/moisture/moisture_logic.h \
    usr/include/hygro/calculators/natgas/natgas_logic.h \
    "usr/lib/$multiarch/libhygro_core.a" "usr/lib/$multiarch/libhygro_rh.a" \
    "usr/lib/$multiarch/cmake/hygro/hygroConfig.cmake" "usr/lib/$multiarch/pkgconfig/hygro.pc"

if [[ -n $python ]]; then
    # The interpreter's version range and numpy's ABI as Debian's helpers write them, then the
    # libraries the module links.
    check_package python3-hygro python \
        "^hygroconv $exact, python3 \\(>= 3\\.[0-9]+~\\), python3 \\(<< 3\\.[0-9]+\\), python3-numpy \\(>= [^)]+\\), python3-numpy-abi[0-9]+, $libc.*$libstdcxx" \
        'pandas|dask|distributed|qt|hygrocalc' \
        '^usr/bin/|\.dat$|__pycache__|\.pyc$|^usr/include/' \
        usr/lib/python3/dist-packages/hygro/__init__.py usr/lib/python3/dist-packages/hygro/dask.py \
        usr/lib/python3/dist-packages/hygro/__main__.py usr/lib/python3/dist-packages/hygro/_command.py \
        usr/lib/python3/dist-packages/hygro/_layout.py
    contents python3-hygro | grep -Eq '^usr/lib/python3/dist-packages/hygro/_hygro\.cpython-[^/]*\.so$' ||
        fail "python3-hygro holds no compiled module"
    [[ $(field python3-hygro Recommends) == "python3-pandas" ]] || fail "python3-hygro: Recommends"
    [[ $(field python3-hygro Suggests) == "python3-dask, python3-distributed" ]] ||
        fail "python3-hygro: Suggests"
fi

step "lintian"
# Every level fails, the informational, pedantic and experimental tags too; what a package
# keeps on purpose is overridden in its lintian overrides, each with its reason, and an override
# that no longer matches is itself a tag. One override alone may go unused: lintian reads the
# calculators' "Invalide" in a program as a word only when the byte before that text is no
# letter or sign, and the linker puts there whatever it merges next to it (another text's end,
# or the last byte of a number), so a build that changes any text of the program may show the
# word or hide it.
lintian_out=$(lintian --pedantic --display-info --display-experimental --fail-on none \
    "$work"/out/*.deb) || fail "lintian did not run"
refused=$(grep -E '^[EWIPX]: ' <<<"$lintian_out" |
    grep -Ev '^[IW]: hygro(calc|conv): (unused|mismatched)-override spelling-error-in-binary Invalide Invalid ' ||
    true)
[[ -z $refused ]] || { echo "$refused"; fail "lintian refuses a package"; }

step "unpack"
root=$work/root
for package in "${packages[@]}"; do
    dpkg-deb -x "$work/out/${package}_${version}_$arch.deb" "$root" || fail "dpkg-deb -x $package failed"
done

step "hardening-check"
# Debian 12's own C start files carry no control-flow (CET) marking, so no program linked on it
# gets one and its dpkg-buildflags asks for none: that check is left out. Every other one must
# pass (PIE, stack protector, fortified functions, read-only relocations, immediate binding); the
# Python module, a shared library, has no PIE to check.
for program in "$root"/usr/bin/* "$root"/usr/lib/python3/dist-packages/hygro/*.so; do
    [[ -e $program ]] || continue
    report=$(hardening-check --nocfprotection "$program" 2>&1) ||
        { echo "$report"; fail "hardening-check refuses $(basename "$program")"; }
    echo "$report"
done

step "hygroconv"
out=$("$root/usr/bin/hygroconv" --version 2>&1) || fail "hygroconv --version failed: $out"
[[ "$out" == "hygroconv $version" ]] || fail "hygroconv --version says: $out"
# From another folder: the tables come from the package's usr/share/hygrocalc beside usr/bin.
out=$(cd "$work" && "$root/usr/bin/hygroconv" rh --unit C --dewpoint 10 --temperature 20 2>&1) ||
    fail "hygroconv rh failed: $out"
grep -Eq '^%RH over water +52\.50 %$' <<<"$out" || fail "hygroconv rh gave: $out"

if [[ -n $python ]]; then
    step "python3-hygro"
    # From another folder, with nothing else on the path: the tables come from the unpacked
    # hygroconv's usr/share/hygrocalc, found from the package's own folder.
    out=$(cd "$work" && env -u HYGROCONV_DATA_DIR PYTHONPATH="$root/usr/lib/python3/dist-packages" \
        "$python" -c 'import hygro; print(hygro.Tables().folder)
print("%.2f" % hygro.rh(10, 20, unit="C")["rh_over_water_pct"][()])' 2>&1) ||
        fail "python3-hygro does not import: $out"
    [[ "$out" == "$root/usr/share/hygrocalc"$'\n'"52.50" ]] || fail "python3-hygro gave: $out"
fi

step "hygrocalc without a display"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/hygrocalc" --version 2>&1) ||
    fail "hygrocalc --version failed: $out"
[[ "$out" == "hygrocalc $version" ]] || fail "hygrocalc --version says: $out"

step "completion from the package"
# bash-completion looks for a command's completion in bash-completion/completions under each
# folder of XDG_DATA_DIRS when the command is first completed.
out=$(XDG_DATA_DIRS=$root/usr/share bash --norc --noprofile -c '
    source "$1"
    __load_completion hygroconv || exit 1
    complete -p hygroconv' bash "$bash_completion" 2>&1) || fail "no completion for hygroconv: $out"
[[ "$out" == "complete -F _hygroconv hygroconv" ]] || fail "hygroconv's completion is: $out"

step "the CMake package"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$source/examples/dewpoint_table" -B "$work/example" "${generator[@]}" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$root/usr" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; fail "the example does not configure against the package"; }
cmake --build "$work/example" >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; fail "the example does not build against the package"; }
out=$("$work/example/dewpoint_table") || fail "the example failed: $out"
grep -Eq '^ +10  52\.50$' <<<"$out" || fail "the example printed: $out"

step "pkg-config"
export PKG_CONFIG_PATH=$root/usr/lib/$multiarch/pkgconfig
cflags=$(pkg-config --cflags hygro) && libs=$(pkg-config --libs hygro) &&
    tables=$(pkg-config --variable=tablesdir hygro) || fail "pkg-config does not know hygro"
[[ " $cflags " == *" -std=c++20 "* ]] || fail "hygro.pc's Cflags do not ask for C++20: $cflags"
[[ $(pkg-config --modversion hygro) == "$version" ]] || fail "hygro.pc names another version"
cat >"$work/consumer.cpp" <<'EOF'
#include <cstdio>

#include "calculators/rh/rh_logic.h"
#include "core/messenger.h"
#include "core/vapour_tables.h"

struct Printing final : hygro::Messenger {
    hygro::MessageAnswer show(const hygro::Message& message) override {
        std::puts(message.text.c_str());
        return message.defaultAnswer;
    }
};

int main() {
    hygro::VapourTables tables;
    if (!tables.LoadWaterTable(TABLES "/water.dat") || !tables.LoadIceTable(TABLES "/ice.dat"))
        return 2;
    hygro::rh::State state;
    state.units.Temperature = hygro::TempUnit::Celsius;
    Printing messenger;
    const auto results = hygro::rh::Go({"10", "20", "", "14.7"}, state, tables, messenger, '.');
    if (results) std::puts(results->RhWater.c_str());
    return results ? 0 : 1;
}
EOF
# No -std of its own: the C++20 the headers need comes from hygro.pc.
# shellcheck disable=SC2086
c++ $cflags -DTABLES="\"$tables\"" "$work/consumer.cpp" -o "$work/consumer" $libs \
    >"$work/consumer.log" 2>&1 || { cat "$work/consumer.log"; fail "the pkg-config consumer does not build"; }
out=$("$work/consumer") || fail "the pkg-config consumer failed: $out"
[[ "$out" == "52.50" ]] || fail "the pkg-config consumer printed: $out"

step "start the unpacked program"
# The real X server, never a Wayland session the caller may be in.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
# Started from an empty folder with nothing of the build tree in reach: the data must come from
# the unpacked usr/share/hygrocalc.
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && exec "$root/usr/bin/hygrocalc") >"$work/out.log" 2>&1 &
pid=$!
# Start-up reports a missing data file in a box titled "Error" before the main window shows.
settled() {  # a message box, the main window, or the program's end
    xdotool search --onlyvisible --name '^(Error|Ombrix Instruments Inc)$' >/dev/null 2>&1 ||
        ! kill -0 "$pid" 2>/dev/null
}
wait_until 60 settled
if xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1; then
    cat "$work/out.log"
    fail "the unpacked program did not find its data files"
fi
kill -0 "$pid" 2>/dev/null || { cat "$work/out.log"; fail "the unpacked program ended"; }
xdotool search --onlyvisible --name '^Ombrix Instruments Inc$' >/dev/null 2>&1 ||
    { cat "$work/out.log"; fail "the unpacked program showed no main window"; }
kill "$pid"
wait "$pid" 2>/dev/null
pid=

step "appstream"
grep -q "^Icon=$id\$" "$root/usr/share/applications/$id.desktop" || fail "desktop entry names another icon"
# The metadata, the desktop entry and the icons together, as the software centres read them.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree refuses the tree"
step "done"
echo "package: built, checked, accepted by lintian, unpacked, used and started"
