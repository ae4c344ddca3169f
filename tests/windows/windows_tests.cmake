# The tests of the Windows backend, in the Windows build.

# Key events become the key layer's events (no console needed).
matice_unit_test(windows_key_event_tests key_event_record_test.cpp console_records.cpp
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
add_executable(windows_backend_tests windows_backend_test.cpp console_records.cpp)
target_link_libraries(windows_backend_tests PRIVATE console console_windows GTest::gtest_main)
# A fault may leave a program waiting for a key that never comes.
matice_python_test(NAME windows_backend_tests SCRIPT on_terminal.py TIMEOUT 120
                   ARGS ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:windows_backend_tests>)

# The program itself in a Wine console in tmux: the sessions of
# tests/support/sessions.txt and a few of Wine's own.
matice_python_test(NAME windows_end_to_end SCRIPT end_to_end_test.py TIMEOUT 300
                   ARGS ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:matice>)
