# Wine runs the Windows test programs on the Linux build machine, all in one
# Wine prefix of the build's own (run_tests.sh makes it anew for each run).
find_program(MATICE_WINE NAMES wine64 wine PATHS /usr/lib/wine DOC "Wine, to run the Windows tests")
if(MATICE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine.sh ${CMAKE_BINARY_DIR}/wine-prefix)
endif()
