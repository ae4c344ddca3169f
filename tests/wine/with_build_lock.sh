#!/bin/sh
# Runs a command from the source directory while no other build of a
# cross build (Windows or arm64), and no other run of its tests, goes on in it:
#
#   with_build_lock.sh BUILD_DIR COMMAND [ARGUMENT...]
#
# `make windows` and `make windows-test` both build into build/windows, as
# `make arm64` and `make arm64-test` do into build/arm64. A
# test program that Wine starts while the linker is still writing it is no
# Windows program yet (Wine then says "ShellExecuteEx failed"), and each run
# of the tests makes the Wine prefix anew under the other's feet. The lock is
# held by flock itself, not by the command, so that the Wine server and tmux
# that outlive a test never hold it.
set -eu
build=${1:?usage: with_build_lock.sh BUILD_DIR COMMAND [ARGUMENT...]}
shift
cd "$(dirname "$0")/../.."
mkdir -p "$build"
exec flock --close "$build/.lock" "$@"
