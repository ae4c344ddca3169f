#!/usr/bin/env bash
# Tests of the installation, the Debian package and the manual page.
#
#   package_test.sh install CMAKE BUILD_DIR SOURCE_DIR
#   package_test.sh deb     CPACK BUILD_DIR SOURCE_DIR VERSION
#   package_test.sh dist    MAKE SOURCE_DIR WORK_DIR VERSION
#   package_test.sh cross-dist MAKE SOURCE_DIR WORK_DIR VERSION
#   package_test.sh lint    MAN_PAGE TOPIC...
#   package_test.sh version VERSION MAN_PAGE...
#   package_test.sh changelog VERSION CHANGELOG
#
# Exit status 0 when the test passes, 1 when it fails, 77 when a tool it
# needs is missing (CTest reports that as skipped).
#
# In a cross build, MATICE_DEBIAN_ARCHITECTURE names the architecture the
# programs are built for (this machine's by default), and MATICE_EMULATOR is
# the command line of the emulator that runs them here.
set -euo pipefail

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
need() {
  local tool
  for tool; do command -v "$tool" >/dev/null || skip "$tool is not installed"; done
}

work=$(mktemp -d "${TMPDIR:-/tmp}/matice-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

read -r -a emulator <<<"${MATICE_EMULATOR:-}"
architecture() { echo "${MATICE_DEBIAN_ARCHITECTURE:-$(dpkg --print-architecture)}"; }

# run_session BINARY: two 2 x 2 matrices typed in through a pipe, their
# product formed, then z. The product's rows must show, the program must end
# with status 0, write nothing to standard error and, as its output is not a
# terminal, write no escape sequences.
run_session() {
  local binary=$1 status
  set +e
  printf '2\na2\nb1\n2\n3\n4\nd5\n6\n7\n8\ngz' | "${emulator[@]}" "$binary" >"$work/session.out" 2>"$work/session.err"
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

# The programs and the manual pages installed, each page named for its program,
# in English and in each language of man/.
PROGRAMS=(matice matice-keydebug)
MAN_LANGUAGES=(sk)

# check_copyright FILE SOURCE_DIR: FILE is Debian's machine-readable copyright
# file of the licence in SOURCE_DIR/LICENSE.
check_copyright() {
  local file=$1 source=$2
  head -n 1 "$file" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$file does not name the copyright format"
  grep -qx 'Copyright: 2026 The matice developers' "$file" || fail "$file lacks the Copyright field"
  grep -qx 'License: Expat' "$file" || fail "$file lacks the License field"
  # The licence's text, from its permission notice on, indented by one space
  # with "." for its empty lines.
  sed -n '/^Permission/,$p' "$source/LICENSE" | sed 's/^$/./; s/^/ /' >"$work/license.expected"
  sed -n '/^ Permission/,$p' "$file" | cmp -s - "$work/license.expected" ||
    fail "the licence text in $file is not that of LICENSE"
}

# check_tree ROOT PREFIX SOURCE_DIR: the installed files below ROOT/PREFIX are
# exactly the programs, their manual pages, the copyright file and the
# changelog (a compressed copy of docs/changelog), with their modes.
check_tree() {
  local root=$1 prefix=$2 source=$3 program folder page files expected=()
  for program in "${PROGRAMS[@]}"; do
    [ -x "$root$prefix/bin/$program" ] || fail "no executable $prefix/bin/$program"
    [ "$(stat -c %a "$root$prefix/bin/$program")" = 755 ] || fail "$program is not mode 755"
    expected+=(".$prefix/bin/$program")
    for folder in man "${MAN_LANGUAGES[@]/#/man/}"; do
      page=$(find "$root$prefix/share/${folder}/man1" -maxdepth 1 -name "$program.1*" 2>/dev/null | head -n 1)
      [ -n "$page" ] || fail "no manual page of $program in $prefix/share/$folder/man1"
      check_manpage "$page" "$source/$folder/$program.1"
      [ "$(stat -c %a "$page")" = 644 ] || fail "the manual page $page is not mode 644"
      expected+=(".${page#"$root"}")
    done
  done
  check_copyright "$root$prefix/share/doc/matice/copyright" "$source"
  expected+=(".$prefix/share/doc/matice/copyright")
  gzip -dc "$root$prefix/share/doc/matice/changelog.gz" 2>/dev/null | cmp -s - "$source/docs/changelog" ||
    fail "$prefix/share/doc/matice/changelog.gz is not a compressed copy of docs/changelog"
  expected+=(".$prefix/share/doc/matice/changelog.gz")
  files=$(cd "$root" && find . -type f | sort)
  [ "$files" = "$(printf '%s\n' "${expected[@]}" | sort)" ] || fail "installed files differ; got:
$files
expected:
$(printf '%s\n' "${expected[@]}" | sort)"
}

# check_stripped ROOT PREFIX: the programs carry no symbol table.
check_stripped() {
  local program
  for program in "${PROGRAMS[@]}"; do
    ! readelf -S "$1$2/bin/$program" | grep -q '\.symtab' || fail "$program is not stripped"
  done
}

# check_machine ROOT PREFIX ARCH: the programs are ELF files for the
# processor of the Debian architecture ARCH.
check_machine() {
  local program machine expected
  case $3 in
    amd64) expected='Advanced Micro Devices X86-64' ;;
    arm64) expected=AArch64 ;;
    i386) expected='Intel 80386' ;;
    armhf | armel) expected=ARM ;;
    *) echo "the processor of $3 is not known here: not checked"; return ;;
  esac
  for program in "${PROGRAMS[@]}"; do
    machine=$(readelf -h "$1$2/bin/$program" | sed -n 's/^ *Machine: *//p')
    [ "$machine" = "$expected" ] || fail "$program is built for '$machine', not for $3 ($expected)"
  done
}

