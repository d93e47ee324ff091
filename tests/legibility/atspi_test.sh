#!/usr/bin/env bash
# Starts the real program in an X server with the accessibility bus of a private session bus and
# reads it from the bus as a screen reader does (atspi_read.py). Exits 77 (skipped) when the X
# server, the session bus, the accessibility bus or the Python bindings are not installed.
#
#   atspi_test.sh PROGRAM
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/wait_until.sh"
program=$(realpath "$1")
python=/usr/bin/python3  # the system's, with the system's bindings
launcher=/usr/libexec/at-spi-bus-launcher
if [[ -z "${ATSPI_INNER:-}" ]]; then
    for tool in xvfb-run dbus-run-session "$launcher" "$python"; do
        command -v "$tool" >/dev/null || { echo "atspi: $tool is not installed"; exit 77; }
    done
    # A home and a session folder of the test's own: the accessibility libraries, the settings
    # they read and the bus launcher keep their caches and sockets there, not in the caller's.
    work=$(mktemp -d)
    # The bus's socket lies in the session folder, and a socket's path must fit 108 bytes.
    if ((${#work} > 60)); then
        rmdir "$work"
        work=$(mktemp -d /tmp/hygro-atspi.XXXXXX) || exit 1
    fi
    mkdir -m 700 "$work/home" "$work/runtime"
    export ATSPI_WORK=$work HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
    unset XDG_CACHE_HOME XDG_CONFIG_HOME XDG_DATA_HOME
    "$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
        2>/dev/null || { rm -rf "$work"; echo "atspi: the Atspi bindings are not installed"; exit 77; }
    export ATSPI_INNER=1
    exec xvfb-run -a -s '-screen 0 1024x768x24' dbus-run-session -- "$0" "$program"
fi

# The real X server, never a Wayland session the caller may be in.
unset QT_SCALE_FACTOR WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
work=$ATSPI_WORK
cleanup() {
    [[ -n "${pid:-}" ]] && kill "$pid" 2>/dev/null
    [[ -n "${bus:-}" ]] && kill "$bus" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

"$launcher" --launch-immediately >"$work/bus.log" 2>&1 &
bus=$!
# The bus launcher publishes the accessibility bus's address on the session bus.
published() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1
}
wait_until 60 published || { echo "atspi: no accessibility bus"; cat "$work/bus.log"; exit 1; }
(cd "$work" && exec "$program") >"$work/out.log" 2>&1 &
pid=$!

timeout 120 "$python" "$here/atspi_read.py"
rc=$?
if [[ $rc -ne 0 ]]; then
    echo "atspi: the program's output:"
    cat "$work/out.log"
fi
exit $rc
