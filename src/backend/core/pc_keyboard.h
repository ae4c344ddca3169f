// Facts of the PC keyboard (US layout): which key types a character, and
// the extended codes that a key without a character yields, remapped for
// the first modifier that applies (Alt, then Ctrl, then Shift). The keys'
// scan codes are named in scan_codes.h.
#pragma once

#include <cstdint>

#include "key_event.h"
#include "scan_codes.h"

namespace matice::pc {

// Scan code of the key that types `character` (with or without Shift, or as
// Ctrl+letter); 0 when no key of the US layout types it.
std::uint8_t ScanCodeOf(std::uint8_t character);

// What Shift makes of the character that a key types unshifted: the capital
// letter, or the symbol above the digit or sign; any other character stays.
std::uint8_t ShiftedCharacter(std::uint8_t character);

// True for a character that is typed with Shift: a capital letter or a
// symbol above a digit or sign.
bool IsShiftedCharacter(std::uint8_t character);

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
