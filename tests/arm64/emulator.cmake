# qemu's user-mode emulation runs the arm64 test programs on the build
# machine, with the cross toolchain's C and C++ libraries as the root in
# which their loader and libraries are found.
find_program(MATICE_QEMU_AARCH64 qemu-aarch64 DOC "qemu's user-mode emulation, to run the arm64 tests")
if(NOT MATICE_QEMU_AARCH64)
  return()
endif()
if(NOT MATICE_CROSS_ROOT)
  set(MATICE_CROSS_ROOT ${CMAKE_SYSROOT})
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${MATICE_QEMU_AARCH64} -L ${MATICE_CROSS_ROOT})

# What the tests that start the programs themselves (the end-to-end tests,
# the package's) find in their environment: the emulator's command line,
# and how many times longer than natively they wait for anything, since
# every program runs several times slower under the emulator.
set(MATICE_EMULATION_TIMEOUT_FACTOR 4 CACHE STRING "How much longer the tests wait under the emulator")
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " MATICE_EMULATOR_COMMAND)
set(MATICE_EMULATOR_ENVIRONMENT "MATICE_EMULATOR=${MATICE_EMULATOR_COMMAND}"
                                "MATICE_TIMEOUT_FACTOR=${MATICE_EMULATION_TIMEOUT_FACTOR}")
