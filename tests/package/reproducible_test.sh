#!/usr/bin/env bash
# The release is reproducible: the tree SOURCE_DIR, copied into two folders
# of different names and depths and built there one after the other, gives
# the same Debian package and the same Windows zip, byte for byte, and the
# package's files carry the time of SOURCE_DATE_EPOCH (the last commit's).
#
#   reproducible_test.sh SOURCE_DIR
#
# `make reproducible-test` runs it. Exit status 0 when the test passes, 1
# when it fails, 77 when a tool it needs is missing.
set -euo pipefail

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in git make dpkg-deb unzip cmp x86_64-w64-mingw32-g++-posix; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

[ $# -eq 1 ] || fail "usage: $0 SOURCE_DIR"
source_dir=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/matice-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
# A make of its own in each copy, not a part of one that may be running.
unset MAKEFLAGS MFLAGS MAKELEVEL

# copy_tree FOLDER: the files git knows of (tracked, or new and not
# ignored), as they are in the work tree; no build folder comes along.
copy_tree() {
  mkdir -p "$1"
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 cp --parents -t "$1" 2>/dev/null) || true
  [ -f "$1/Makefile" ] || fail "the tree was not copied into $1"
}

# build FOLDER: the .deb and the zip, made there as a user makes them.
build() {
  nice -n 19 make -s -C "$1" package windows-package >"$1.log" 2>&1 ||
    fail "the build in $1 failed: $(tail -n 40 "$1.log")"
}

first=$work/first/matice
second=$work/second-build-of-the-same-commit/tree
copy_tree "$first"
copy_tree "$second"
build "$first"
# At least one second apart, so that a time of the clock would show.
sleep 1
build "$second"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$first/build-dist/CMakeCache.txt")
deb=matice_${version}_$(dpkg --print-architecture).deb
zip=matice-${version}-win64.zip

# same ARTIFACT LISTER: the artifact of both builds is one and the same; if
# not, the lines of LISTER (its contents, one file a line) that differ.
same() {
  local artifact=$1 lister=$2
  [ -f "$first/$artifact" ] && [ -f "$second/$artifact" ] || fail "no $artifact in both builds"
  cmp -s "$first/$artifact" "$second/$artifact" && { echo "$(basename "$artifact"): the same bytes"; return; }
  fail "$(basename "$artifact") differs between the builds; what it holds:
$(diff <($lister "$first/$artifact") <($lister "$second/$artifact") || true)"
}
same "build-dist/$deb" "dpkg-deb -c"
same "build-windows/$zip" "unzip -lv"

# Each file and folder of the package is dated by the commit.
stamp=$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M')
undated=$(dpkg-deb -c "$first/build-dist/$deb" | grep -vF " $stamp ./" || true)
[ -z "$undated" ] || fail "entries of $deb not dated $stamp (SOURCE_DATE_EPOCH):
$undated"
echo "the files of $deb are dated $stamp: ok"
