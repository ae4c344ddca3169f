// The key event of one byte that a terminal or a text stream delivers: the
// byte as the key's character, with the scan code of the US-layout key that
// types it. A terminal sends no key releases and no modifier state of its
// own, so Shift and Ctrl are inferred from the character.
#pragma once

#include <cstdint>

#include "backend/core/key_event.h"

namespace matice::vt {

// DEL (which most terminals send for Backspace) and Ctrl+H both become
// Backspace (character 8); CR is Enter (13); LF is Ctrl+J (10, Ctrl+Enter on
// a PC); other control bytes are Ctrl with the key of their letter.
KeyEvent CharacterKey(std::uint8_t byte);

// The same key pressed with Alt, which a terminal sends as Esc first.
KeyEvent AltCharacterKey(std::uint8_t byte);

// The Esc key itself.
KeyEvent EscKey();

}  // namespace matice::vt
