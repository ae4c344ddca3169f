# Emscripten's own toolchain file, found beside the emcc on PATH, and the
# module search path that its JavaScript optimiser needs on Debian, where
# acorn is a package of its own (node-acorn).
find_program(MATICE_EMCC emcc REQUIRED)
file(REAL_PATH ${MATICE_EMCC} MATICE_EMCC_REAL)
get_filename_component(MATICE_EMSCRIPTEN_ROOT ${MATICE_EMCC_REAL} DIRECTORY)
include(${MATICE_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

set(MATICE_NODE_PATH /usr/share/nodejs CACHE PATH "Where node finds acorn for emcc")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${MATICE_NODE_PATH})

# What its C++ library lacks, for every file of this build.
string(APPEND CMAKE_CXX_FLAGS_INIT
       " -include ${CMAKE_CURRENT_LIST_DIR}/../src/backend/web/library_gaps.h")
