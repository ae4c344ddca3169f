# Thin wrapper over the CMake presets; see README.md.
.PHONY: all setup build run test test-terminals install package sanitize fuzz bench clean release-test

all: build

setup:
	@tools/setup.sh

build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default

# Nothing but the program on the screen: the build speaks only when it fails.
run: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default >build/run-build.log 2>&1 || { cat build/run-build.log; exit 1; }
	@./build/matice

# The native tests; the Windows port has windows-test.
test: build
	@ctest --preset default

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
	@cmake --build $(DIST_DIR)

# The whole test suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: setup
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize
	@ctest --preset sanitize

# Release builds with their tests, with GCC and with Clang.
release-test: setup
	@cmake --preset release-gcc >/dev/null
	@cmake --build --preset release-gcc
	@ctest --preset release-gcc
	@cmake --preset release-clang >/dev/null
	@cmake --build --preset release-clang
	@ctest --preset release-clang

# Each libFuzzer target for FUZZ_SECONDS (60 by default), with the sanitizers.
fuzz: setup
	@tools/fuzz.sh

# The benchmarks in a release build, as one table against their references.
bench: setup
	@tools/setup.sh libncurses-dev strace
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@tools/bench_report.py build-release
	@$(MAKE) --no-print-directory web-bench

# The Windows program, cross-compiled with mingw-w64: build/windows/matice.exe.
.PHONY: windows windows-test
windows:
	@tools/setup.sh g++-mingw-w64-x86-64-posix
	@tests/windows/with_build_lock.sh build/windows sh -c \
	  'cmake --preset windows >/dev/null && cmake --build --preset windows'

# The Windows port's tests under Wine, in a fresh Wine prefix: run from the
# native build, which cross-builds the port into build/windows/.
windows-test: build
	@tools/setup.sh g++-mingw-w64-x86-64-posix wine wine64
	@ctest --preset windows

# The program in a web page, plain static files in build-web/site/.
.PHONY: web web-serve web-test web-bench
web:
	@tools/setup_web.sh
	@cmake --preset web >/dev/null
	@cmake --build --preset web

# The page on http://127.0.0.1:8080/ until Ctrl+C.
web-serve: web
	@echo "matice: http://127.0.0.1:8080/"
	@python3 -m http.server 8080 --bind 127.0.0.1 --directory build-web/site

# The page in headless Chromium, driven by puppeteer-core; its screens and
# its numbers against the native build's (the program in tmux).
web-test: web build
	@cd web && node --test test/page.test.mjs test/same-screens.test.mjs test/numbers.test.mjs

# The page's figures: time to interactive, and the size of its code.
web-bench: web
	@cd web && node test/bench.mjs

clean:
	@rm -rf build build-*
