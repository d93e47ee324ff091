#!/usr/bin/env bash
# Takes the README's pictures of the three calculators from the real program: each in its own run
# in a private X server, opened from the menu and given real values with real key presses, then
# the main window as it shows on the screen (without a window manager's frame). Redo them when a
# window changes:
#
#   tools/screenshots.sh BUILD_DIR [OUTPUT_DIR]
#
# BUILD_DIR holds a build of the program and of tools/grab_window; OUTPUT_DIR is docs/ unless
# given. Needs xvfb-run and xdotool (scripts/install-deps.sh --test installs them).
set -euo pipefail
build=$(cd "$1" && pwd)
out=${2:-$(dirname "$0")/../docs}
mkdir -p "$out"
out=$(cd "$out" && pwd)
program=$build/bin/hygrocalc
grab=$build/tools/grab_window
for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "screenshots: $tool is not installed" >&2; exit 1; }
done
[[ -x "$program" && -x "$grab" ]] || { echo "screenshots: build hygrocalc and grab_window first" >&2; exit 1; }

if [[ -z "${SCREENSHOTS_INNER:-}" ]]; then
    export SCREENSHOTS_INNER=1
    exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$build" "$out"
fi

unset QT_QPA_PLATFORM QT_SCALE_FACTOR
export LC_ALL=C.UTF-8  # the decimal point, as in the README's text
work=$(mktemp -d)
trap '[[ -n "${pid:-}" ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

find_window() {  # CAPTION: the window's id, waiting up to 20 s for it
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "screenshots: no window \"$1\"" >&2
    return 1
}

# shoot NAME WIDTH HEIGHT KEYS...: starts the program, sizes its main window so the calculator
# fits, sends the key groups (each an xdotool key or type command line), and grabs the window.
shoot() {
    local name=$1 width=$2 height=$3
    shift 3
    (cd "$work" && exec "$program") >"$work/$name.log" 2>&1 &
    pid=$!
    local main
    main=$(find_window "Ombrix Instruments Inc")
    xdotool windowsize --sync "$main" "$width" "$height"
    xdotool windowfocus --sync "$main"
    sleep 0.3
    local keys
    for keys in "$@"; do
        # Word splitting is wanted: each group is an xdotool command line.
        # shellcheck disable=SC2086
        xdotool $keys
        sleep 0.2
    done
    sleep 0.5
    "$grab" "$main" "$out/$name.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    echo "screenshots: $out/$name.png ($(stat -c %s "$out/$name.png") bytes)"
}

# Relative humidity: dewpoint 14 degF and temperature 68 degF at atmospheric pressure.
shoot calculator-rh 540 345 \
    "key --delay 150 alt+c r" "key Tab" "type 14" "key Tab" "type 68" "key Return"
# Moisture content: a dewpoint of -40 degF in air at 14.7 psia.
shoot calculator-moisture 490 300 \
    "key --delay 150 alt+c m" "type -- -40" "key Return"
# Natural gas: a water dewpoint of 32 degF at 500 psig (the pressure list, 19 entries down).
shoot calculator-natural-gas 475 400 \
    "key --delay 150 alt+c n" "type 32" "key --delay 30 Tab Tab Tab Tab Tab Tab Tab" \
    "key --delay 30 $(printf 'Down %.0s' $(seq 19))" "key shift+Tab shift+Tab" "key space"
