#include "closing_wait.h"

#include <array>

#include "backend/core/pc_keyboard.h"
#include "console_input.h"
#include "handle_io.h"

namespace matice::windows {

bool WaitsBeforeClosing(bool keys_from_console, bool report_on_console, DWORD console_processes) {
  return keys_from_console && report_on_console && console_processes == 1;
}

bool EndsTheWait(const KeyEvent& event) {
  return event.down && !pc::IsModifierKey(event.scan_code);
}

DWORD ConsoleProcesses() {
  std::array<DWORD, 1> processes{};
  return GetConsoleProcessList(processes.data(), processes.size());
}

// Keys typed ahead of the report, the rest of a line after a malformed
// number among them, would close the window before it could be read. Where
// the window stays after all (a terminal under Wine, say), whatever runs
// next starts on a line of its own.
void WaitForAnyKey(HANDLE input, HANDLE error) {
  WriteAllIfPossible(error, kPressAnyKey);
  FlushConsoleInputBuffer(input);
  for (;;) {
    const std::optional<KeyEvent> key = NextConsoleKeyEvent(input);
    if (!key || EndsTheWait(*key)) break;
  }
  WriteAllIfPossible(error, "\r\n");
}

}  // namespace matice::windows
