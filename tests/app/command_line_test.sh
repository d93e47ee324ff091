#!/usr/bin/env bash
# hygrocalc's command line as a user meets it: --help and --version answer on standard output
# and exit 0 with no display at all (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset), also
# beside the toolkit's own options; an option or argument it does not take is refused on standard
# error with exit status 1, under the offscreen platform, before any window opens; with no display
# and no option it says that it needs one.
#
#   command_line_test.sh HYGROCALC VERSION
program=$1
version=$2
failures=0

# expect NAME DISPLAY STATUS STDOUT STDERR -- ARG...: runs the program with ARGs, without a
# display (DISPLAY "none") or under the offscreen platform ("offscreen"), and compares its exit
# status and its whole standard output and standard error (bash patterns).
expect() {
    local name=$1 display=$2 status=$3 out_pattern=$4 err_pattern=$5
    shift 6
    local environment=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
    [[ $display == offscreen ]] && environment+=(QT_QPA_PLATFORM=offscreen)
    local out err rc
    out=$(timeout 60 "${environment[@]}" "$program" "$@" 2>"$work/err")
    rc=$?
    err=$(<"$work/err")
    # shellcheck disable=SC2053
    if [[ $rc -ne $status || $out != $out_pattern || $err != $err_pattern ]]; then
        echo "command line: $name: exit $rc (expected $status)"
        echo "  stdout: $out"
        echo "  stderr: $err"
        failures=$((failures + 1))
    fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
usage="Usage: *hygrocalc [[]options[]]
Hygrometry calculator for the water content of gases.

Options:
  -h, --help     Displays help on commandline options.
  -v, --version  Displays version information."

expect "--version" none 0 "hygrocalc $version" "" -- --version
expect "-v" none 0 "hygrocalc $version" "" -- -v
expect "--help" none 0 "$usage" "" -- --help
expect "-h" none 0 "$usage" "" -- -h
expect "--help beside the toolkit's options" none 0 "$usage" "" -- -platform xcb -style fusion --help
expect "-hv, the version first" offscreen 0 "hygrocalc $version" "" -- -hv
expect "an unknown option" offscreen 1 "" "hygrocalc: Unknown option 'frobnicate'." -- --frobnicate
expect "a value for --version" offscreen 1 "" "hygrocalc: Unexpected value after '--version'." -- --version=2
expect "an argument" offscreen 1 "" "hygrocalc: Unexpected argument 'rows.csv'." -- rows.csv
expect "no display" none 1 "" "hygrocalc: no graphical display is available;*" --

if [[ $failures -gt 0 ]]; then
    echo "command line: $failures failed"
    exit 1
fi
echo "command line: help, version and refusals as expected"
