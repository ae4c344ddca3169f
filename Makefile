# Thin wrapper over the CMake presets; `make help` lists the targets, and
# README.md and docs/development.md tell more.
.PHONY: all help setup build run test test-terminals install package sanitize coverage fuzz bench clean release-test \
  format-check tidy release reproducible-test

# Make adds no notes of its own (see run).
MAKEFLAGS += --silent

# Every artifact is dated by the last commit, not by the clock (the file
# times in the .deb, the zip and the page's archive), so that one commit
# gives the same bytes in any folder at any time. A SOURCE_DATE_EPOCH given
# by the caller wins; outside a git checkout there is none.
ifeq ($(origin SOURCE_DATE_EPOCH),undefined)
SOURCE_DATE_EPOCH := $(shell git -C '$(CURDIR)' log -1 --format=%ct 2>/dev/null)
endif
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

all: build

help:
	@echo 'make run             build the program alone and start it'
	@echo 'make test            build everything and run the native tests'
	@echo 'make build           build the program and its tests in build/'
	@echo 'make format-check    fail on any file that clang-format would change'
	@echo 'make tidy            clang-tidy over src/ and tests/, failing on any finding'
	@echo 'make test-terminals  the program in kitty and xterm on a virtual display'
	@echo 'make windows         the Windows program, build-windows/matice.exe'
	@echo 'make windows-package the Windows release, a zip in build-windows/'
	@echo 'make windows-debug   the Windows port, Debug, with its tests'
	@echo 'make windows-test    the Windows port under Wine'
	@echo 'make arm64           the arm64 program (Raspberry Pi), build/arm64/matice'
	@echo 'make arm64-test      the arm64 build under qemu, against the native one'
	@echo 'make arm64-package   the arm64 Debian package, in build-dist/arm64/'
	@echo 'make web             the web page, in build-web/site/'
	@echo 'make web-serve       serve the page on http://127.0.0.1:8080/ (PORT=...)'
	@echo 'make web-test        the page in headless Chromium and Firefox ESR'
	@echo 'make sanitize        every test under ASan and UBSan, with Clang'
	@echo 'make release-test    optimised builds and their tests, GCC and Clang'
	@echo 'make release         every artifact and SHA256SUMS, in build-artifacts/'
	@echo 'make reproducible-test  the .deb and the zip built twice, byte for byte'
	@echo 'make coverage        unit tests and the pure code lines and branches they take'
	@echo 'make fuzz            each fuzz target for FUZZ_SECONDS (60)'
	@echo 'make bench           the benchmarks, as one table of figures'
	@echo 'make install         install under PREFIX (/usr/local, with sudo)'
	@echo 'make package         the Debian package, in build-dist/'
	@echo 'make clean           remove every build folder (build/, build-*/)'

setup:
	@tools/setup.sh

# The native build's folder is configured from its preset once; after that
# ninja runs CMake again by itself whenever a CMakeLists.txt changes.
build/build.ninja: CMakePresets.json | setup
	@cmake --preset default >/dev/null

# The suites whose tools CMake looks for when it configures (the cross
# compilers, Wine, qemu) configure the native build again once they are
# installed, so that it registers their tests.
.PHONY: reconfigure
reconfigure: setup
	@cmake --preset default >/dev/null
	@tools/build.py --preset default

# tools/build.py leaves out the lines that tell nothing, so that a build with
# nothing to do is silent.
build: setup build/build.ninja
	@tools/build.py --preset default

# The program alone, no test, built quietly: the build speaks only when it
# fails. Then the program, whose screen stays the last thing shown, its error
# report too. Its status is not passed on: for any status but 0 make would
# print a line of its own under the report, unless the status is ignored (-)
# and make is silent (--silent above). build/matice gives the status.
run: setup build/build.ninja
	@tools/build.py --preset default --target matice >build/run-build.log 2>&1 || \
	  { cat build/run-build.log; exit 1; }
	@-exec build/matice

# The native tests; the Windows port has windows-test.
test: build
	@ctest --preset default

