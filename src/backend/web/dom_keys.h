// The page's keyboard as the PC keyboard: a DOM keyboard event (its `code`,
// `key`, modifier flags, and whether it is a keydown or a keyup) becomes the
// key event a PC console reports for the same physical key, with its scan
// code, the character it types and its enhanced flag. Releases are kept, so
// that Alt with keypad digits composes a byte. Pasted text becomes the key
// presses that would type it.
//
// Pure code, built on every platform; the web backend feeds it the events
// the page collects.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "backend/core/key_event.h"

namespace matice::web {

struct DomKeyEvent {
  bool down = true;       // keydown; false for keyup
  std::string_view code;  // the physical key, "KeyA", "Numpad5", "AltLeft"
  std::string_view key;   // what it types, UTF-8: "a", "%", "Enter", "F1"
  bool alt = false;
  bool ctrl = false;
  bool shift = false;
};

// Tells the left Alt from the right one, which the DOM's `altKey` does not:
// a PC console types an extended code for a key pressed with the left Alt
// only.
class DomKeyMapper {
 public:
  // The PC key event of `event`; nothing for a key the PC keyboard lacks or
  // one that is only part of a composed character (a dead key).
  std::optional<KeyEvent> Map(const DomKeyEvent& event);

 private:
  std::uint8_t ModifiersOf(const DomKeyEvent& event) const;
  void TrackAlt(const DomKeyEvent& event);

  bool left_alt_down_ = false;
  bool right_alt_down_ = false;
};

// The key presses that type `text` (UTF-8): each character of code 1..255
// as its key, CR, LF and CR LF as one Enter. Other characters have no byte
// and are left out.
std::vector<KeyEvent> PastedKeyEvents(std::string_view text);

}  // namespace matice::web
