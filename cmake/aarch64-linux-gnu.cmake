# Cross-compiling for 64-bit ARM Linux (Raspberry Pi OS and Debian for
# arm64) with Debian's cross compiler, g++-aarch64-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(MATICE_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${MATICE_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${MATICE_CROSS_TRIPLE}-g++)

# The C and C++ libraries of the target, as the cross toolchain installs
# them. Libraries and headers come from there only; build tools from the
# host.
set(MATICE_CROSS_ROOT /usr/${MATICE_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH ${MATICE_CROSS_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's name of the architecture, for the package.
set(MATICE_DEBIAN_ARCHITECTURE arm64)
