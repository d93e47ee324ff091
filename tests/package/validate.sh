#!/usr/bin/env bash
# Runs a validator on a file and fails when it refuses it. desktop-file-validate prints nothing
# for a clean file, so anything it prints (a hint or a warning as well as an error) fails too;
# appstreamcli's exit status already counts its warnings. Exits 77 (skipped) when the validator
# is not installed.
#
#   validate.sh TOOL ARGS...
set -uo pipefail
command -v "$1" >/dev/null || { echo "validate: $1 is not installed"; exit 77; }
output=$("$@" 2>&1)
rc=$?
[[ -n "$output" ]] && echo "$output"
[[ $rc -eq 0 ]] || exit 1
[[ "$1" == desktop-file-validate && -n "$output" ]] && exit 1
exit 0
