# What every optimised build shares: the same bytes from any folder, and on
# Linux the hardening a Debian package is expected to have.
#
# Optimised builds name no folder of this machine: sources are recorded
# relative to the tree and the build, so that two checkouts of one commit
# give the same programs (the .deb, the zip and the page are compared byte
# for byte by tests/package/reproducible_test.sh).
#
# On Linux, outside the sanitizer, fuzzing and coverage builds, they carry
# what Debian's dpkg-buildflags gives with hardening=+all: fortified libc
# calls, a stack protector, stack clash protection, control-flow protection
# where the processor has it, a position-independent program with read-only
# relocations and immediate binding. Debug builds stay as they are, since
# _FORTIFY_SOURCE needs the optimiser. matice_drop_comment_section(TARGET)
# takes out the compilers' version strings (.comment), which a stripped
# program has no use for.

set(MATICE_OPTIMISED_BUILD FALSE)
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel|RelWithDebInfo)$")
  set(MATICE_OPTIMISED_BUILD TRUE)
endif()

if(MATICE_OPTIMISED_BUILD)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()

set(MATICE_HARDENED FALSE)
if(MATICE_OPTIMISED_BUILD AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT MATICE_SANITIZE
   AND NOT MATICE_FUZZ AND NOT MATICE_COVERAGE)
  set(MATICE_HARDENED TRUE)
endif()

if(MATICE_HARDENED)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # A compiler that defines its own _FORTIFY_SOURCE would warn of the
  # redefinition, and warnings are errors here.
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong
                      -fstack-clash-protection)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i.86)$")
    add_compile_options(-fcf-protection)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    # Pointer authentication and branch targets; on processors without them
    # (the Raspberry Pi's) the instructions are hints that do nothing.
    add_compile_options(-mbranch-protection=standard)
  endif()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

function(matice_drop_comment_section target)
  if(MATICE_HARDENED AND CMAKE_OBJCOPY)
    add_custom_command(TARGET ${target} POST_BUILD
                       COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:${target}>
                       VERBATIM)
  endif()
endfunction()
