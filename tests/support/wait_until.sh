# Sourced by the test scripts (POSIX sh and bash).
#
# wait_until SECONDS COMMAND [ARGUMENTS...]: runs COMMAND every tenth of a second until it
# succeeds (returns 0) or SECONDS have passed (returns 1). The bound is measured in time, not in
# tries, since each try may take long on a loaded machine; it is there so that a fault ends the
# test, never to pace it, so give it room: it costs nothing when all goes well.
wait_until() {
    wait_until_end=$(($(date +%s) + $1))
    shift
    until "$@"; do
        [ "$(date +%s)" -lt "$wait_until_end" ] || return 1
        sleep 0.1
    done
}
