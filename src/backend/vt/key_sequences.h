// The byte sequences that terminals send for keys without a character, as
// data: one table of unmodified sequences (and the few that carry a modifier
// of their own), and one table of the forms in which terminals add Shift,
// Ctrl and Alt to them. Adding a terminal means adding rows here.
//
// Notation in the tables: ESC is 27, CSI is ESC [, SS3 is ESC O.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backend/core/key_event.h"

namespace matice::vt {

struct KeySequence {
  std::string_view bytes;
  std::uint8_t scan_code;
  bool enhanced;
  std::uint8_t modifiers;
};

// How terminals modify a sequence of a given shape. A shape is written with
// N for the key's number (CSI N ~), F for its final letter (CSI F, SS3 F),
// f for that letter in lower case, and M for xterm's modifier parameter
// (1 + 1 for Shift + 2 for Alt + 4 for Ctrl + 8 for Meta, taken as Alt).
struct ModifierForm {
  std::string_view unmodified;  // the shape of the table row it applies to
  std::string_view modified;    // the shape the terminal sends
  std::uint8_t modifiers;       // the modifiers it adds, when it has no M
  std::string_view finals;      // the final letters it applies to; empty: all
};

std::span<const KeySequence> KeySequences();
std::span<const ModifierForm> ModifierForms();

// One sequence in one of its forms, and the key it stands for.
struct SequenceOfKey {
  std::string bytes;
  KeyEvent event;
};

// Every row of the table in every modifier form that applies to it, in
// table order. Some bytes come from more than one row.
std::vector<SequenceOfKey> EveryKeySequence();

// The answer to "which key do these bytes start with?".
struct SequenceMatch {
  enum class Kind {
    kKey,          // `event` is the key of the first `length` bytes
    kNeedMore,     // the bytes are the beginning of a known sequence
    kNotSequence,  // no known sequence begins with these bytes
  };
  Kind kind{};
  KeyEvent event{};
  std::size_t length = 0;
};

// Looks `bytes` (which start with ESC) up among every known sequence, in
// every modifier form.
SequenceMatch MatchKeySequence(std::string_view bytes);

}  // namespace matice::vt
