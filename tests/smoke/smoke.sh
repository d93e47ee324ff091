#!/usr/bin/env bash
# Starts the real program in an X server, finds its main window by caption, opens the
# relative-humidity calculator through the menu with real key presses, presses Enter on GO with
# no inputs and expects the "Input Error" message, then closes the program through the window
# manager and expects a clean exit. Exits 77 (skipped) when the X tools are not installed.
#
#   smoke.sh PROGRAM
set -uo pipefail
program=$1
. "$(dirname "$0")/../support/wait_until.sh"
for tool in xvfb-run xdotool openbox; do
    command -v "$tool" >/dev/null || { echo "smoke: $tool is not installed"; exit 77; }
done

if [[ -z "${SMOKE_INNER:-}" ]]; then
    export SMOKE_INNER=1
    exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$program"
fi

source "$(dirname "$0")/../support/window_manager.sh" smoke
# Started from another directory: the program must find its data files itself.
(cd "$work" && exec "$program") >"$work/out.log" 2>&1 &
pid=$!

visible() {  # NAME: the first visible window with that caption, if there is one
    [[ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)" ]]
}
find_window() {  # NAME [SECONDS]: waits up to SECONDS (60) for a window with that caption
    wait_until "${2:-60}" visible "$1" &&
        xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}
focused() {  # WINDOW: whether the keyboard's focus is in that window
    [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]
}
hidden() {  # NAME: no visible window with that caption
    ! visible "$1"
}
ended() {  # the program is no longer running
    ! kill -0 "$pid" 2>/dev/null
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
# Keys go where the focus is: the menu's keys wait for it. While the menu is open, the program
# gives it every key, also one that arrived before it opened.
wait_until 30 focused "$main" || fail "the main window did not get the keyboard's focus"
xdotool key --delay 150 alt+c r
# GO has the focus in the new window; on a slow machine the window may take a moment to open, so
# Enter goes again until the message comes (an Enter that meets the message closes it, and the
# next one brings it back).
box=
end=$((SECONDS + 60))
while [[ -z "$box" ]] && ((SECONDS < end)); do
    xdotool key Return
    box=$(find_window "Input Error" 2)
done
[[ -n "$box" ]] || fail "no Input Error message after GO in the RH window"
xdotool key Return
wait_until 30 hidden "Input Error" || fail "the Input Error message did not close"
xdotool windowactivate --sync "$main" >/dev/null 2>&1
wait_until 30 focused "$main" || fail "the main window did not get the focus back"
xdotool key alt+F4
wait_until 60 ended || fail "the program did not close"
wait "$pid"
rc=$?
pid=
[[ $rc -eq 0 ]] || fail "the program exited with $rc"
echo "smoke: main window found, RH opened from the menu, Input Error seen ($box), closed cleanly"
