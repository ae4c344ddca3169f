# The tests of the Windows backend, in the Windows build.

# Key events become the key layer's events (no console needed).
matice_unit_test(windows_key_event_tests key_event_record_test.cpp console_records.cpp
  LIBS console console_windows)
# The wait before a window closes, and a session on pipes (no console needed).
matice_unit_test(windows_session_tests closing_wait_test.cpp session_streams_test.cpp
  LIBS console console_windows)

# The rest runs on Linux, under Wine.
if(NOT CMAKE_CROSSCOMPILING)
  return()
endif()
if(NOT Python3_Interpreter_FOUND)
  message(FATAL_ERROR "The Windows tests run under Wine by Python scripts: Python 3 is missing")
endif()

# The backend on a real console: needs a terminal, so it runs on a
# pseudo-terminal of its own, as one test.
add_executable(windows_backend_tests windows_backend_test.cpp window_cap_test.cpp
                                     console_records.cpp)
target_link_libraries(windows_backend_tests PRIVATE console console_windows GTest::gtest_main)
# A fault may leave a program waiting for a key that never comes.
matice_python_test(NAME windows_backend_tests SCRIPT on_terminal.py TIMEOUT 120
                   ARGS ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:windows_backend_tests>)

# The program itself in a Wine console in tmux: the sessions of
# tests/support/sessions.txt and a few of Wine's own.
matice_python_test(NAME windows_end_to_end SCRIPT end_to_end_test.py TIMEOUT 300
                   ARGS ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:matice>)
# The error report stays readable, and what runs next goes on below it.
matice_python_test(NAME windows_error_report SCRIPT error_report_test.py TIMEOUT 120
                   ARGS ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:matice>)
# Scripted sessions against the native program's, when the native build
# that cross-builds this one names it.
set(MATICE_NATIVE_PROGRAM "" CACHE FILEPATH "The native matice, to compare scripted sessions with")
if(MATICE_NATIVE_PROGRAM)
  matice_python_test(NAME windows_scripted_sessions SCRIPT scripted_sessions_test.py TIMEOUT 300
                     ARGS ${MATICE_NATIVE_PROGRAM} ${CMAKE_CROSSCOMPILING_EMULATOR}
                          $<TARGET_FILE:matice>)
endif()
