// Facts of the PC keyboard (US layout): scan codes of the keys, and the
// extended codes that a key without a character yields, remapped for the
// first modifier that applies (Alt, then Ctrl, then Shift).
#pragma once

#include <cstdint>

#include "key_event.h"

namespace matice::pc {

// Scan codes of the keys that are not found through a character.
enum ScanCode : std::uint8_t {
  kEsc = 1,
  kBackspace = 14,
  kTab = 15,
  kEnter = 28,
  kCtrlKey = 29,
  kLeftShiftKey = 42,
  kSlash = 53,  // also keypad / as an enhanced key
  kRightShiftKey = 54,
  kAltKey = 56,
  kSpace = 57,
  kCapsLock = 58,
  kF1 = 59,
  kF10 = 68,
  kNumLock = 69,
  kScrollLock = 70,
  kHome = 71,
  kUp = 72,
  kPageUp = 73,
  kLeft = 75,
  kKeypad5 = 76,
  kRight = 77,
  kEnd = 79,
  kDown = 80,
  kPageDown = 81,
  kInsert = 82,
  kDelete = 83,
  kF11 = 87,
  kF12 = 88,
};

// Scan code of the key that types `character` (with or without Shift, or as
// Ctrl+letter); 0 when no key of the US layout types it.
std::uint8_t ScanCodeOf(std::uint8_t character);

// True for Shift, Ctrl, Alt and the lock keys, which never count as key presses.
bool IsModifierKey(std::uint8_t scan_code);

// The digit 0..9 of a keypad digit key (or a grey key sharing its scan code),
// or -1 for any other key.
int KeypadDigit(std::uint8_t scan_code);

// The extended code of a key without a character, or pressed with left Alt.
std::uint8_t ExtendedCode(const KeyEvent& event);

// What Ctrl with a key of the main block types: the control characters of
// the letters and of [ \ ] ^ _ (shifted or not), the blank for the space
// bar; 0 for any other key.
std::uint8_t ControlCharacter(char32_t character);

}  // namespace matice::pc
