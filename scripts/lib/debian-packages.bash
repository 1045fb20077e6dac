# Sourced by the scripts that install Debian packages or need root (through scripts/lib/stage.bash
# or on their own): one way to get root, one way to call apt-get.

# root_kept_variables: the comma-separated names a command run as root keeps from this one: CI,
# TERM, DEB_BUILD_OPTIONS, SOURCE_DATE_EPOCH, CMAKE_BUILD_PARALLEL_LEVEL and every exported
# QUANTARO_* (the test command's settings and its skip list, the roots' cache folders).
root_kept_variables() {
    local name kept=CI,TERM,DEB_BUILD_OPTIONS,SOURCE_DATE_EPOCH,CMAKE_BUILD_PARALLEL_LEVEL
    while IFS= read -r name; do
        case $name in QUANTARO_*) kept+=,$name ;; esac
    done < <(compgen -e)
    echo "$kept"
}

# as_root COMMAND...: COMMAND as root, through sudo when not root already, with the variables of
# root_kept_variables.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo --preserve-env="$(root_kept_variables)" "$@"
    fi
}

# become_root SCRIPT ARG...: for a script that needs root for all it does: when not root, runs it
# again through sudo with the same arguments and the variables of root_kept_variables.
become_root() {
    if [ "$(id -u)" -ne 0 ]; then
        exec sudo --preserve-env="$(root_kept_variables)" "$@"
    fi
}

# apt_get ARG...: apt-get as root, with no questions, waiting up to 15 minutes for another apt
# that holds the lock (the test command's stages install while others do, and so does the machine).
apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=900 -o APT::Install-Recommends=false "$@"
}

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

# install_missing WHO PACKAGE...: installs those of PACKAGE that are missing, saying so as WHO,
# all on standard error.
install_missing() {
    local who=$1
    shift
    missing_packages "$@"
    ((${#missing[@]})) || return 0
    echo "$who: installing ${missing[*]}" >&2
    apt_get update >&2
    apt_get install -y "${missing[@]}" >&2
}
