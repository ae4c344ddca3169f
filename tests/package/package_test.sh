#!/usr/bin/env bash
# Tests of the installation, the Debian package and the manual page.
#
#   package_test.sh install CMAKE BUILD_DIR MAN_PAGE
#   package_test.sh deb     CPACK BUILD_DIR MAN_PAGE VERSION
#   package_test.sh lint    MAN_PAGE
#
# Exit status 0 when the test passes, 1 when it fails, 77 when a tool it
# needs is missing (CTest reports that as skipped).
set -euo pipefail

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
need() {
  local tool
  for tool; do command -v "$tool" >/dev/null || skip "$tool is not installed"; done
}

work=$(mktemp -d "${TMPDIR:-/tmp}/matice-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

# run_session BINARY: two 2 x 2 matrices typed in through a pipe, their
# product formed, then z. The product's rows must show, the program must end
# with status 0, write nothing to standard error and, as its output is not a
# terminal, write no escape sequences.
run_session() {
  local binary=$1 status
  set +e
  printf '2\na2\nb1\n2\n3\n4\nd5\n6\n7\n8\ngz' | "$binary" >"$work/session.out" 2>"$work/session.err"
  status=${PIPESTATUS[1]}
  set -e
  [ "$status" -eq 0 ] || fail "$binary ended with status $status; its output:
$(cat "$work/session.out" "$work/session.err")"
  grep -qF ' 19.00 22.00' "$work/session.out" || fail "no product row ' 19.00 22.00' in:
$(cat "$work/session.out")"
  grep -qF ' 43.00 50.00' "$work/session.out" || fail "no product row ' 43.00 50.00' in:
$(cat "$work/session.out")"
  grep -qF 'z) Koniec programu' "$work/session.out" || fail "no two-matrix menu in the output"
  ! grep -q $'\e' "$work/session.out" || fail "escape sequences in the output to a pipe"
  [ ! -s "$work/session.err" ] || fail "output on standard error: $(cat "$work/session.err")"
  echo "pipe session of $binary: ok"
}

# check_manpage FILE SOURCE: FILE is the installed manual page, gzip
# compressed (matice.1.gz) or plain (matice.1), with the content of SOURCE.
check_manpage() {
  local page=$1 source=$2
  case $page in
    *.gz) gzip -dc "$page" | cmp -s - "$source" || fail "$page is not a compressed copy of $source" ;;
    *) cmp -s "$page" "$source" || fail "$page is not a copy of $source" ;;
  esac
}

# check_tree ROOT PREFIX MAN_PAGE: the installed files below ROOT/PREFIX are
# exactly the binary and the manual page, with their modes.
check_tree() {
  local root=$1 prefix=$2 source=$3 page files expected
  [ -x "$root$prefix/bin/matice" ] || fail "no executable $prefix/bin/matice"
  page=$(find "$root$prefix/share/man/man1" -maxdepth 1 -name 'matice.1*' 2>/dev/null | head -n 1)
  [ -n "$page" ] || fail "no manual page in $prefix/share/man/man1"
  check_manpage "$page" "$source"
  files=$(cd "$root" && find . -type f | sort)
  expected=$(printf '%s\n' ".$prefix/bin/matice" ".${page#"$root"}" | sort)
  [ "$files" = "$expected" ] || fail "installed files differ; got:
$files
expected:
$expected"
  [ "$(stat -c %a "$root$prefix/bin/matice")" = 755 ] || fail "matice is not mode 755"
  [ "$(stat -c %a "$page")" = 644 ] || fail "the manual page is not mode 644"
}

test_install() {
  local cmake=$1 build=$2 source=$3
  # Under a prefix of its own.
  "$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"
  check_tree "$work/prefix" "" "$source"
  run_session "$work/prefix/bin/matice"
  # Staged, as a packager does it: DESTDIR in front of the prefix.
  DESTDIR="$work/stage" "$cmake" --install "$build" --prefix /usr/local \
    >"$work/install.log" 2>&1 || fail "staged cmake --install failed: $(cat "$work/install.log")"
  check_tree "$work/stage" /usr/local "$source"
  echo "cmake --install: ok"
}

# field DEB NAME: one field of the package's control file.
field() { dpkg-deb -f "$1" "$2"; }

