# The release for Windows users, from a Windows cross build:
#
#   cmake --build <build> --target package
#     <build>/matice-<version>-win64.zip, through CPack: matice.exe,
#     README.txt (docs/windows-readme.txt), its Slovak translation
#     README.sk.txt (docs/windows-readme.sk.txt) and LICENSE.txt, all at the
#     top of the zip, with CR LF line ends as Notepad and cmd.exe's `type`
#     want
#
# `make windows-package` uses the optimised, stripped build of the windows
# preset. Included from Packaging.cmake, instead of the rules for Unix.

install(TARGETS matice RUNTIME DESTINATION .)

# A text file of the source tree with CR LF line ends, in the build tree.
# With UTF8_BOM it starts with the byte order mark, by which Notepad, and
# any other Windows program, tells UTF-8 from the code page of the system.
function(matice_windows_text source name)
  cmake_parse_arguments(PARSE_ARGV 2 TEXT "UTF8_BOM" "" "")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  string(REPLACE "@PROJECT_VERSION@" "${PROJECT_VERSION}" text "${text}")
  if(TEXT_UTF8_BOM)
    string(ASCII 239 187 191 byte_order_mark)
    string(PREPEND text "${byte_order_mark}")
  endif()
  file(WRITE ${PROJECT_BINARY_DIR}/windows/${name} "${text}")
  install(FILES ${PROJECT_BINARY_DIR}/windows/${name} DESTINATION .)
endfunction()
matice_windows_text(${PROJECT_SOURCE_DIR}/docs/windows-readme.txt README.txt)
matice_windows_text(${PROJECT_SOURCE_DIR}/docs/windows-readme.sk.txt README.sk.txt UTF8_BOM)
matice_windows_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
# Explorer's "Extract all" makes the folder itself; a second one inside it
# would only be in the way.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# The program is stripped as it is linked (the toolchain file); a strip of
# its own would write the time it ran into the PE header.
set(CPACK_STRIP_FILES OFF)
include(CPack)
