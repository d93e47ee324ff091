#!/usr/bin/env bash
# The main window on a 1366 x 768 screen with a window manager. At QT_SCALE_FACTOR=2 the layout's
# size with its frame is taller than the screen: the window keeps its place across and its width,
# moves up, and gives up only the height that still does not fit, so frame and all stay on the
# screen. At scale 1 it has the layout's place and size. Exits 77 (skipped) when the X tools are
# not installed.
#
#   hidpi.sh PROGRAM
set -uo pipefail
program=$1
for tool in xvfb-run xdotool openbox xwininfo xprop; do
    command -v "$tool" >/dev/null || { echo "hidpi: $tool is not installed"; exit 77; }
done

if [[ -z "${HIDPI_INNER:-}" ]]; then
    export HIDPI_INNER=1
    exec xvfb-run -a -s '-screen 0 1366x768x24' "$0" "$program"
fi

unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI
source "$(dirname "$0")/../support/window_manager.sh" hidpi

# The main window's client area and frame: "x y width height left right top bottom", in pixels.
geometry() {
    local info extents
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ,)
    [[ -n "$extents" ]] || return 1
    echo "$(awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                 /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}' <<<"$info") $extents"
}

# Whether CHECK holds for the main window's geometry now; keeps the geometry seen in $last.
holds() {  # CHECK
    local main g
    main=$(xdotool search --onlyvisible --name '^Ombrix Instruments Inc$' 2>/dev/null | head -n 1)
    [[ -n "$main" ]] && g=$(geometry "$main") || return 1
    last=$g
    $1 $g
}

# SCALE CHECK: starts the program at that scale and waits up to 60 s for CHECK (a function of
# the geometry's eight numbers) to hold.
run() {
    local scale=$1 check=$2 last="no window" held=
    QT_SCALE_FACTOR=$scale "$program" >"$work/out.log" 2>&1 &
    pid=$!
    wait_until 60 holds "$check" && held=1
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
    echo "hidpi: at scale $scale: $last (client x y width height, frame left right top bottom)"
    [[ -n "$held" ]] || { cat "$work/out.log"; return 1; }
}

# The layout: the client area (below the menu bar) from (270, 1860) twips, 8430 twips wide and
# 5415 high: 18, 124, 562 and 361 pixels at scale 1.
at_layout() {  # x y w h l r t b
    ((${1} == 18 && ${3} == 562 && ${2} + ${4} == 124 + 361))
}
# At scale 2 the layout's client area is 1124 pixels wide from x 36 and ends 970 pixels down.
on_screen() {  # x y w h l r t b
    local x=$1 y=$2 w=$3 h=$4 l=$5 r=$6 t=$7 b=$8
    ((x - l >= 0 && y - t >= 0 && x + w + r <= 1366 && y + h + b <= 768)) || return 1
    # Only the height gives way, and no more than the frame needs (one logical pixel each way
    # for rounding at scale 2).
    ((x == 36 && w == 1124 && h >= 768 - t - b - 4))
}

run 1 at_layout || exit 1
run 2 on_screen || exit 1
