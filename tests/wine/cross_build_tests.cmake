# In the Linux build: when the mingw-w64 cross compiler and Wine are both
# there, build the Windows program and its tests in windows/ below this build
# and run them under Wine. They carry the label windows, which `make test`
# leaves out and `make windows-test` runs. Without either tool these tests are
# absent; the sanitizer builds, whose tools do not reach a cross build, leave
# them out too.
find_program(MATICE_MINGW_CXX x86_64-w64-mingw32-g++-posix DOC "mingw-w64, for the Windows build")
find_program(MATICE_WINE NAMES wine64 wine PATHS /usr/lib/wine DOC "Wine, to run the Windows tests")
if(NOT MATICE_MINGW_CXX OR NOT MATICE_WINE OR MATICE_SANITIZE)
  return()
endif()

set(MATICE_WINDOWS_BUILD ${CMAKE_BINARY_DIR}/windows)
set(MATICE_WINDOWS_BUILD_TYPE ${CMAKE_BUILD_TYPE})
if(NOT MATICE_WINDOWS_BUILD_TYPE)
  set(MATICE_WINDOWS_BUILD_TYPE Debug)
endif()

# Both at the lowest priority: the Linux tests that may run meanwhile, some of
# which wait for short pauses between keys, keep the processors they need.
# Both under the lock of the Windows build, which `make windows` may be
# building at the same time.
set(MATICE_WITH_BUILD_LOCK ${CMAKE_CURRENT_SOURCE_DIR}/with_build_lock.sh ${MATICE_WINDOWS_BUILD})
# The native program goes along, for the tests that compare the two.
add_test(NAME windows_cross_build
         COMMAND nice -n 19 ${MATICE_WITH_BUILD_LOCK} sh -c "\"$0\" -S \"$1\" -B \"$2\" -G Ninja --toolchain \"$3\" -DCMAKE_BUILD_TYPE=$4 \"-DMATICE_NATIVE_PROGRAM=$5\" >/dev/null && \"$0\" --build \"$2\""
                 ${CMAKE_COMMAND} ${PROJECT_SOURCE_DIR} ${MATICE_WINDOWS_BUILD}
                 ${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake ${MATICE_WINDOWS_BUILD_TYPE}
                 $<TARGET_FILE:matice>)
set_tests_properties(windows_cross_build PROPERTIES FIXTURES_SETUP windows_build
                                                    RESOURCE_LOCK matice_windows_build)

add_test(NAME windows_tests_under_wine
         COMMAND nice -n 19 ${MATICE_WITH_BUILD_LOCK} ${CMAKE_CURRENT_SOURCE_DIR}/run_tests.sh
                 ${MATICE_WINDOWS_BUILD})
set_tests_properties(windows_tests_under_wine PROPERTIES FIXTURES_REQUIRED windows_build
                                                         RESOURCE_LOCK matice_windows_build)
set_tests_properties(windows_cross_build windows_tests_under_wine PROPERTIES LABELS windows)

# The release for Windows users as `make windows-package` makes it, in an
# optimised build of its own below this build, read back and run under Wine
# in a prefix of its own.
find_package(Python3 COMPONENTS Interpreter)
find_program(MATICE_MAKE NAMES make gmake)
if(Python3_Interpreter_FOUND AND MATICE_MAKE)
  set(MATICE_WINDOWS_RELEASE ${CMAKE_BINARY_DIR}/windows-release)
  add_test(NAME windows_package
           COMMAND nice -n 19 ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/package_test.py
                   ${MATICE_MAKE} ${PROJECT_SOURCE_DIR} ${MATICE_WINDOWS_RELEASE} ${PROJECT_VERSION}
                   $<TARGET_FILE:matice> ${CMAKE_CURRENT_SOURCE_DIR}/wine.sh
                   ${MATICE_WINDOWS_RELEASE}/wine-prefix)
  # It builds the whole program once more. Beside the tests under Wine, its
  # own Wine prefix starting up made one of their programs fail now and then.
  set_tests_properties(windows_package PROPERTIES LABELS windows TIMEOUT 600
                                                  RESOURCE_LOCK matice_windows_build)
endif()
