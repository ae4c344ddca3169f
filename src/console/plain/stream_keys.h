// Keys from input that is not a terminal (a pipe or a file): every byte is
// one key, with no escape sequences and no waiting. LF, CR and CR LF each
// are one Enter, so an ordinary text file of answers, one a line, drives the
// program whatever its line ends.
#pragma once

#include <cstdint>
#include <optional>

#include "console/core/key_event.h"

namespace matice::plain {

class StreamKeys {
 public:
  // The key of the next byte; nothing for the LF of a CR LF.
  std::optional<KeyEvent> Take(std::uint8_t byte);

 private:
  bool after_carriage_return_ = false;
};

}  // namespace matice::plain
