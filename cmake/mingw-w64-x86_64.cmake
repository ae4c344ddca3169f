# Cross-compiling for 64-bit Windows with Debian's mingw-w64, in its POSIX
# threads flavour (the one whose C++ library has std::thread and friends).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MATICE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MATICE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MATICE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MATICE_MINGW_TRIPLE}-windres)

# Libraries and headers come from the cross toolchain only; build tools from
# the host.
set(CMAKE_FIND_ROOT_PATH /usr/${MATICE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A static runtime: the .exe runs on a Windows without the mingw DLLs. The
# linker writes no time of its own into the PE header, so that one commit
# gives one .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
# The optimised builds are stripped as they are linked: most of an
# unstripped program is its symbols and debugging sections.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT -s)
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT -s)
