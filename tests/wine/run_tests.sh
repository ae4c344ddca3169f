#!/bin/sh
# Runs the tests of a Windows cross build under Wine, in a fresh Wine prefix:
#
#   run_tests.sh BUILD_DIR [CTEST_ARGUMENT...]
#
# The build must be there (make windows builds build/windows).
set -eu
build=$(cd "${1:?usage: run_tests.sh BUILD_DIR [CTEST_ARGUMENT...]}" && pwd)
shift
cd "$(dirname "$0")/../.."
prefix=$build/wine-prefix  # as in emulator.cmake
tests/wine/wine.sh "$prefix" --stop
rm -rf "$prefix" "$prefix.lock"
trap 'tests/wine/wine.sh "$prefix" --stop' EXIT
# Now and then Wine fails to start one of several programs starting at once:
# it ends at once, with no output. A test gets one more run for that; a
# test that fails on its own fails twice.
ctest --test-dir "$build" --output-on-failure -j 4 --repeat until-pass:2 "$@"
