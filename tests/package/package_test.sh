#!/usr/bin/env bash
# Builds the Debian package from a build folder with cpack, checks it with lintian (an error or a
# warning fails), unpacks it into a temporary folder (nothing is installed on the machine), checks
# that the desktop's files are where the desktop looks for them, runs the unpacked hygroconv
# --version, and starts the unpacked program once in
# a private X server: it must find its data files beside itself, as installed, and show its main
# window without a "Data file not found" message. Exits 77 (skipped) when a tool is missing.
#
#   package_test.sh BUILD_DIR APP_ID VERSION ICON_SIZES
#
# ICON_SIZES lists the icons' pixel sizes, separated by commas.
set -uo pipefail
. "$(dirname "$0")/../support/wait_until.sh"
build=$1
id=$2
version=$3
IFS=, read -r -a icon_sizes <<<"$4"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian appstreamcli xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "package: $tool is not installed"; exit 77; }
done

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

step "cpack"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "expected one package, found: ${debs[*]}"
deb=${debs[0]}
[[ $(basename "$deb") == "hygrocalc_${version}_$(dpkg --print-architecture).deb" ]] ||
    fail "unexpected package name $(basename "$deb")"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

step "lintian"
# --fail-on: the default fails on errors only; a warning is a fault of the package too. The
# informational tags are listed for the log.
lintian --display-info --fail-on error,warning "$deb" ||
    fail "lintian refuses the package"

step "unpack"
root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
expected=(
    usr/bin/hygrocalc
    usr/share/hygrocalc/water.dat
    usr/share/hygrocalc/ice.dat
    usr/share/hygrocalc/imp_prod_1.bmp
    "usr/share/applications/$id.desktop"
    "usr/share/metainfo/$id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$id.svg"
    usr/share/man/man1/hygrocalc.1.gz
    usr/share/doc/hygrocalc/copyright
    usr/share/doc/hygrocalc/changelog.gz
)
for size in "${icon_sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
    [[ -e "$root/$file" ]] || fail "$file is not in the package"
done
grep -q "^Icon=$id\$" "$root/usr/share/applications/$id.desktop" || fail "desktop entry names another icon"
# The metadata, the desktop entry and the icons together, as the software centres read them.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree refuses the tree"

step "hygroconv"
[[ -x "$root/usr/bin/hygroconv" ]] || fail "hygroconv is not in the package"
out=$("$root/usr/bin/hygroconv" --version 2>&1) || fail "hygroconv --version failed: $out"
[[ "$out" == *"$version"* ]] || fail "hygroconv --version does not name $version: $out"
echo "package: hygroconv --version: $out"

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
step "done"
echo "package: built, accepted by lintian, unpacked and started"