# check_hardened ROOT PREFIX: the programs of an optimised build carry the
# hardening of Debian's packages: position-independent, read-only
# relocations bound at start (RELRO, BIND_NOW), a stack protector, fortified
# libc calls, and no .comment section.
check_hardened() {
  local program file header segments dynamic symbols sections
  for program in "${PROGRAMS[@]}"; do
    # Read whole first: grep -q would end a pipe early, and pipefail fail it.
    file=$1$2/bin/$program
    header=$(readelf -h "$file") segments=$(readelf -l "$file") dynamic=$(readelf -d "$file")
    symbols=$(readelf --dyn-syms -W "$file") sections=$(readelf -S -W "$file")
    grep -q 'Type: *DYN' <<<"$header" || fail "$program is not position-independent"
    grep -q GNU_RELRO <<<"$segments" || fail "$program has no RELRO segment"
    grep -qE 'FLAGS.*(BIND_NOW| NOW)' <<<"$dynamic" || fail "$program is not bound at start (-z now)"
    grep -q ' __stack_chk_fail' <<<"$symbols" || fail "$program has no stack protector"
    grep -qE ' __[a-z_]+_chk(@|$)' <<<"$symbols" || fail "$program calls no fortified function"
    ! grep -qF ' .comment ' <<<"$sections" || fail "$program has a .comment section"
  done
  echo "hardened programs: ok"
}

# check_lintian DEB: lintian --pedantic reports no error, no warning and, at
# any level, no hardening tag and no needless section.
check_lintian() {
  local out
  out=$(lintian --pedantic --display-info --fail-on error,warning "$1" 2>/dev/null) ||
    fail "lintian reports on $(basename "$1"):
$out"
  ! grep -E 'hardening-|binary-has-unneeded-section' <<<"$out" ||
    fail "lintian reports on the hardening of $(basename "$1"):
$out"
  echo "lintian --pedantic on $(basename "$1"): ok${out:+, with
$out}"
}

