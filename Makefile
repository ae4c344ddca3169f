# Thin wrapper over the CMake presets; see README.md.
.PHONY: all setup build run test sanitize fuzz clean

all: build

setup:
	@tools/setup.sh

build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default

run: build
	@./build/matice

test: build
	@ctest --preset default

# The whole test suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: setup
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize
	@ctest --preset sanitize

# Each libFuzzer target for FUZZ_SECONDS (60 by default), with the sanitizers.
fuzz: setup
	@tools/fuzz.sh

clean:
	@rm -rf build build-*
