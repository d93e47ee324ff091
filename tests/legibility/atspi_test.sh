#!/usr/bin/env bash
# Starts the real program in an X server with the accessibility bus of a private session bus and
# reads it from the bus as a screen reader does (atspi_read.py). Exits 77 (skipped) when the X
# server, the session bus, the accessibility bus or the Python bindings are not installed.
#
#   atspi_test.sh PROGRAM
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
python=/usr/bin/python3  # the system's, with the system's bindings
launcher=/usr/libexec/at-spi-bus-launcher
if [[ -z "${ATSPI_INNER:-}" ]]; then
    for tool in xvfb-run dbus-run-session "$launcher" "$python"; do
        command -v "$tool" >/dev/null || { echo "atspi: $tool is not installed"; exit 77; }
    done
    "$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
        2>/dev/null || { echo "atspi: the Atspi bindings are not installed"; exit 77; }
    export ATSPI_INNER=1
    exec xvfb-run -a -s '-screen 0 1024x768x24' dbus-run-session -- "$0" "$program"
fi

unset QT_QPA_PLATFORM QT_SCALE_FACTOR
export LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
work=$(mktemp -d)
cleanup() {
    [[ -n "${pid:-}" ]] && kill "$pid" 2>/dev/null
    [[ -n "${bus:-}" ]] && kill "$bus" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

"$launcher" --launch-immediately >"$work/bus.log" 2>&1 &
bus=$!
# The bus launcher publishes the accessibility bus's address on the session bus.
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done
(cd "$work" && exec "$program") >"$work/out.log" 2>&1 &
pid=$!

timeout 120 "$python" "$here/atspi_read.py"
rc=$?
if [[ $rc -ne 0 ]]; then
    echo "atspi: the program's output:"
    cat "$work/out.log"
fi
exit $rc
