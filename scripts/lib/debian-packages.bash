# Sourced by the scripts that install Debian packages (setup, windows-qt).

# missing_packages PACKAGE...: fills the array `missing` with those of PACKAGE not installed.
missing_packages() {
    local package
    missing=()
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
}

# as_root COMMAND...: COMMAND as root, through sudo when not root already.
as_root() {
    if [ "$(id -u)" -ne 0 ]; then
        sudo "$@"
    else
        "$@"
    fi
}

# install_missing WHO PACKAGE...: installs those of PACKAGE that are missing, saying so as WHO,
# all on standard error. It waits for another apt that holds the lock (the test command installs
# from two stages at once).
install_missing() {
    local who=$1
    shift
    missing_packages "$@"
    ((${#missing[@]})) || return 0
    echo "$who: installing ${missing[*]}" >&2
    as_root apt-get -o DPkg::Lock::Timeout=900 update >&2
    DEBIAN_FRONTEND=noninteractive as_root apt-get -o DPkg::Lock::Timeout=900 install -y \
        --no-install-recommends "${missing[@]}" >&2
}
