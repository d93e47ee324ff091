#!/bin/sh
# server_dies_with_script.sh WITH_PRIVATE_CUPS CUPS_ROOT
#
# Kills with_private_cups.sh outright (SIGKILL, no trap runs) while its command runs, and expects
# its cupsd and its command to end with it rather than live on. Exits 77 (skipped) where the
# script itself skips.
set -u
. "$(dirname "$0")/../support/wait_until.sh"
script=$1
root=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/server-dies.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

sh "$script" "$root" sh -c "echo \$HYGRO_TEST_CUPS_PID >'$work/server'; echo \$\$ >'$work/command'; exec sleep 60" &
wrapper=$!
# Longer than the script waits for its server.
started_or_ended() {
    [ -s "$work/command" ] || ! kill -0 "$wrapper" 2>/dev/null
}
wait_until 90 started_or_ended
if [ ! -s "$work/command" ]; then
    if ! kill -0 "$wrapper" 2>/dev/null; then
        wait "$wrapper"
        rc=$?
        [ "$rc" -eq 77 ] && exit 77
        echo "server_dies_with_script: with_private_cups.sh ended with $rc"
        exit 1
    fi
    echo "server_dies_with_script: the command did not start"
    kill -KILL "$wrapper"
    exit 1
fi
server=$(cat "$work/server")
command=$(cat "$work/command")
kill -KILL "$wrapper"
wait "$wrapper" 2>/dev/null

both_ended() {
    ! kill -0 "$server" 2>/dev/null && ! kill -0 "$command" 2>/dev/null
}
wait_until 30 both_ended && exit 0
kill -0 "$server" 2>/dev/null && echo "server_dies_with_script: cupsd $server outlived its script"
kill -0 "$command" 2>/dev/null && echo "server_dies_with_script: the command $command outlived its script"
kill -KILL "$server" "$command" 2>/dev/null
exit 1
