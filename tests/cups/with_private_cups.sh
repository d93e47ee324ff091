#!/bin/sh
# with_private_cups.sh CUPS_ROOT COMMAND [ARGUMENTS...]
#
# Runs COMMAND with a private print server: a cupsd of its own in a temporary folder, listening
# on a socket there only, whose one queue is that server's default printer and writes each job's
# document, as the server received it, into a folder of the server's own. The machine's print
# set-up is never touched: the server has its own configuration, programs, spool and state, and
# only COMMAND is told about it:
#   HYGRO_TEST_CUPS_SERVER   the server's socket
#   HYGRO_TEST_CUPS_PID      the server's process (tests stop, resume and kill it)
#   HYGRO_TEST_CUPS_OUT      the folder of printed documents, job_N.pdf for job N
#   HYGRO_TEST_CUPS_PRINTER  the queue's name
#
# CUPS_ROOT is the folder holding usr/sbin/cupsd, usr/lib/cups/daemon/cups-exec and
# usr/share/cups/mime: the cups-daemon package unpacked into the build folder, or / for an
# installed one. Only the server program comes from there; no backend, filter or driver of the
# machine is used. Exits with COMMAND's exit code; with 77 (skipped) when there is no cupsd.
# Run with --gtest_list_tests, COMMAND only lists its tests, without a server.
#
# The server and COMMAND die with this script, even when it is killed outright (parent-death
# signal); the folder is removed on every exit the script sees, and the test fixture's clean-up
# removes what a killed script leaves in the test folder.

set -u
. "$(dirname "$0")/../support/wait_until.sh"
# The server's files as a print service has them: cupsd refuses to run a backend from a folder
# that others may write, which the caller's umask could otherwise make.
umask 022

[ "$#" -ge 2 ] || { echo "usage: $0 CUPS_ROOT COMMAND [ARGUMENTS...]" >&2; exit 2; }
root=$(cd "$1" 2>/dev/null && pwd) || root=$1
shift
for argument in "$@"; do
    [ "$argument" = "--gtest_list_tests" ] && exec "$@"
done

skip() {
    echo "with_private_cups: $1; skipped" >&2
    exit 77
}
CUPSD=$root/usr/sbin/cupsd
EXEC=$root/usr/lib/cups/daemon/cups-exec
DATA=$root/usr/share/cups
[ -x "$CUPSD" ] || skip "no cupsd in $root (scripts/install-deps.sh --test fetches it)"
[ -x "$EXEC" ] || skip "no cups-exec in $root"
[ -f "$DATA/mime/mime.types" ] || skip "no mime.types in $root"
command -v setpriv >/dev/null || skip "setpriv is not installed"

# The socket's path must fit a socket address (108 bytes).
dir=$(mktemp -d "${TMPDIR:-/tmp}/hygro-cups.XXXXXX") || exit 1
if [ "${#dir}" -gt 90 ]; then
    rmdir "$dir"
    dir=$(mktemp -d /tmp/hygro-cups.XXXXXX) || exit 1
fi
pid=""
child=""
cleanup() {
    if [ -n "$child" ]; then
        kill "$child" 2>/dev/null
        wait "$child" 2>/dev/null
    fi
    if [ -n "$pid" ]; then
        kill -CONT "$pid" 2>/dev/null  # a test may have left it stopped
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

mkdir -p "$dir/spool" "$dir/cache" "$dir/log" "$dir/out" "$dir/bin/backend" "$dir/bin/daemon" \
    "$dir/bin/filter"
ln -s "$EXEC" "$dir/bin/daemon/cups-exec"

# The queue's device: each job's document lands in the folder the device URI names, complete
# before it takes its final name.
cat >"$dir/bin/backend/folder" <<'EOF'
#!/bin/sh
if [ "$#" -eq 0 ]; then
    echo 'file folder "Unknown" "Documents into a folder"'
    exit 0
fi
out=${DEVICE_URI#folder:}
if [ "$#" -ge 6 ]; then cat -- "$6"; else cat; fi >"$out/job_$1.part" || exit 1
mv "$out/job_$1.part" "$out/job_$1.pdf"
EOF
# The server runs a backend as root only when no one else may run it (and as the test's user
# when it is not root itself).
chmod 700 "$dir/bin/backend/folder"

# Everyone may do everything on this server: the tests refuse jobs, stop the queue and cancel
# jobs, as whatever user runs them.
cat >"$dir/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel warn
Browsing No
DefaultShared No
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
<Location />
  Order allow,deny
  Allow all
</Location>
EOF
cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir
ServerBin $dir/bin
DataDir $DATA
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir
TempDir $dir/spool
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
SystemGroup root $(id -gn)
EOF
# A raw queue: the document reaches the device as it was sent.
printer=TESTPDF
cat >"$dir/printers.conf" <<EOF
<DefaultPrinter $printer>
Info Documents into a folder
DeviceURI folder:$dir/out
State Idle
Accepting Yes
Shared No
</DefaultPrinter>
EOF

socket="$dir/cups.sock"
# The server's output goes to its log, so that it never holds the test runner's output open.
setpriv --pdeathsig KILL -- "$CUPSD" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" \
    </dev/null >"$dir/log/cupsd.out" 2>&1 &
pid=$!

# The server listens once it has read its configuration and its queue.
listening_or_ended() {
    [ -S "$socket" ] || ! kill -0 "$pid" 2>/dev/null
}
wait_until 60 listening_or_ended
if [ ! -S "$socket" ] || ! kill -0 "$pid" 2>/dev/null; then
    echo "with_private_cups: the private cupsd did not start" >&2
    cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null
    exit 1
fi

# A default named by the environment would override the server's own.
unset PRINTER LPDEST
# In the background, so that a signal reaches the traps at once rather than after the command.
HYGRO_TEST_CUPS_SERVER=$socket HYGRO_TEST_CUPS_PID=$pid HYGRO_TEST_CUPS_OUT=$dir/out \
    HYGRO_TEST_CUPS_PRINTER=$printer setpriv --pdeathsig KILL -- "$@" &
child=$!
wait "$child"
rc=$?
child=""
if [ "$rc" -ne 0 ] && [ "$rc" -ne 77 ]; then
    echo "with_private_cups: the private server's error log:" >&2
    cat "$dir/log/error_log" >&2 2>/dev/null
fi
exit "$rc"
