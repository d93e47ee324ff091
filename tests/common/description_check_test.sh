#!/usr/bin/env bash
# The checks that tie a calculator's description to its structs, shown to catch each fault:
# description_check.cpp compiles as it is, and fails a static assertion with a result number or
# text that the description does not name, with a member named twice, with results described in
# another order than their struct's, and with an input box missing.
#
#   description_check_test.sh CXX SOURCE_DIR
set -uo pipefail
cxx=$1
source=$2
fixture=$(dirname "$0")/description_check.cpp
compile() { "$cxx" -std=c++20 -fsyntax-only -I"$source" "$@" "$fixture" 2>&1; }

out=$(compile) || { echo "$out"; echo "description checks: the fixture as it is must compile"; exit 1; }
for fault in EXTRA_VALUE EXTRA_TEXT NAMED_TWICE OUT_OF_ORDER MISSING_BOX; do
    if out=$(compile -D"$fault"); then
        echo "description checks: $fault compiles, but the checks must refuse it"
        exit 1
    fi
    grep -Eq 'static assertion failed|static_assert failed' <<<"$out" ||
        { echo "$out"; echo "description checks: $fault fails, but not by the checks"; exit 1; }
done
echo "description checks: each fault fails to compile"
