# cmake -DROOM=name -DFILES=a;b;... -P CheckRoomIncludes.cmake
# Fails when one of FILES includes a header of the console operations: a
# header directly in src/console, such as "console/console.h".
foreach(file IN LISTS FILES)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"console/[A-Za-z0-9_]+\\.h\"")
  if(includes)
    list(GET includes 0 first)
    string(STRIP "${first}" first)
    message(FATAL_ERROR "${file}: ${first}\n${ROOM} rests on the console's core "
                        "(console/core/) and never on the console operations")
  endif()
endforeach()
