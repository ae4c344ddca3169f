// One key event as a PC keyboard reports it: the key's scan code, the
// character it yields (0 for none), whether it is an enhanced key (the grey
// cursor block, keypad Enter, keypad /), the modifiers held, and whether the
// key went down or up. Every backend translates its input into these events;
// `KeyReader` turns them into the bytes `ReadKey` returns.
#pragma once

#include <cstdint>

namespace matice {

enum Modifier : std::uint8_t {
  kShift = 1 << 0,
  kCtrl = 1 << 1,
  kLeftAlt = 1 << 2,
  kRightAlt = 1 << 3,
};

struct KeyEvent {
  bool down = true;
  std::uint8_t character = 0;
  std::uint8_t scan_code = 0;
  bool enhanced = false;
  std::uint8_t modifiers = 0;

  bool operator==(const KeyEvent&) const = default;
};

}  // namespace matice
