#include "key_event_record.h"

#include <array>

#include "backend/core/control_bytes.h"
#include "backend/core/pc_keyboard.h"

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

std::uint8_t ScanCodeOf(const KEY_EVENT_RECORD& record, ScanCodeMapper scan_code_of) {
  if (record.wVirtualScanCode != 0 || record.wVirtualKeyCode == 0) {
    return static_cast<std::uint8_t>(record.wVirtualScanCode);
  }
  return static_cast<std::uint8_t>(scan_code_of(record.wVirtualKeyCode));
}

// The keys whose character a synthesized record may leave out, known by
// their virtual key or their scan code, and what they type on their own or
// with Shift.
struct EditingKey {
  WORD virtual_key;
  std::uint8_t scan_code;
  std::uint8_t character;
};

constexpr std::array<EditingKey, 4> kEditingKeys{{
    {VK_ESCAPE, pc::kEsc, control::kEsc},
    {VK_RETURN, pc::kEnter, control::kCarriageReturn},
    {VK_BACK, pc::kBackspace, control::kBackspace},
    {VK_TAB, pc::kTab, control::kTab},
}};

std::uint8_t EditingKeyCharacter(WORD virtual_key, std::uint8_t scan_code) {
  for (const EditingKey& key : kEditingKeys) {
    if (key.virtual_key == virtual_key || key.scan_code == scan_code) return key.character;
  }
  return 0;
}

// The console reports Shift+Tab with the Tab character, where the PC
// keyboard types none: the key is extended code 15 there.
std::uint8_t CharacterOf(const KEY_EVENT_RECORD& record, std::uint8_t scan_code) {
  const DWORD state = record.dwControlKeyState;
  const bool tab = scan_code == pc::kTab || record.wVirtualKeyCode == VK_TAB;
  if (tab && (state & SHIFT_PRESSED)) return 0;
  const auto character = static_cast<std::uint8_t>(record.uChar.AsciiChar);
  constexpr DWORD kCtrlOrAlt =
      LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED | LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
  if (character != 0 || (state & kCtrlOrAlt)) return character;
  return EditingKeyCharacter(record.wVirtualKeyCode, scan_code);
}

}  // namespace

UINT SystemScanCodeOf(UINT virtual_key) {
  return MapVirtualKeyA(virtual_key, MAPVK_VK_TO_VSC);
}

KeyEvent ToKeyEvent(const KEY_EVENT_RECORD& record, ScanCodeMapper scan_code_of) {
  const std::uint8_t scan_code = ScanCodeOf(record, scan_code_of);
  return KeyEvent{
      .down = record.bKeyDown != FALSE,
      .character = CharacterOf(record, scan_code),
      .scan_code = scan_code,
      .enhanced = (record.dwControlKeyState & ENHANCED_KEY) != 0,
      .modifiers = ModifiersOf(record.dwControlKeyState),
  };
}

}  // namespace matice::windows