# Every tracked C++ file as .clang-format writes it; the files that differ
# are named, with their differences.
format-check:
	@tools/setup.sh clang-format-14
	@git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format-14 --dry-run --Werror

# The checks of .clang-tidy over the files of src/ and tests/ that the
# native build compiles, one per core at a time.
tidy: setup build/build.ninja
	@tools/setup.sh clang-tidy-14
	@tools/tidy.py build

# The program in kitty and xterm on a virtual X display (tests/terminals).
TERMINAL_PACKAGES = xvfb kitty xterm xdotool x11-utils imagemagick libgl1-mesa-dri
test-terminals: build
	@tools/setup.sh $(TERMINAL_PACKAGES)
	@ctest --preset terminals

# Installs matice, matice-keydebug and their manual pages under PREFIX (and
# DESTDIR, if given), from an optimised build in DIST_DIR, stripped.
PREFIX ?= /usr/local
DIST_DIR ?= build-dist
install: dist
	@cmake --install $(DIST_DIR) --prefix $(PREFIX) --strip

# The Debian package $(DIST_DIR)/matice_<version>_<arch>.deb, made by CPack
# from the same optimised build.
package: dist
	@cmake --build $(DIST_DIR) --target package

.PHONY: dist
dist: setup
	@cmake --preset dist -B $(DIST_DIR) >/dev/null
	@tools/build.py $(DIST_DIR)

# The whole test suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: setup
	@cmake --preset sanitize >/dev/null
	@tools/build.py --preset sanitize
	@ctest --preset sanitize

# The unit tests in a Clang build with source-based coverage, then the lines
# and branches of the pure code that they take, per file, and the same as
# HTML in build-coverage/coverage-html/. Building runs the test programs to
# list their cases; those runs' profiles go apart from the tests'.
COVERAGE_DIR = build-coverage
coverage: setup
	@tools/setup.sh llvm-14
	@cmake --preset coverage >/dev/null
	@LLVM_PROFILE_FILE=$(CURDIR)/$(COVERAGE_DIR)/listing/%4m.profraw tools/build.py --preset coverage
	@rm -rf $(COVERAGE_DIR)/profiles
	@ctest --preset coverage
	@tools/coverage.py $(COVERAGE_DIR)

# Release builds with their tests, with GCC and with Clang.
release-test: setup
	@cmake --preset release-gcc >/dev/null
	@tools/build.py --preset release-gcc
	@ctest --preset release-gcc
	@cmake --preset release-clang >/dev/null
	@tools/build.py --preset release-clang
	@ctest --preset release-clang

# Each libFuzzer target for FUZZ_SECONDS (60 by default), with the sanitizers.
fuzz: setup
	@tools/fuzz.sh

# The benchmarks in a release build, as one table against their references.
bench: setup
	@tools/setup.sh libncurses-dev strace
	@cmake --preset release >/dev/null
	@tools/build.py --preset release
	@tools/bench_report.py build-release
	@$(MAKE) --no-print-directory web-bench

# The Windows program, cross-compiled with mingw-w64, optimised and stripped:
# $(WINDOWS_DIR)/matice.exe. The release for Windows users, a zip of it with
# README.txt and LICENSE.txt: $(WINDOWS_DIR)/matice-<version>-win64.zip.
.PHONY: windows windows-debug windows-package windows-test
WINDOWS_DIR ?= build-windows
windows:
	@tools/setup.sh g++-mingw-w64-x86-64-posix
	@cmake --preset windows -B $(WINDOWS_DIR) >/dev/null
	@cmake --build $(WINDOWS_DIR)

windows-package: windows
	@cmake --build $(WINDOWS_DIR) --target package >$(WINDOWS_DIR)/package.log 2>&1 || \
	  { cat $(WINDOWS_DIR)/package.log; exit 1; }
	@sed -n 's/^CPack: - package: \(.*\) generated\.$$/\1/p' $(WINDOWS_DIR)/package.log

# A Debug build with its tests, for debugging: build/windows/matice.exe.
windows-debug:
	@tools/setup.sh g++-mingw-w64-x86-64-posix
	@tests/wine/with_build_lock.sh build/windows sh -c \
	  'cmake --preset windows-debug >/dev/null && tools/build.py --preset windows-debug'

