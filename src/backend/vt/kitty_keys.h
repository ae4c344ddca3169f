// Keys from a terminal that speaks the kitty keyboard protocol, with the
// enhancements the program asks for (escape_sequences.h): every key, Esc,
// the modifiers and the keypad keys included, arrives as a control sequence
// of its own, presses and releases alike:
//
//   CSI code[:shifted[:base]] [; modifiers[:event] [; text]] u
//   CSI number [; modifiers[:event]] ~
//   CSI [1 ; modifiers[:event]] {A B C D E F H P Q R S}
//
// Each decodes into the key event a PC keyboard gives for the same key, so
// that everything above the decoder works as on a PC. Bytes of any other
// shape (typed before the protocol was switched on, or answers to queries)
// are decoded as the classic terminal forms (key_decoder.h).
#pragma once

#include <string_view>

#include "key_decoder.h"

namespace matice::vt {

// Decodes the key at the start of `bytes`, as DecodeKey does. The Alt
// modifier of a key is Left Alt (AltKeys tells the sides apart).
DecodeStep DecodeKittyKey(std::string_view bytes, MoreBytes more);

// Which Alt key is held, followed from the presses and releases of the Alt
// keys themselves, which the protocol reports: its modifier bit does not
// say, and on a PC only Left Alt takes a key's character away (Right Alt,
// AltGr, types it).
class AltKeys {
 public:
  // The event with its Alt on the side that is held.
  KeyEvent Sided(KeyEvent event);

 private:
  bool left_held_ = false;
  bool right_held_ = false;
};

}  // namespace matice::vt
