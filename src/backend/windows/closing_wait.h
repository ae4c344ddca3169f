// A console window that the program opened for itself, as when it was
// started by a double click, closes when the program ends. After the error
// report the program then waits for a key, so that the report can be read;
// it says so on the line below. At the end by z the window closes at once,
// as the user asked for.
#pragma once

#include <windows.h>

#include <string_view>

#include "backend/core/key_event.h"

namespace matice::windows {

inline constexpr std::string_view kPressAnyKey = "Stlac lubovolny klaves.";

// Whether to wait: the report is on the console, the keys come from it,
// and no other process (a shell) shares the console and keeps its window.
bool WaitsBeforeClosing(bool keys_from_console, bool report_on_console, DWORD console_processes);

// A key that goes down, other than Shift, Ctrl, Alt and the lock keys.
bool EndsTheWait(const KeyEvent& event);

// The processes attached to this console, this one included; 0 without one.
DWORD ConsoleProcesses();

// Says so on `error`, drops the keys typed so far, waits for a key on
// `input`, and ends the line.
void WaitForAnyKey(HANDLE input, HANDLE error);

}  // namespace matice::windows
