# Installation and the Debian package.
#
#   cmake --install <build> --prefix <prefix> [--strip]
#     <prefix>/bin/matice and matice-keydebug, their manual pages in
#     <prefix>/share/man/man1 (matice.1.gz, matice-keydebug.1.gz) and in
#     Slovak in <prefix>/share/man/sk/man1, the licence as
#     <prefix>/share/doc/matice/copyright and the releases' history beside
#     it (changelog.gz)
#   cmake --build <build> --target package
#     <build>/matice_<version>_<arch>.deb, through CPack, stripped
#
# `make install` and `make package` use the optimised build of the dist
# preset, `make arm64-package` that of the arm64-dist preset (a cross
# build). Everything generated here lives in the build tree; the source tree
# is only read. A Windows build has a release of its own, a zip for Windows
# users (WindowsRelease.cmake).

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsRelease.cmake)
  return()
endif()

include(GNUInstallDirs)

install(TARGETS matice RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET matice_keydebug)
  install(TARGETS matice_keydebug RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Manual pages are compressed as Debian wants them (gzip -9n: best
# compression, no name and no time stamp in the header, so every build gives
# the same bytes). Without gzip a page is installed as it is.
find_program(MATICE_GZIP gzip)
add_custom_target(manpages ALL)
# matice_install_manpage(name [language]): man/name.1, or its translation
# man/<language>/name.1, where man(1) looks for it in that language.
function(matice_install_manpage name)
  set(folder man)
  set(destination ${CMAKE_INSTALL_MANDIR}/man1)
  if(ARGC GREATER 1)
    set(folder man/${ARGV1})
    set(destination ${CMAKE_INSTALL_MANDIR}/${ARGV1}/man1)
  endif()
  set(page ${PROJECT_SOURCE_DIR}/${folder}/${name}.1)
  if(NOT MATICE_GZIP)
    install(FILES ${page} DESTINATION ${destination})
    return()
  endif()
  set(compressed ${PROJECT_BINARY_DIR}/${folder}/${name}.1.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/${folder}
    COMMAND ${MATICE_GZIP} -9n -c ${page} > ${compressed}
    DEPENDS ${page}
    COMMENT "Compressing the manual page ${folder}/${name}.1"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "manpage_${folder}_${name}" target)
  add_custom_target(${target} DEPENDS ${compressed})
  add_dependencies(manpages ${target})
  install(FILES ${compressed} DESTINATION ${destination})
endfunction()
matice_install_manpage(matice)
matice_install_manpage(matice sk)
if(TARGET matice_keydebug)
  matice_install_manpage(matice-keydebug)
  matice_install_manpage(matice-keydebug sk)
endif()

# The licence, as Debian's machine-readable copyright file: the copyright
# line of LICENSE, then its permission text as the file's License field.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE MATICE_LICENSE_LINES)
set(MATICE_COPYRIGHT_HOLDERS "")
set(MATICE_LICENSE_TEXT "")
foreach(line IN LISTS MATICE_LICENSE_LINES)
  if(line MATCHES "^Copyright \\(c\\) (.*)$")
    set(MATICE_COPYRIGHT_HOLDERS ${CMAKE_MATCH_1})
  elseif(MATICE_COPYRIGHT_HOLDERS AND line STREQUAL "")
    string(APPEND MATICE_LICENSE_TEXT "\n .")
  elseif(MATICE_COPYRIGHT_HOLDERS)
    string(APPEND MATICE_LICENSE_TEXT "\n ${line}")
  endif()
endforeach()
string(REGEX REPLACE "^\n \\.\n" "\n" MATICE_LICENSE_TEXT "${MATICE_LICENSE_TEXT}")
set(MATICE_COPYRIGHT_FILE ${PROJECT_BINARY_DIR}/doc/copyright)
file(WRITE ${MATICE_COPYRIGHT_FILE}
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: ${PROJECT_NAME}\n"
  "\n"
  "Files: *\n"
  "Copyright: ${MATICE_COPYRIGHT_HOLDERS}\n"
  "License: Expat${MATICE_LICENSE_TEXT}\n")
install(FILES ${MATICE_COPYRIGHT_FILE} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The releases' history, docs/changelog in Debian's changelog form, which a
# native package carries as changelog.gz (compressed as the manual pages).
set(MATICE_CHANGELOG ${PROJECT_SOURCE_DIR}/docs/changelog)
if(MATICE_GZIP)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/doc/changelog.gz
    COMMAND ${MATICE_GZIP} -9n -c ${MATICE_CHANGELOG} > ${PROJECT_BINARY_DIR}/doc/changelog.gz
    DEPENDS ${MATICE_CHANGELOG}
    VERBATIM)
  add_custom_target(changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog.gz)
  install(FILES ${PROJECT_BINARY_DIR}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  install(FILES ${MATICE_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The Debian package; a plain ZIP of the same files for a build for another
# system.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
else()
  set(CPACK_GENERATOR ZIP)
endif()
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
# The package's Maintainer field, in Debian's form: a name and an address.
set(CPACK_PACKAGE_CONTACT "The matice developers <matice@users.noreply.github.com>")
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Each line of the long description; CPack puts the summary line before them
# and indents them as the control file wants.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "matice is an interactive, menu-driven console program for practising\n"
  "operations on square matrices of real numbers. The user works with one\n"
  "matrix or with two, types them in or fills them with random integers,\n"
  "transposes them and turns them a quarter turn either way, adds, subtracts,\n"
  "multiplies or divides every element by an integer, forms the sum and the\n"
  "product of two matrices, and solves linear systems by Gaussian elimination.\n"
  "Matrices have up to 20 rows and columns.\n"
  "\n"
  "The program is driven by single keys from a menu and by numbers typed into\n"
  "its own line editor; its prompts and messages are short Slovak texts\n"
  "without diacritics. It also runs with standard input and output redirected,\n"
  "reading keys from a pipe and writing plain text.")
# The run-time dependencies (the C and C++ libraries) are computed from the
# binary by dpkg-shlibdeps, from the dpkg-dev package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Without dpkg-shlibdeps CPack would quietly build a package that declares no
# dependencies; refuse instead.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE} [=[
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(MATICE_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT MATICE_DPKG_SHLIBDEPS)
    message(FATAL_ERROR
      "dpkg-shlibdeps is missing (package dpkg-dev); it computes the package's "
      "dependencies. Install it, for example with tools/setup.sh.")
  endif()
endif()
]=])

# A cross build's package is for the architecture that its toolchain file
# names (MATICE_DEBIAN_ARCHITECTURE), and its dependencies are computed when
# CPack runs, from the cross toolchain's libraries (CrossDependencies.cmake),
# not by CPack from the libraries of this machine.
if(CMAKE_CROSSCOMPILING AND CPACK_GENERATOR STREQUAL "DEB" AND MATICE_DEBIAN_ARCHITECTURE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${MATICE_DEBIAN_ARCHITECTURE})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(MATICE_PACKAGED_PROGRAMS $<TARGET_FILE:matice>)
  if(TARGET matice_keydebug)
    list(APPEND MATICE_PACKAGED_PROGRAMS $<TARGET_FILE:matice_keydebug>)
  endif()
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/CPackCrossDependencies.cmake CONTENT
"set(MATICE_DEBIAN_ARCHITECTURE ${MATICE_DEBIAN_ARCHITECTURE})
set(MATICE_CROSS_LIBRARIES ${MATICE_CROSS_ROOT}/lib)
set(MATICE_PACKAGED_PROGRAMS \"${MATICE_PACKAGED_PROGRAMS}\")
set(MATICE_SHLIBDEPS_DIR ${PROJECT_BINARY_DIR}/cross-dependencies)
include(${PROJECT_SOURCE_DIR}/cmake/CrossDependencies.cmake)
")
  file(APPEND ${CPACK_PROJECT_CONFIG_FILE}
    "if(CPACK_GENERATOR STREQUAL \"DEB\")\n"
    "  include(${PROJECT_BINARY_DIR}/CPackCrossDependencies.cmake)\n"
    "endif()\n")
endif()

include(CPack)
