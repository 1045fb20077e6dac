# Sourced by the scripts that build for Windows (windows-qt, test-windows): what a Windows user
# downloads is built with one Debian release's parts (its qt6-base source, MinGW-w64 compiler and
# Wine) whatever the release of the machine, so that two machines give the same files.

windows_debian=trixie

# Where scripts/windows-qt keeps its builds of Qt.
windows_qt_cache() {
    echo "${QUANTARO_WINDOWS_QT_CACHE:-/var/tmp/quantaro-windows-qt}"
}

# on_windows_debian COMMAND...: returns at once on a machine of that release; on another, runs
# COMMAND in the project's root of that release (scripts/in-debian13, with this checkout and the
# Qt for Windows cache mounted at their own paths) and exits with its status; the skips it
# records reach the test command's list.
on_windows_debian() {
    local codename checkout cache
    # shellcheck disable=SC1091 # the machine's own
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [ "$codename" != "$windows_debian" ] || return 0
    checkout=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    echo "${0##*/}: this machine runs Debian ${codename:-?}: running in its Debian 13 root" >&2
    cache=$(windows_qt_cache)
    mkdir -p "$cache"
    # The root has a /tmp of its own: what the command records for the Skipped: line goes through
    # a file in the checkout, which the root sees at the same path.
    local skips="" status=0
    # The packages' time is the commit's, read here: the root has no git to read it.
    if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git -C "$checkout" rev-parse --git-dir >/dev/null 2>&1; then
        SOURCE_DATE_EPOCH=$(git -C "$checkout" log -1 --format=%ct)
        export SOURCE_DATE_EPOCH
    fi
    if [ -n "${QUANTARO_SKIP_LOG:-}" ]; then
        skips=$(mktemp "$checkout/.skipped-in-root.XXXXXX")
    fi
    QUANTARO_SKIP_LOG=$skips "$checkout/scripts/in-debian13" --checkout "$checkout" \
        --bind "$cache" -- "$@" || status=$?
    if [ -n "$skips" ]; then
        cat "$skips" >>"$QUANTARO_SKIP_LOG"
        rm -f "$skips"
    fi
    exit "$status"
}
