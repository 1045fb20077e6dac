# Sourced by the test command and its stages: what every stage does the same way. A stage's
# ctest run with its JUnit report and what it skipped, the lines of the test command's `Skipped:`
# list, and a script's usage text. Installing packages and getting root are in
# debian-packages.bash, sourced here too.

stage_lib=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=scripts/lib/debian-packages.bash
. "$stage_lib/debian-packages.bash"

# The parallel jobs of a stage's builds and test runs: QUANTARO_JOBS, or one per processor.
# shellcheck disable=SC2034 # read by the scripts that source this
stage_jobs=${QUANTARO_JOBS:-$(nproc)}

# show_usage SCRIPT: SCRIPT's header comment, from its second line to its `set -euo pipefail`.
show_usage() {
    sed -n '2,/^set -euo/p' "$1" | sed '$d; s/^# \{0,1\}//'
}

# no_arguments SCRIPT ARG...: for a script that takes none: -h or --help prints its usage and
# ends it, anything else is refused with status 2.
no_arguments() {
    local script=$1
    shift
    case ${1-} in
        "") return 0 ;;
        -h | --help) show_usage "$script"; exit 0 ;;
        *) echo "$(basename "$script"): takes no arguments (got $1); see --help" >&2; exit 2 ;;
    esac
}

# record_skip LINE: one entry of the test command's `Skipped:` list ("stage: what (why)"), when
# the script runs inside the test command (which sets QUANTARO_SKIP_LOG).
record_skip() {
    if [ -n "${QUANTARO_SKIP_LOG:-}" ]; then
        echo "$*" >>"$QUANTARO_SKIP_LOG"
    fi
}

# record_tree_skips STAGE TREE: what ctest and Qt Test skipped in TREE's last run (its JUnit
# report), and the checks TREE's configure could not register.
record_tree_skips() {
    local stage=$1 tree=$2
    [ -n "${QUANTARO_SKIP_LOG:-}" ] || return 0
    if [ -f "$tree/ctest-report.xml" ]; then
        python3 "$stage_lib/ctest-skips.py" "$stage" "$tree/ctest-report.xml" >>"$QUANTARO_SKIP_LOG"
    fi
    if [ -f "$tree/checks-not-registered.txt" ]; then
        sed "s/^/$stage: /" "$tree/checks-not-registered.txt" >>"$QUANTARO_SKIP_LOG"
    fi
}

# run_ctest STAGE TREE COMMAND...: runs COMMAND, a ctest run of TREE (through a wrapper such as
# a root's runner, when given), with its JUnit report written to TREE/ctest-report.xml, then
# records what it skipped. Its status is ctest's: the skips are recorded when tests fail too.
run_ctest() {
    local stage=$1 tree=$2 status=0
    shift 2
    rm -f "$tree/ctest-report.xml"
    "$@" --output-junit "$tree/ctest-report.xml" || status=$?
    # Called under `||` too, where errexit does not hold: a failure here is returned, not lost.
    record_tree_skips "$stage" "$tree" || return
    return "$status"
}
