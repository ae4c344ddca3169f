# The console's rooms (vt, plain, posix, windows, web) rest on its core and
# never on the console operations above them. This refuses a room that
# links the operations (at configure time) or includes one of their headers,
# the headers directly in src/console (at build time, whenever a file of the
# room changes).

set(MATICE_CONSOLE_ROOMS console_vt console_plain console_posix console_windows console_web_keys
                         console_web)
set(MATICE_CONSOLE_OPERATIONS console console_program)

# Every library that `target` links, directly or through others.
function(matice_linked_libraries target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      set(current ${aliased})
    endif()
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      if(NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(matice_check_console_rooms)
  foreach(room IN LISTS MATICE_CONSOLE_ROOMS)
    if(NOT TARGET ${room})
      continue()
    endif()
    matice_linked_libraries(${room} linked)
    foreach(operations IN LISTS MATICE_CONSOLE_OPERATIONS)
      if(operations IN_LIST linked)
        message(FATAL_ERROR "${room} links ${operations}: the console's rooms rest on console_core only")
      endif()
    endforeach()

    get_target_property(room_dir ${room} SOURCE_DIR)
    file(GLOB room_files ${room_dir}/*.h ${room_dir}/*.cpp)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${room}.rests-on-core)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DROOM=${room} "-DFILES=${room_files}"
              -P ${PROJECT_SOURCE_DIR}/cmake/CheckRoomIncludes.cmake
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${room_files} ${PROJECT_SOURCE_DIR}/cmake/CheckRoomIncludes.cmake
      COMMENT "Checking that ${room} includes only the console's core"
      VERBATIM)
    add_custom_target(${room}_rests_on_core DEPENDS ${stamp})
    add_dependencies(${room} ${room}_rests_on_core)
  endforeach()
endfunction()
