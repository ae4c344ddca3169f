#include "key_event_record.h"

#include "console/pc_keyboard.h"

namespace matice::windows {
namespace {

std::uint8_t ModifiersOf(DWORD state) {
  std::uint8_t modifiers = 0;
  if (state & SHIFT_PRESSED) modifiers |= kShift;
  if (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) modifiers |= kCtrl;
  if (state & LEFT_ALT_PRESSED) modifiers |= kLeftAlt;
  if (state & RIGHT_ALT_PRESSED) modifiers |= kRightAlt;
  return modifiers;
}

// The console reports Shift+Tab with the Tab character, where the PC
// keyboard types none: the key is extended code 15 there.
std::uint8_t CharacterOf(const KEY_EVENT_RECORD& record) {
  const bool shift_tab =
      record.wVirtualScanCode == pc::kTab && (record.dwControlKeyState & SHIFT_PRESSED);
  return shift_tab ? 0 : static_cast<std::uint8_t>(record.uChar.AsciiChar);
}

}  // namespace

KeyEvent ToKeyEvent(const KEY_EVENT_RECORD& record) {
  return KeyEvent{
      .down = record.bKeyDown != FALSE,
      .character = CharacterOf(record),
      .scan_code = static_cast<std::uint8_t>(record.wVirtualScanCode),
      .enhanced = (record.dwControlKeyState & ENHANCED_KEY) != 0,
      .modifiers = ModifiersOf(record.dwControlKeyState),
  };
}

}  // namespace matice::windows
