#!/bin/sh
# Usage: lintian_check.sh BUILD_DIR LINTIAN
# Makes the .deb from BUILD_DIR with CPack into BUILD_DIR/package-lintian/ (apart from the one
# scripts/package leaves in BUILD_DIR) and runs lintian on it; fails on any error or warning.
set -eu
build_dir=$1
lintian=$2
out=$build_dir/package-lintian
rm -rf "$out"
mkdir -p "$out"
if ! cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    exit 1
fi
deb=$(find "$out" -maxdepth 1 -name '*.deb')
echo "lintian $deb"
"$lintian" --fail-on error,warning --display-info "$deb"
echo "lintian: no error, no warning"
