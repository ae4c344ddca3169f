/*
 * Builds key events from single bytes: CharacterKey settles the erase bytes and LF itself and
 * infers modifiers for the rest, and AltCharacterKey builds on its result.
 */
#include "character_keys.h"

#include "backend/core/control_bytes.h"
#include "backend/core/pc_keyboard.h"

namespace matice::vt {
namespace {

// Control bytes that are keys of their own rather than Ctrl with a letter.
bool IsOwnKey(std::uint8_t byte) {
  return byte == control::kTab || byte == control::kCarriageReturn || byte == control::kEsc;
}

std::uint8_t ModifiersOf(std::uint8_t byte) {
  // Tab, CR and Esc are below 32 too, but go on without kCtrl.
  if (byte < 32 && !IsOwnKey(byte)) return kCtrl;
  if (pc::IsShiftedCharacter(byte)) return kShift;
  return 0;
}

}  // namespace

KeyEvent CharacterKey(std::uint8_t byte) {
  // Caught before ModifiersOf, which would give byte 8 kCtrl.
  if (byte == control::kDelete || byte == control::kBackspace) {
    return KeyEvent{.character = control::kBackspace, .scan_code = pc::kBackspace};
  }
  // ModifiersOf would give kCtrl here too; this branch sets Enter's scan code.
  if (byte == control::kLineFeed) {
    return KeyEvent{.character = control::kLineFeed, .scan_code = pc::kEnter, .modifiers = kCtrl};
  }
  return KeyEvent{
      .character = byte, .scan_code = pc::ScanCodeOf(byte), .modifiers = ModifiersOf(byte)};
}

KeyEvent AltCharacterKey(std::uint8_t byte) {
  KeyEvent event = CharacterKey(byte);
  // Or-ed in, so an inferred modifier stays: byte 1 carries both kCtrl and kLeftAlt.
  event.modifiers |= kLeftAlt;
  return event;
}

KeyEvent EscKey() {
  return KeyEvent{.character = control::kEsc, .scan_code = pc::kEsc};
}

}  // namespace matice::vt
