// A console key event as the program's key layer sees it.
#pragma once

#include <windows.h>

#include "console/key_event.h"

namespace matice::windows {

// The repeat count is dropped: a held key counts once per event.
KeyEvent ToKeyEvent(const KEY_EVENT_RECORD& record);

}  // namespace matice::windows
