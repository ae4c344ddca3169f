# Thin wrapper over the CMake presets; see README.md.
.PHONY: all setup build run test test-terminals install package sanitize fuzz bench clean

all: build

setup:
	@tools/setup.sh

build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default

run: build
	@./build/matice

test: build
	@ctest --preset default -LE terminals

# The program in kitty and xterm on a virtual X display (tests/terminals).
TERMINAL_PACKAGES = xvfb kitty xterm xdotool x11-utils imagemagick libgl1-mesa-dri
test-terminals: build
	@tools/setup.sh $(TERMINAL_PACKAGES)
	@ctest --preset default -L terminals

# Installs matice and its manual page under PREFIX (and DESTDIR, if given).
PREFIX ?= /usr/local
install: build
	@cmake --install build --prefix $(PREFIX)

# The Debian package build/matice_<version>_<arch>.deb, made by CPack.
package: build
	@cmake --build --preset default --target package

# The whole test suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: setup
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize
	@ctest --preset sanitize

# Each libFuzzer target for FUZZ_SECONDS (60 by default), with the sanitizers.
fuzz: setup
	@tools/fuzz.sh

# The benchmarks in a release build, as one table against their references.
bench: setup
	@tools/setup.sh libncurses-dev
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@tools/bench_report.py build-release

# The Windows program, cross-compiled with mingw-w64: build-windows/matice.exe.
.PHONY: windows windows-test
windows:
	@tools/setup.sh g++-mingw-w64-x86-64-posix
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows

# Its tests under Wine, in a fresh Wine prefix.
windows-test: windows
	@tools/setup.sh g++-mingw-w64-x86-64-posix wine wine64
	@tests/windows/run_tests.sh

clean:
	@rm -rf build build-*
