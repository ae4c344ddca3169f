# Installation and the Debian package.
#
#   cmake --install <build> --prefix <prefix>
#     <prefix>/bin/matice and <prefix>/share/man/man1/matice.1.gz
#   cmake --build <build> --target package
#     <build>/matice_<version>_<arch>.deb, through CPack
#
# Everything generated here lives in the build tree; the source tree is only
# read.

include(GNUInstallDirs)

install(TARGETS matice RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page, compressed as Debian wants it (gzip -9n: best compression,
# no name and no time stamp in the header, so every build gives the same
# bytes). Without gzip the page is installed as it is.
set(MATICE_MANPAGE ${PROJECT_SOURCE_DIR}/man/matice.1)
find_program(MATICE_GZIP gzip)
if(MATICE_GZIP)
  set(MATICE_MANPAGE_INSTALLED ${PROJECT_BINARY_DIR}/man/matice.1.gz)
  add_custom_command(
    OUTPUT ${MATICE_MANPAGE_INSTALLED}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${MATICE_GZIP} -9n -c ${MATICE_MANPAGE} > ${MATICE_MANPAGE_INSTALLED}
    DEPENDS ${MATICE_MANPAGE}
    COMMENT "Compressing the manual page matice.1"
    VERBATIM)
  add_custom_target(manpage ALL DEPENDS ${MATICE_MANPAGE_INSTALLED})
else()
  set(MATICE_MANPAGE_INSTALLED ${MATICE_MANPAGE})
endif()
install(FILES ${MATICE_MANPAGE_INSTALLED} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package; a plain ZIP of the same files for a build for another
# system (a Windows cross build).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
else()
  set(CPACK_GENERATOR ZIP)
endif()
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT "The matice developers")
set(CPACK_STRIP_FILES ON)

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

include(CPack)