test_deb() {
  local cpack=$1 build=$2 source=$3 version=$4 arch deb depends description
  need dpkg-deb dpkg-shlibdeps dpkg file readelf gzip
  arch=$(dpkg --print-architecture)
  # Into a directory of its own, so the build tree's package is left alone.
  (cd "$work" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package") \
    >"$work/cpack.log" 2>&1 || fail "cpack failed: $(cat "$work/cpack.log")"
  deb="$work/package/matice_${version}_${arch}.deb"
  [ -f "$deb" ] || fail "no $(basename "$deb"); the package directory holds: $(ls "$work/package")"

  dpkg-deb --info "$deb" >"$work/info" || fail "dpkg-deb cannot read $deb"
  [ "$(field "$deb" Package)" = matice ] || fail "Package is not matice"
  [ "$(field "$deb" Version)" = "$version" ] || fail "Version is not $version"
  [ "$(field "$deb" Architecture)" = "$arch" ] || fail "Architecture is not $arch"
  [ "$(field "$deb" Section)" = math ] || fail "Section is not math"
  [ -n "$(field "$deb" Maintainer)" ] || fail "no Maintainer"
  description=$(field "$deb" Description)
  [ "$(head -n 1 <<<"$description")" = "Menu-driven console practice of square matrix operations" ] ||
    fail "the short description is '$(head -n 1 <<<"$description")'"
  [ "$(wc -l <<<"$description")" -ge 3 ] || fail "no long description: $description"

  dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
  check_tree "$work/root" /usr "$source"
  [ "$(basename "$(find "$work/root/usr/share/man/man1" -name 'matice.1*')")" = matice.1.gz ] ||
    fail "the manual page in the package is not compressed"
  ! readelf -S "$work/root/usr/bin/matice" | grep -q '\.symtab' || fail "the binary is not stripped"

  # The dependencies computed from the binary's shared libraries, each with
  # its minimal version.
  depends=$(field "$deb" Depends)
  [[ $depends == *"libc6 (>= "* ]] || fail "Depends lacks libc6 (>= ...): '$depends'"
  if readelf -d "$work/root/usr/bin/matice" | grep -q 'NEEDED.*\[libstdc++\.so'; then
    [[ $depends == *"libstdc++6 (>= "* ]] || fail "Depends lacks libstdc++6 (>= ...): '$depends'"
  fi
  echo "Depends: $depends"

  run_session "$work/root/usr/bin/matice"
  echo "package $(basename "$deb"): ok"
}

test_lint() {
  local page=$1 out topic
  need mandoc
  out=$(mandoc -T lint -W warning "$page" 2>&1) || true
  [ -z "$out" ] || fail "mandoc -T lint reports:
$out"
  if command -v groff >/dev/null; then
    out=$(groff -ww -z -mandoc "$page" 2>&1) || fail "groff failed: $out"
    [ -z "$out" ] || fail "groff -ww reports:
$out"
  fi
  if command -v man >/dev/null; then
    MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$work/man.out" 2>"$work/man.err" ||
      fail "man -l failed: $(cat "$work/man.err")"
    [ ! -s "$work/man.err" ] || fail "man -l reports: $(cat "$work/man.err")"
  else
    mandoc -T utf8 "$page" >"$work/man.out"
  fi
  # The rendered page covers what a user needs to know.
  for topic in NAME SYNOPSIS DESCRIPTION 'EXIT STATUS' EXAMPLES DIAGNOSTICS BUGS \
      'S kolkymi maticami chces pracovat?' 'Koniec programu' 'Sucin dvoch matic' \
      'Nacitanie Gauss matice' Backspace Esc Ctrl+S Ctrl+Y Home End '$ff' '0x1F' \
      '&17' '%101' Inf Nan 'Invalid input' 217 'not a terminal' 'Alt composition'; do
    grep -qF -- "$topic" "$work/man.out" || fail "the rendered manual page lacks '$topic'"
  done
  echo "manual page $page: ok"
}

mode=${1:-}
shift || true
case $mode in
  install) [ $# -eq 3 ] || fail "usage: $0 install CMAKE BUILD_DIR MAN_PAGE"; test_install "$@" ;;
  deb) [ $# -eq 4 ] || fail "usage: $0 deb CPACK BUILD_DIR MAN_PAGE VERSION"; test_deb "$@" ;;
  lint) [ $# -eq 1 ] || fail "usage: $0 lint MAN_PAGE"; test_lint "$@" ;;
  *) fail "usage: $0 install|deb|lint ..." ;;
esac
