#!/bin/sh
# Runs a Windows program under Wine, in a Wine prefix of its own that it
# makes on first use, so that nothing depends on the user's ~/.wine:
#
#   wine.sh PREFIX PROGRAM [ARGUMENT...]
#   wine.sh PREFIX --stop     ends the prefix's Wine server and its programs
#
# MATICE_WINE, when set, names the Wine to run.
set -eu

prefix=$1
shift
case $prefix in
  /*) ;;
  *) prefix=$PWD/$prefix ;;  # Wine takes only absolute prefixes
esac

wine=${MATICE_WINE:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
[ -x "$wine" ] || wine=$(command -v wine)
wineserver=$(command -v wineserver || echo "$(dirname "$wine")/wineserver")
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No installers of Wine's .NET and HTML engines while the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="

# Everything started here outlives this script: the server, and Wine's
# services, which come up with the first program of a new server. So none of
# it gets the caller's streams, which CTest would wait on, nor the lock.
detached() {
  "$@" </dev/null >/dev/null 2>&1 9>&-
}

# One server for a whole test run, kept for a while after the last program:
# Debian's starts with none, and a program that starts just as the server of
# the one before shuts down fails to connect. False when one is running.
start_server() {
  detached "$wineserver" --persistent=30
}

# The crash debugger is one that does not exist: Wine's own would let a
# crashed test program end with status 0.
make_prefix() {
  detached "$wine" wineboot --init
  detached "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    /v Debugger /t REG_SZ /d no-crash-debugger.exe /f
  touch "$prefix/.made"
}

if [ "${1-}" = --stop ]; then
  "$wineserver" --kill 2>/dev/null || true
  exit 0
fi

mkdir -p "$prefix"
# Tests start in parallel: one at a time starts what is missing, the others
# wait.
exec 9>"$prefix.lock"
flock 9
if start_server && [ -f "$prefix/.made" ]; then
  detached "$wine" wineboot
fi
[ -f "$prefix/.made" ] || make_prefix
exec 9>&-

exec "$wine" "$@"
