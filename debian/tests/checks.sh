# shellcheck shell=sh
# Sourced by the tests in this folder: ok and fail report one check each, finish ends the test
# with status 1 if any check failed.
failures=0
ok() { echo "ok: $*"; }
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
finish() { [ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }; }
