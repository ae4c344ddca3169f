# Read by CPack in a cross build: the Debian package's dependencies, computed
# by dpkg-shlibdeps from the shared libraries that the packaged programs
# need, as the cross toolchain installs them for the target.
#
#   MATICE_DEBIAN_ARCHITECTURE  the target's architecture (arm64)
#   MATICE_CROSS_LIBRARIES      where the cross toolchain's libraries are
#   MATICE_PACKAGED_PROGRAMS    the programs in the build tree
#   MATICE_SHLIBDEPS_DIR        a directory for dpkg-shlibdeps to work in
#
# The cross toolchain's libraries carry shlibs files only, no symbols files,
# so each minimal version is that of the library as a whole (libc6 (>= 2.36))
# rather than that of the newest symbol the programs use, and libstdc++6 has
# none.

find_program(MATICE_DPKG_SHLIBDEPS dpkg-shlibdeps REQUIRED)

# dpkg-shlibdeps wants the directory of a source package.
file(MAKE_DIRECTORY ${MATICE_SHLIBDEPS_DIR}/debian)
file(WRITE ${MATICE_SHLIBDEPS_DIR}/debian/control "")
# It takes the architecture from the environment, and searches that
# architecture's library directories and the ones given with -l.
set(ENV{DEB_HOST_ARCH} ${MATICE_DEBIAN_ARCHITECTURE})
execute_process(
  COMMAND ${MATICE_DPKG_SHLIBDEPS} -l${MATICE_CROSS_LIBRARIES} -O ${MATICE_PACKAGED_PROGRAMS}
  WORKING_DIRECTORY ${MATICE_SHLIBDEPS_DIR}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps found no dependencies of ${MATICE_PACKAGED_PROGRAMS}:\n"
                      "${output}${errors}")
endif()

# The libraries belong to the build machine's cross packages
# (libc6-arm64-cross), whose shlibs files name the target's packages with
# its architecture (libc6:arm64). On the target both are the plain names.
string(REGEX REPLACE "(:${MATICE_DEBIAN_ARCHITECTURE}|-${MATICE_DEBIAN_ARCHITECTURE}-cross)" ""
       CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
message(STATUS "Dependencies for ${MATICE_DEBIAN_ARCHITECTURE}: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
