# Sourced by the scripts that make a clean Debian root (check-package, in-other-debian) and the
# test command: which Debian this machine runs and which is the other one, and the Debian mirror
# and suites this machine's apt uses, with the suite names changed to another release. Installing
# needs scripts/lib/debian-packages.bash.

# Prints "URI SUITE" for each deb source in apt's one-line and deb822 files.
host_apt_sources() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        awk '/^[[:space:]]*deb[[:space:]]/ {
                 i = 2
                 if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                 print $i, $(i + 1)
             }' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk 'function flush() {
                 if (types ~ /(^| )deb( |$)/ && enabled != "no")
                     for (u in uris) for (s in suites) print uris[u], suites[s]
                 types = ""; enabled = ""; delete uris; delete suites
             }
             /^[[:space:]]*#/ { next }
             /^[[:space:]]*$/ { flush(); next }
             /^[[:space:]]/ { value = $0; sub(/^[[:space:]]+/, "", value) }
             /^[^[:space:]]/ {
                 key = tolower($1); sub(/:$/, "", key)
                 value = $0; sub(/^[^:]*:[[:space:]]*/, "", value)
             }
             {
                 n = 0
                 if (key == "types") types = types " " value
                 else if (key == "enabled") enabled = tolower(value)
                 else if (key == "uris") { n = length(uris); m = split(value, parts, " ")
                                           for (k = 1; k <= m; k++) uris[n + k] = parts[k] }
                 else if (key == "suites") { n = length(suites); m = split(value, parts, " ")
                                             for (k = 1; k <= m; k++) suites[n + k] = parts[k] }
             }
             END { flush() }' "$file"
    done
}

# debian_sources_for SUITE: fills the array debian_sources with "URI SUITE" lines (the host's
# suite, -updates and -security, renamed to SUITE) and sets mirror to the main suite's URI.
# Returns 1 when apt here reads no source of this machine's own release.
debian_sources_for() {
    local wanted=$1 host
    host=$(host_debian_suite)
    mapfile -t debian_sources < <(host_apt_sources | awk -v h="$host" -v s="$wanted" \
        '$2 == h || $2 == h "-updates" || $2 == h "-security" { sub("^" h, s, $2); print }' |
        sort -u)
    mirror=$(printf '%s\n' "${debian_sources[@]}" | awk -v s="$wanted" '$2 == s { print $1; exit }')
    [ -n "$mirror" ]
}

# write_root_apt_config ROOT: apt in ROOT reads debian_sources, with apt's date checks as here
# (the archive may be a dated snapshot whose Release files are past their Valid-Until).
write_root_apt_config() {
    local dir=$1 source option value
    for source in "${debian_sources[@]}"; do
        echo "deb ${source% *} ${source#* } main"
    done >"$dir/etc/apt/sources.list"
    for option in Acquire::Check-Valid-Until Acquire::Check-Date; do
        value=$(apt-config dump | sed -n "s/^$option \"\(.*\)\";\$/\1/p")
        if [ -n "$value" ]; then echo "$option \"$value\";"; fi
    done >"$dir/etc/apt/apt.conf.d/99quantaro-check"
    cp /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
    # No service starts inside the root.
    printf '#!/bin/sh\nexit 101\n' >"$dir/usr/sbin/policy-rc.d"
    chmod 755 "$dir/usr/sbin/policy-rc.d"
}

# make_debian_base DIR SUITE VARIANT FRESH: a pristine debootstrap of SUITE from $mirror in
# DIR/base, kept while the suite, variant, processor, mirror and debootstrap are the same (FRESH=1
# makes it again). On failure the last lines of debootstrap's log go to standard error and it
# returns 1: the archive could not serve SUITE.
make_debian_base() {
    local dir=$1 wanted=$2 variant=$3 fresh=$4 arch stamp
    local base=$dir/base
    arch=$(dpkg --print-architecture)
    stamp="suite=$wanted variant=$variant arch=$arch mirror=$mirror debootstrap=$(debootstrap --version | awk '{ print $2 }')"
    if ((fresh == 0)) && [ -f "$base/.quantaro-base" ] && [ "$(cat "$base/.quantaro-base")" = "$stamp" ]; then
        echo "reusing $base ($stamp)"
        return 0
    fi
    # The caller runs this under `||` (where errexit does not hold) to read a failed debootstrap
    # as the archive's: a failing step here ends the script itself, with its own message.
    rm -rf "$base.new" || exit 1
    echo "debootstrap --variant=$variant $wanted $base $mirror"
    if ! debootstrap --variant="$variant" --arch="$arch" "$wanted" "$base.new" "$mirror" \
        >"$dir/debootstrap.log" 2>&1; then
        tail -n 30 "$dir/debootstrap.log" >&2
        echo "debootstrap failed (log: $dir/debootstrap.log)" >&2
        return 1
    fi
    # The base is kept as debootstrap left it, less its downloaded .debs.
    rm -f "$base.new"/var/cache/apt/archives/*.deb || exit 1
    echo "$stamp" >"$base.new/.quantaro-base" || exit 1
    rm -rf "$base" || exit 1
    mv "$base.new" "$base" || exit 1
}

# install_debootstrap: debootstrap from this machine's archive, when it is missing.
install_debootstrap() {
    command -v debootstrap >/dev/null && return 0
    apt_get update && apt_get install -y debootstrap
}

# host_debian_suite: this machine's Debian release, by its code name (bookworm, trixie).
host_debian_suite() {
    (. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
}

# other_debian_suite: the release the other Debian stage tests beside this machine's own: Debian
# 13 on Debian 12, Debian 12 on Debian 13. Fails on another release, saying so.
other_debian_suite() {
    local host
    host=$(host_debian_suite)
    case $host in
        bookworm) echo trixie ;;
        trixie) echo bookworm ;;
        *)
            echo "no other Debian release is tested beside '$host': the stages know bookworm" \
                 "(Debian 12) and trixie (Debian 13)" >&2
            return 1
            ;;
    esac
}

# debian_version_of SUITE: the release's number (12, 13).
debian_version_of() {
    case $1 in
        bookworm) echo 12 ;;
        trixie) echo 13 ;;
        *) echo "$1" ;;
    esac
}
