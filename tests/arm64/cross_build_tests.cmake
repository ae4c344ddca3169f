# In the native Linux build: when the arm64 cross compiler and qemu are both
# there, build the arm64 program and its tests in arm64/ below this build,
# run those tests under qemu, and compare the arm64 program's numbers and
# transcripts with this build's. They carry the label arm64, which `make
# test` leaves out and `make arm64-test` runs. Without either tool these
# tests are absent; the sanitizer builds, whose tools do not reach a cross
# build, leave them out too.
find_program(MATICE_AARCH64_CXX aarch64-linux-gnu-g++ DOC "the arm64 cross compiler")
find_program(MATICE_QEMU_AARCH64 qemu-aarch64 DOC "qemu's user-mode emulation, to run the arm64 tests")
find_package(Python3 COMPONENTS Interpreter)
if(NOT MATICE_AARCH64_CXX OR NOT MATICE_QEMU_AARCH64 OR NOT Python3_Interpreter_FOUND
   OR MATICE_SANITIZE)
  return()
endif()
# Where the cross toolchain installs the target's C and C++ libraries, as
# cmake/aarch64-linux-gnu.cmake says.
set(MATICE_ARM64_ROOT /usr/aarch64-linux-gnu CACHE PATH "The arm64 libraries that qemu loads")

set(MATICE_ARM64_BUILD ${CMAKE_BINARY_DIR}/arm64)
set(MATICE_ARM64_BUILD_TYPE ${CMAKE_BUILD_TYPE})
if(NOT MATICE_ARM64_BUILD_TYPE)
  set(MATICE_ARM64_BUILD_TYPE Debug)
endif()

# All at the lowest priority, so that the native tests that may run
# meanwhile keep the processors they need; all under the lock of the arm64
# build, which `make arm64` may be building at the same time.
set(MATICE_WITH_BUILD_LOCK nice -n 19 ${PROJECT_SOURCE_DIR}/tests/wine/with_build_lock.sh
                           ${MATICE_ARM64_BUILD})
add_test(NAME arm64_cross_build
         COMMAND ${MATICE_WITH_BUILD_LOCK} sh -c "\"$0\" -S \"$1\" -B \"$2\" -G Ninja --toolchain \"$3\" -DCMAKE_BUILD_TYPE=$4 >/dev/null && \"$0\" --build \"$2\""
                 ${CMAKE_COMMAND} ${PROJECT_SOURCE_DIR} ${MATICE_ARM64_BUILD}
                 ${PROJECT_SOURCE_DIR}/cmake/aarch64-linux-gnu.cmake ${MATICE_ARM64_BUILD_TYPE})
set_tests_properties(arm64_cross_build PROPERTIES FIXTURES_SETUP arm64_build)

# The unit tests, the end-to-end tests in tmux and the package's, each
# program under qemu; not those in terminal emulators on an X display.
add_test(NAME arm64_tests_under_qemu
         COMMAND ${MATICE_WITH_BUILD_LOCK} ${CMAKE_CTEST_COMMAND} --test-dir ${MATICE_ARM64_BUILD}
                 --output-on-failure -j 4 --label-exclude terminals)
set_tests_properties(arm64_tests_under_qemu PROPERTIES TIMEOUT 2400)

# The texts of numbers (the probe of the web tests) and the transcripts of
# scripted sessions, against this build's.
set(MATICE_SAME_AS_NATIVE_PROGRAMS
  "MATICE_NUMBER_PROBE=$<TARGET_FILE:number_probe>"
  "MATICE_CROSS_NUMBER_PROBE=${MATICE_ARM64_BUILD}/tests/console/numbers/number_probe"
  "MATICE_BINARY=$<TARGET_FILE:matice>"
  "MATICE_CROSS_BINARY=${MATICE_ARM64_BUILD}/matice"
  "MATICE_EMULATOR=${MATICE_QEMU_AARCH64} -L ${MATICE_ARM64_ROOT}")
add_test(NAME arm64_numbers_as_native
         COMMAND ${MATICE_WITH_BUILD_LOCK} ${Python3_EXECUTABLE} -B
                 ${CMAKE_CURRENT_SOURCE_DIR}/same_as_native.py NumbersTest)
add_test(NAME arm64_transcripts_as_native
         COMMAND ${MATICE_WITH_BUILD_LOCK} ${Python3_EXECUTABLE} -B
                 ${CMAKE_CURRENT_SOURCE_DIR}/same_as_native.py TranscriptTest)
set_tests_properties(arm64_numbers_as_native arm64_transcripts_as_native PROPERTIES
                     ENVIRONMENT "${MATICE_SAME_AS_NATIVE_PROGRAMS}" TIMEOUT 600)

set_tests_properties(arm64_tests_under_qemu arm64_numbers_as_native arm64_transcripts_as_native
                     PROPERTIES FIXTURES_REQUIRED arm64_build)
set_tests_properties(arm64_cross_build arm64_tests_under_qemu arm64_numbers_as_native
                     arm64_transcripts_as_native PROPERTIES RESOURCE_LOCK matice_arm64_build
                                                            LABELS arm64)