# check_slovak_man MANPATH: man(1) in Slovak finds the Slovak page of matice
# there. man-db takes its language from the locale only when that locale is
# installed, hence -L; and it looks into a manual tree's language folders
# only for MANPATH, not for -M.
check_slovak_man() {
  command -v man >/dev/null || return 0
  MANWIDTH=80 LC_ALL=C.UTF-8 MANPATH="$1" man -E UTF-8 -L sk matice >"$work/sk.out" 2>&1 ||
    fail "man -L sk matice failed: $(cat "$work/sk.out")"
  grep -qF 'POUŽITIE' "$work/sk.out" || fail "man -L sk matice is not the Slovak page:
$(head -n 20 "$work/sk.out")"
}

test_install() {
  local cmake=$1 build=$2 source=$3
  # Under a prefix of its own.
  "$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"
  check_tree "$work/prefix" "" "$source"
  run_session "$work/prefix/bin/matice"
  check_slovak_man "$work/prefix/share/man"
  # Staged, as a packager does it: DESTDIR in front of the prefix.
  DESTDIR="$work/stage" "$cmake" --install "$build" --prefix /usr/local \
    >"$work/install.log" 2>&1 || fail "staged cmake --install failed: $(cat "$work/install.log")"
  check_tree "$work/stage" /usr/local "$source"
  echo "cmake --install: ok"
}

# field DEB NAME: one field of the package's control file.
field() { dpkg-deb -f "$1" "$2"; }

