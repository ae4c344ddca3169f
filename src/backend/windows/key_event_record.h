// A console key event as the program's key layer sees it.
#pragma once

#include <windows.h>

#include "backend/core/key_event.h"

namespace matice::windows {

// The scan code of a virtual key, as MapVirtualKeyA(key, MAPVK_VK_TO_VSC)
// gives it; 0 for a key without one.
using ScanCodeMapper = UINT (*)(UINT virtual_key);

// The system's mapping, for the keyboard layout in force.
UINT SystemScanCodeOf(UINT virtual_key);

// The repeat count is dropped: a held key counts once per event. Consoles
// that synthesize their input (Wine's on a Unix terminal, among others) may
// leave out the scan code, which `scan_code_of` then derives from the virtual
// key, and the character of Esc, Enter, Backspace and Tab, which the key
// then gets as a keyboard would type it.
KeyEvent ToKeyEvent(const KEY_EVENT_RECORD& record, ScanCodeMapper scan_code_of = SystemScanCodeOf);

}  // namespace matice::windows
