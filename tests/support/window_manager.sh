# Sourced by the script tests that run the real program in an X server with a window manager:
# a working folder of the test's own, removed at exit together with the processes the test
# started ($pid, the program; $wm, the window manager), and openbox managing the screen.
#
#   source window_manager.sh NAME    (NAME prefixes the messages)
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
for _ in $(seq 200); do
    [[ -e "$work/wm-ready" ]] && break
    sleep 0.1
done
[[ -e "$work/wm-ready" ]] || { echo "$1: the window manager did not start"; cat "$work/wm.log"; exit 1; }
