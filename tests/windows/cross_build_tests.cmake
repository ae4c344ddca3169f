# In the Linux build: when the mingw-w64 cross compiler and Wine are both
# there, build the Windows program and its tests in build-windows/ and run
# them under Wine. Without either, these tests are absent; the sanitizer
# builds, whose tools do not reach a cross build, leave them out too.
find_program(MATICE_MINGW_CXX x86_64-w64-mingw32-g++-posix DOC "mingw-w64, for the Windows build")
find_program(MATICE_WINE NAMES wine64 wine PATHS /usr/lib/wine DOC "Wine, to run the Windows tests")
if(NOT MATICE_MINGW_CXX OR NOT MATICE_WINE OR MATICE_SANITIZE)
  return()
endif()

# Both at the lowest priority: the Linux tests that run meanwhile, some of
# which wait for short pauses between keys, keep the processors they need.
# Both under the lock of build-windows/, which a `make windows-test` of the
# same tree may be using.
set(MATICE_WITH_BUILD_LOCK ${CMAKE_CURRENT_SOURCE_DIR}/with_build_lock.sh)
add_test(NAME windows_cross_build
         COMMAND nice -n 19 ${MATICE_WITH_BUILD_LOCK} sh -c "\"${CMAKE_COMMAND}\" --preset windows >/dev/null && \"${CMAKE_COMMAND}\" --build --preset windows"
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(windows_cross_build PROPERTIES FIXTURES_SETUP windows_build
                                                    RESOURCE_LOCK build-windows)

add_test(NAME windows_tests_under_wine
         COMMAND nice -n 19 ${MATICE_WITH_BUILD_LOCK} ${CMAKE_CURRENT_SOURCE_DIR}/run_tests.sh)
set_tests_properties(windows_tests_under_wine PROPERTIES FIXTURES_REQUIRED windows_build
                                                         RESOURCE_LOCK build-windows)