# The Windows port's tests under Wine, in a fresh Wine prefix: run from the
# native build, which cross-builds the port into build/windows/.
windows-test: setup
	@tools/setup.sh g++-mingw-w64-x86-64-posix wine wine64
	@$(MAKE) --no-print-directory reconfigure
	@ctest --preset windows

# The arm64 program (Raspberry Pi OS, Debian for arm64), cross-compiled with
# Debian's cross compiler: build/arm64/matice.
.PHONY: arm64 arm64-test arm64-package
ARM64_COMPILER = g++-aarch64-linux-gnu
arm64: setup
	@tools/setup.sh $(ARM64_COMPILER)
	@tests/wine/with_build_lock.sh build/arm64 sh -c \
	  'cmake --preset arm64 >/dev/null && cmake --build --preset arm64'

# Its tests under qemu, and its numbers and transcripts against the native
# build's: run from the native build, which cross-builds it into build/arm64/.
arm64-test: setup
	@tools/setup.sh $(ARM64_COMPILER) qemu-user
	@$(MAKE) --no-print-directory reconfigure
	@ctest --preset arm64

# The Debian package $(ARM64_DIST_DIR)/matice_<version>_arm64.deb, from an
# optimised cross build.
ARM64_DIST_DIR ?= $(DIST_DIR)/arm64
arm64-package: setup
	@tools/setup.sh $(ARM64_COMPILER)
	@cmake --preset arm64-dist -B $(ARM64_DIST_DIR) >/dev/null
	@cmake --build $(ARM64_DIST_DIR) --target package

# The program in a web page, plain static files in build-web/site/.
.PHONY: web web-serve web-test web-bench
web:
	@tools/setup_web.sh
	@cmake --preset web >/dev/null
	@tools/build.py --preset web

# The page on http://127.0.0.1:$(PORT)/ until Ctrl+C.
PORT ?= 8080
web-serve: web
	@echo "matice: http://127.0.0.1:$(PORT)/"
	@python3 -m http.server $(PORT) --bind 127.0.0.1 --directory build-web/site

# The page in headless Chromium and Firefox, driven by puppeteer-core; its
# screens and its numbers against the native build's (the program in tmux).
# The test that measures how soon the page answers runs alone, after the
# others, which run side by side.
WEB_TESTS = $(patsubst web/%,%,$(wildcard web/test/*.test.mjs))
WEB_TIMED_TESTS = test/big-paste.test.mjs
web-test: web build
	@cd web && node --test $(filter-out $(WEB_TIMED_TESTS),$(WEB_TESTS)) && node --test $(WEB_TIMED_TESTS)

# The page's figures: time to interactive, and the size of its code.
web-bench: web
	@cd web && node test/bench.mjs

# The release: the Debian packages for amd64 and arm64, the Windows zip and
# the page as an archive for any static web server, with their SHA256SUMS,
# in $(RELEASE_DIR) (tools/release.py). What each build printed is kept in
# $(RELEASE_DIR)/logs/, and shown when it fails.
RELEASE_DIR ?= build-artifacts
release:
	@mkdir -p $(RELEASE_DIR)/logs
	@for goal in package arm64-package windows-package web; do \
	  $(MAKE) --no-print-directory $$goal >$(RELEASE_DIR)/logs/$$goal.log 2>&1 || \
	    { cat $(RELEASE_DIR)/logs/$$goal.log; exit 1; }; \
	done
	@tools/release.py $(RELEASE_DIR) --deb $(DIST_DIR) --deb $(ARM64_DIST_DIR) \
	  --zip $(WINDOWS_DIR) --site build-web/site

# The same commit built twice, in two folders of different names at two
# times: the .deb and the Windows zip must be the same bytes. Long (four
# optimised builds), so apart from make test; .ci/run runs it.
reproducible-test: setup
	@tools/setup.sh g++-mingw-w64-x86-64-posix
	@tests/package/reproducible_test.sh '$(CURDIR)'

clean:
	@rm -rf build build-*
