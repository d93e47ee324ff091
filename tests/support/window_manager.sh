# Sourced by the script tests that run the real program in an X server with a window manager:
# a working folder of the test's own, removed at exit together with the processes the test
# started ($pid, the program; $wm, the window manager), openbox managing the screen, and the
# program's windows on that X server, never on a Wayland session the caller may be in.
#
#   source window_manager.sh NAME    (NAME prefixes the messages)
source "$(dirname "${BASH_SOURCE[0]}")/wait_until.sh"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
work=$(mktemp -d)
cleanup() {
    [[ -n "${pid:-}" ]] && kill "$pid" 2>/dev/null
    [[ -n "${wm:-}" ]] && kill "$wm" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Openbox runs its start-up command once it manages the screen; the program starts after that.
HOME=$work openbox --startup "touch $work/wm-ready" >"$work/wm.log" 2>&1 &
wm=$!
wait_until 60 test -e "$work/wm-ready" ||
    { echo "$1: the window manager did not start"; cat "$work/wm.log"; exit 1; }