test_deb() {
  local cpack=$1 build=$2 source=$3 version=$4 deb
  need dpkg-deb dpkg-shlibdeps dpkg file readelf gzip
  # Into a directory of its own, so the build tree's package is left alone.
  (cd "$work" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package") \
    >"$work/cpack.log" 2>&1 || fail "cpack failed: $(cat "$work/cpack.log")"
  deb="$work/package/matice_${version}_$(architecture).deb"
  [ -f "$deb" ] || fail "no $(basename "$deb"); the package directory holds: $(ls "$work/package")"
  check_deb "$deb" "$source" "$version"
}

# check_deb DEB SOURCE_DIR VERSION: the package's fields, its files, the
# dependencies computed for its architecture, and its program in a session.
check_deb() {
  local deb=$1 source=$2 version=$3 arch depends description folder
  arch=$(architecture)
  dpkg-deb --info "$deb" >"$work/info" || fail "dpkg-deb cannot read $deb"
  [ "$(field "$deb" Package)" = matice ] || fail "Package is not matice"
  [ "$(field "$deb" Version)" = "$version" ] || fail "Version is not $version"
  [ "$(field "$deb" Architecture)" = "$arch" ] || fail "Architecture is not $arch"
  [ "$(field "$deb" Section)" = math ] || fail "Section is not math"
  # Debian's form: a name, then an address in angle brackets.
  [[ $(field "$deb" Maintainer) =~ ^[^\<\>@]+\ \<[^\<\>@[:space:]]+@[^\<\>@[:space:]]+\.[a-z]+\>$ ]] ||
    fail "the Maintainer field is not a name and an address: '$(field "$deb" Maintainer)'"
  description=$(field "$deb" Description)
  [ "$(head -n 1 <<<"$description")" = "Menu-driven console practice of square matrix operations" ] ||
    fail "the short description is '$(head -n 1 <<<"$description")'"
  [ "$(wc -l <<<"$description")" -ge 3 ] || fail "no long description: $description"

  dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
  check_tree "$work/root" /usr "$source"
  for folder in man "${MAN_LANGUAGES[@]/#/man/}"; do
    [ "$(cd "$work/root/usr/share/$folder/man1" && echo *)" = "matice-keydebug.1.gz matice.1.gz" ] ||
      fail "the manual pages in the package's $folder are not compressed"
  done
  check_stripped "$work/root" /usr
  check_machine "$work/root" /usr "$arch"

  # The dependencies computed from the binary's shared libraries, each with
  # its minimal version. A cross build's come from the shlibs files of the
  # cross toolchain's libraries, which give libstdc++6 no version; they name
  # the target's packages, not the build machine's cross packages.
  depends=$(field "$deb" Depends)
  [[ $depends == *"libc6 (>= "* ]] || fail "Depends lacks libc6 (>= ...): '$depends'"
  if readelf -d "$work/root/usr/bin/matice" | grep -q 'NEEDED.*\[libstdc++\.so'; then
    if [ "$arch" = "$(dpkg --print-architecture)" ]; then
      [[ $depends == *"libstdc++6 (>= "* ]] || fail "Depends lacks libstdc++6 (>= ...): '$depends'"
    else
      [[ ", $depends" =~ ,\ libstdc\+\+6(\ |,|$) ]] || fail "Depends lacks libstdc++6: '$depends'"
    fi
  fi
  [[ $depends != *cross* && $depends != *:* ]] || fail "Depends names packages of the build machine: '$depends'"
  echo "Depends: $depends"

  run_session "$work/root/usr/bin/matice"
  echo "package $(basename "$deb"): ok"
}

# test_cross_dist MAKE SOURCE_DIR WORK_DIR VERSION: `make ARCH-package` as a
# user runs it, for the architecture of this cross build, with its
# optimised build in WORK_DIR.
test_cross_dist() {
  local make=$1 source=$2 dist=$3/build version=$4 arch deb
  need dpkg-deb dpkg-shlibdeps dpkg file readelf gzip lintian
  arch=$(architecture)
  unset MAKEFLAGS MFLAGS MAKELEVEL
  nice -n 19 "$make" -s -C "$source" "$arch-package" "${arch^^}_DIST_DIR=$dist" \
    >"$work/make.log" 2>&1 || fail "make $arch-package failed: $(cat "$work/make.log")"
  grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$dist/CMakeCache.txt" ||
    fail "make $arch-package did not package a Release build"
  deb="$dist/matice_${version}_${arch}.deb"
  [ -f "$deb" ] || fail "make $arch-package made no $deb"
  check_deb "$deb" "$source" "$version"
  check_hardened "$work/root" /usr
  check_lintian "$deb"
  echo "make $arch-package: ok"
}

# test_dist MAKE SOURCE_DIR WORK_DIR VERSION: `make install` and `make
# package` as a user runs them, with their optimised build in WORK_DIR.
test_dist() {
  local make=$1 source=$2 dist=$3/build version=$4 arch deb
  need dpkg-deb dpkg-shlibdeps dpkg readelf gzip lintian
  # A make of its own, not a part of the one that may be running the tests.
  unset MAKEFLAGS MFLAGS MAKELEVEL
  nice -n 19 "$make" -s -C "$source" install DIST_DIR="$dist" DESTDIR="$work/stage" PREFIX=/usr \
    >"$work/make.log" 2>&1 || fail "make install failed: $(cat "$work/make.log")"
  grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$dist/CMakeCache.txt" ||
    fail "make install did not install a Release build"
  check_tree "$work/stage" /usr "$source"
  check_stripped "$work/stage" /usr
  check_hardened "$work/stage" /usr
  run_session "$work/stage/usr/bin/matice"
  echo "make install: ok"

  nice -n 19 "$make" -s -C "$source" package DIST_DIR="$dist" >"$work/make.log" 2>&1 ||
    fail "make package failed: $(cat "$work/make.log")"
  arch=$(dpkg --print-architecture)
  deb="$dist/matice_${version}_${arch}.deb"
  [ -f "$deb" ] || fail "make package made no $deb"
  dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
  check_tree "$work/root" /usr "$source"
  check_stripped "$work/root" /usr
  cmp -s "$work/root/usr/bin/matice" "$work/stage/usr/bin/matice" ||
    fail "the package holds another matice than make install installs"
  check_lintian "$deb"
  echo "make package: ok"
}

# test_lint MAN_PAGE TOPIC...: the page lints clean and its rendered text
# holds each TOPIC.
test_lint() {
  local page=$1 out topic
  shift
  need mandoc
  out=$(mandoc -T lint -W warning "$page" 2>&1) || true
  [ -z "$out" ] || fail "mandoc -T lint reports:
$out"
  if command -v groff >/dev/null; then
    # -k: a translated page is UTF-8, which preconv hands to groff.
    out=$(groff -k -Tutf8 -ww -z -mandoc "$page" 2>&1) || fail "groff failed: $out"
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
  for topic; do
    grep -qF -- "$topic" "$work/man.out" || fail "the rendered manual page lacks '$topic'"
  done
  echo "manual page $page: ok"
}

# test_version VERSION MAN_PAGE...: each page names the system it belongs to
# (mdoc's .Os, or the source field of man's .TH) with the program's version,
# and every version it mentions is that one.
test_version() {
  local version=$1 page stale
  shift
  for page; do
    grep -qx "\.Os matice $version" "$page" || grep -qE "^\.TH [^ ]+ 1 [^ ]+ \"matice $version\"" "$page" ||
      fail "$page lacks the line '.Os matice $version' or a .TH naming 'matice $version'"
    stale=$(grep -oE 'matice [0-9]+(\.[0-9]+)+' "$page" | grep -vx "matice $version" || true)
    [ -z "$stale" ] || fail "$page names another version than $version: $stale"
  done
  echo "the manual pages name matice $version: ok"
}

# test_changelog VERSION CHANGELOG: the changelog's newest entry is of this
# version, for the package matice, and it is dated in Debian's form.
test_changelog() {
  local version=$1 changelog=$2 trailer
  head -n 1 "$changelog" | grep -qE "^matice \($version\) [a-z-]+; urgency=[a-z]+$" ||
    fail "the newest entry of $changelog is not of matice $version: $(head -n 1 "$changelog")"
  trailer=$(grep -m 1 '^ -- ' "$changelog")
  [[ $trailer =~ ^\ --\ [^\<]+\ \<[^\>]+\>\ \ [A-Z][a-z]{2},\ [0-9]{1,2}\ [A-Z][a-z]{2}\ [0-9]{4}\ [0-9:]{8}\ [+-][0-9]{4}$ ]] ||
    fail "the newest entry's trailer is not a name, an address and a date: $trailer"
  echo "the changelog's newest entry is of matice $version: ok"
}

mode=${1:-}
shift || true
case $mode in
  install) [ $# -eq 3 ] || fail "usage: $0 install CMAKE BUILD_DIR SOURCE_DIR"; test_install "$@" ;;
  deb) [ $# -eq 4 ] || fail "usage: $0 deb CPACK BUILD_DIR SOURCE_DIR VERSION"; test_deb "$@" ;;
  dist) [ $# -eq 4 ] || fail "usage: $0 dist MAKE SOURCE_DIR WORK_DIR VERSION"; test_dist "$@" ;;
  cross-dist)
    [ $# -eq 4 ] || fail "usage: $0 cross-dist MAKE SOURCE_DIR WORK_DIR VERSION"
    test_cross_dist "$@"
    ;;
  lint) [ $# -ge 1 ] || fail "usage: $0 lint MAN_PAGE TOPIC..."; test_lint "$@" ;;
  version) [ $# -ge 2 ] || fail "usage: $0 version VERSION MAN_PAGE..."; test_version "$@" ;;
  changelog) [ $# -eq 2 ] || fail "usage: $0 changelog VERSION CHANGELOG"; test_changelog "$@" ;;
  *) fail "usage: $0 install|deb|dist|cross-dist|lint|version|changelog ..." ;;
esac
