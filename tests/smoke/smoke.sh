#!/usr/bin/env bash
# Starts the real program in an X server, finds its main window by caption, opens the
# relative-humidity calculator through the menu with real key presses, presses Enter on GO with
# no inputs and expects the "Input Error" message, then closes the program through the window
# manager and expects a clean exit. Exits 77 (skipped) when the X tools are not installed.
#
#   smoke.sh PROGRAM
set -uo pipefail
program=$1
for tool in xvfb-run xdotool openbox; do
    command -v "$tool" >/dev/null || { echo "smoke: $tool is not installed"; exit 77; }
done

if [[ -z "${SMOKE_INNER:-}" ]]; then
    export SMOKE_INNER=1
    exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$program"
fi

unset QT_QPA_PLATFORM
source "$(dirname "$0")/../support/window_manager.sh" smoke
# Started from another directory: the program must find its data files itself.
(cd "$work" && exec "$program") >"$work/out.log" 2>&1 &
pid=$!

find_window() {  # NAME [TENTHS]: waits up to TENTHS/10 s (20 s) for a window with that caption
    local id
    for _ in $(seq "${2:-200}"); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

fail() {
    echo "smoke: $*"
    cat "$work/out.log"
    kill -0 "$pid" 2>/dev/null || echo "smoke: the program is not running"
    echo "smoke: windows on the display:"
    xdotool search --name . getwindowname %@ 2>&1 | head -n 5
    exit 1
}

main=$(find_window "Ombrix Instruments Inc") || fail "main window not found"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus --sync "$main"
sleep 0.3
xdotool key --delay 150 alt+c r
# GO has the focus in the new window; on a slow machine the window may take a moment to open.
box=
for _ in $(seq 20); do
    xdotool key Return
    box=$(find_window "Input Error" 10) && break
done
[[ -n "$box" ]] || fail "no Input Error message after GO in the RH window"
xdotool key Return
sleep 0.3
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key alt+F4
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not close"
wait "$pid"
rc=$?
pid=
[[ $rc -eq 0 ]] || fail "the program exited with $rc"
echo "smoke: main window found, RH opened from the menu, Input Error seen ($box), closed cleanly"
