#!/bin/sh
# Runs a command from the source directory while no other build of
# build-windows/ and no other run of its tests goes on:
#
#   with_build_lock.sh COMMAND [ARGUMENT...]
#
# `make test` builds and tests the Windows program too, so it may meet a
# `make windows-test` of the same tree. A test program that Wine starts while
# the linker is still writing it is no Windows program yet (Wine then says
# "ShellExecuteEx failed"), and each run of the tests makes the Wine prefix
# anew under the other's feet. The lock is held by flock itself, not by the
# command, so the Wine server and tmux that outlive a test never hold it.
set -eu
cd "$(dirname "$0")/../.."
mkdir -p build-windows
exec flock --close build-windows/.lock "$@"
