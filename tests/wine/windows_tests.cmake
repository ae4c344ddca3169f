# The Windows program under Wine, on the Linux build machine.
if(NOT CMAKE_CROSSCOMPILING)
  return()
endif()
if(NOT Python3_Interpreter_FOUND)
  message(FATAL_ERROR "The Windows tests run under Wine by Python scripts: Python 3 is missing")
endif()

# The program itself in a Wine console in tmux: the sessions of
# tests/support/sessions.txt and a few of Wine's own.
matice_python_test(NAME windows_end_to_end SCRIPT end_to_end_test.py TIMEOUT 300
                   ARGS ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:matice>)
# The error report stays readable, and what runs next goes on below it.
matice_python_test(NAME windows_error_report SCRIPT error_report_test.py TIMEOUT 120
                   ARGS ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:matice>)
# The help asked for the Windows way, in the locale's language.
matice_python_test(NAME windows_help SCRIPT help_test.py TIMEOUT 180
                   ARGS ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:matice>)
# Scripted sessions against the native program's, when the native build
# that cross-builds this one names it.
set(MATICE_NATIVE_PROGRAM "" CACHE FILEPATH "The native matice, to compare scripted sessions with")
if(MATICE_NATIVE_PROGRAM)
  matice_python_test(NAME windows_scripted_sessions SCRIPT scripted_sessions_test.py TIMEOUT 300
                     ARGS ${MATICE_NATIVE_PROGRAM} ${CMAKE_CROSSCOMPILING_EMULATOR}
                          $<TARGET_FILE:matice>)
endif()
