#!/bin/sh
# with_private_cups.sh COMMAND [ARGUMENTS...]
#
# Runs COMMAND with a private print server: a cupsd of its own in a temporary folder, listening
# on a socket there only, whose one queue (a PDF printer) is that server's default printer. The
# machine's own print set-up is never touched: the server has its own configuration, spool and
# state, and only COMMAND is told about its socket, through HYGRO_TEST_CUPS_SERVER. The folder
# where the PDF printer writes its files is given in HYGRO_TEST_CUPS_PDF_DIR, and the tag its first
# job's file name carries in HYGRO_TEST_CUPS_JOB_TAG.
#
# Exits with COMMAND's exit code; with 77 (skipped) when cupsd or the PDF printer's backend is
# not installed. The server is stopped and its folder removed on every exit.

set -u

skip() {
    echo "with_private_cups: $1; skipped" >&2
    exit 77
}

find_tool() {
    for candidate in "$(command -v "$1" 2>/dev/null)" "/usr/sbin/$1" "/usr/bin/$1"; do
        if [ -n "$candidate" ] && [ -x "$candidate" ]; then
            echo "$candidate"
            return 0
        fi
    done
    return 1
}

[ "$#" -ge 1 ] || { echo "usage: $0 COMMAND [ARGUMENTS...]" >&2; exit 2; }

CUPSD=$(find_tool cupsd) || skip "cupsd is not installed"
LPADMIN=$(find_tool lpadmin) || skip "lpadmin is not installed"
LPSTAT=$(find_tool lpstat) || skip "lpstat is not installed"
BACKEND=/usr/lib/cups/backend/cups-pdf
PPD=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -e "$BACKEND" ] || skip "the cups-pdf backend is not installed"
[ -e "$PPD" ] || skip "the cups-pdf printer description is not installed"

dir=$(mktemp -d "${TMPDIR:-/tmp}/hygro-cups.XXXXXX") || exit 1
pid=""
child=""
made_out=""
cleanup() {
    if [ -n "$child" ]; then
        kill "$child" 2>/dev/null
        wait "$child" 2>/dev/null
    fi
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    rm -rf "$dir"
    [ -z "$made_out" ] || rmdir "$made_out" 2>/dev/null
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

mkdir -p "$dir/spool" "$dir/cache" "$dir/log"
cat >"$dir/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel warn
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
EOF
cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir
TempDir $dir/spool
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
EOF

# The PDF printer names its files after the job number, and every fresh server starts at 1: two
# runs at the same time would write the same file. Each server starts numbering where no other does.
first_job=$(( ($$ % 30000) * 1000 + 1 ))
printf '# Job cache file for CUPS\nNextJobId %d\n' "$first_job" >"$dir/cache/job.cache"

socket="$dir/cups.sock"
"$CUPSD" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" &
pid=$!

# The client tools talk to this server only; a default named by the environment would
# override the server's own.
unset PRINTER LPDEST
tries=0
until CUPS_SERVER="$socket" "$LPSTAT" -r 2>/dev/null | grep -q 'is running'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 300 ] || ! kill -0 "$pid" 2>/dev/null; then
        echo "with_private_cups: the private cupsd did not start" >&2
        cat "$dir/log/error_log" >&2 2>/dev/null
        exit 1
    fi
    sleep 0.1
done

# Only the pdftocairo renderer keeps the page's text extractable.
if ! CUPS_SERVER="$socket" "$LPADMIN" -p TESTPDF -E -v cups-pdf:/ \
        -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -o pdftops-renderer-default=pdftocairo 2>/dev/null ||
    ! CUPS_SERVER="$socket" "$LPADMIN" -d TESTPDF; then
    echo "with_private_cups: could not set up the PDF queue" >&2
    cat "$dir/log/error_log" >&2 2>/dev/null
    exit 1
fi

# The PDF printer writes where its (machine-wide) configuration says, by default ${HOME}/PDF of
# the user who prints; the test looks there for the file its own job produced.
home=$(getent passwd "$(id -un)" | cut -d: -f6)
[ -n "$home" ] || home=$HOME
out=$(sed -n 's/^[[:space:]]*Out[[:space:]]\{1,\}//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)
[ -n "$out" ] || out='${HOME}/PDF'
out=$(printf '%s\n' "$out" | sed "s|\${HOME}|$home|g; s|\${USER}|$(id -un)|g")

# A folder the PDF printer makes for this run goes again with the server, if it is left empty.
[ -d "$out" ] || made_out=$out

# In the background, so that a signal reaches the traps at once rather than after the command.
HYGRO_TEST_CUPS_SERVER="$socket" HYGRO_TEST_CUPS_PDF_DIR="$out" HYGRO_TEST_CUPS_JOB_TAG="job_$first_job." \
    "$@" &
child=$!
wait "$child"
rc=$?
child=""
if [ "$rc" -ne 0 ] && [ "$rc" -ne 77 ]; then
    echo "with_private_cups: the private server's error log:" >&2
    cat "$dir/log/error_log" >&2 2>/dev/null
fi
exit "$rc"
