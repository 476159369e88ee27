#!/usr/bin/env bash
# Runs a QtTest program under wine and shows its report: under wine, QtTest's own output to the console is lost, so
# the report goes through a file.
#   run-qtest.sh PREFIX PROGRAM [ARGS...]
set -uo pipefail
prefix=$1
program=$2
shift 2
report=$(mktemp --suffix=.txt)
trap 'rm -f "$report"' EXIT
# The report option first: QtTest reads options before the names of the functions to run.
bash "$(dirname "$0")/../../cmake/wine-run.sh" "$prefix" "$program" -o "$(winepath -w "$report" 2>/dev/null)",txt "$@"
status=$?
cat "$report"
exit $status
