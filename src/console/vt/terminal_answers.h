// The terminal's answers to the queries the program sends together at
// start-up (escape_sequences.h), in this order:
//
//   ESC [ row ; column R     where the cursor stands
//   ESC [ ? flags u          the kitty keyboard protocol's flags; only a
//                            terminal that speaks the protocol answers
//   ESC [ ? attributes c     primary device attributes, which every
//                            terminal answers, last: once it is in, every
//                            other answer is in too
//
// Keys typed meanwhile arrive among them; they are kept as input.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/core/screen.h"

namespace matice::vt {

struct TerminalAnswers {
  std::optional<Position> cursor;  // both counted from 1
  std::optional<int> keyboard_flags;
  bool complete = false;    // the device attributes came
  std::string typed_ahead;  // the input without the answers
};

// Reads the answers out of all the input that arrived so far.
TerminalAnswers ReadTerminalAnswers(std::string_view input);

}  // namespace matice::vt
