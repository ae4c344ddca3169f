#!/bin/sh
# Runs the tests of the Windows build in build-windows/ under Wine, in a
# fresh Wine prefix; the build must be there (make windows).
set -eu
cd "$(dirname "$0")/../.."
prefix=$PWD/build-windows/wine-prefix  # as in emulator.cmake
tests/windows/wine.sh "$prefix" --stop
rm -rf "$prefix" "$prefix.lock"
trap 'tests/windows/wine.sh "$prefix" --stop' EXIT
ctest --preset windows "$@"
